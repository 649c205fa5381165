#pragma once
// PNG files built in memory for decoder tests, compressed with fixed-Huffman
// deflate so that no image library is needed to make them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace patrol::test {

// A valid RGBA8 PNG of `rgba` (width * height * 4 bytes, rows top to bottom).
std::string MakePng(int width, int height, const std::vector<std::uint8_t>& rgba);

// Signature and a valid IHDR for width x height, then bytes that are no PNG.
std::string MakePngHeader(int width, int height);

// A width x height RGBA8 PNG whose image data inflates to `inflatedBytes`
// zero bytes, whatever the image needs: a few hundred KB of file for tens of MB.
std::string MakeInflatingPng(int width, int height, std::size_t inflatedBytes);

} // namespace patrol::test
