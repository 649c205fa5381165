#pragma once
// PNG files for the window's screenshots.
#include <cstdint>
#include <string>
#include <vector>

namespace patrol {

// Writes RGBA8 pixels (rows top to bottom) as a PNG; false with `error` on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& pixels,
              std::string& error);

} // namespace patrol
