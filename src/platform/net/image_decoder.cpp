#include "platform/net/image_decoder.h"

#include <climits>
#include <cstdlib>
#include <string>

namespace patrol {
namespace {

// No single buffer of the decoder needs more than a few MB for a 512x512
// image (16-bit RGBA rows plus filter bytes, or the inflate buffer growing
// past it by doubling). Refusing larger blocks stops a small compressed
// stream from inflating into hundreds of MB before the size check in the
// PNG decoder sees it.
constexpr std::size_t kMaxDecoderAllocation = std::size_t{16} << 20;

// Zeroed, because stb reads a JPEG Huffman table that the file never defined
// straight from its freshly allocated state: all zeros reads as a harmless
// empty table, leftovers of an earlier allocation would not.
void* DecoderMalloc(std::size_t size)
{
    return size <= kMaxDecoderAllocation ? std::calloc(1, size) : nullptr;
}

void* DecoderRealloc(void* block, std::size_t size)
{
    return size <= kMaxDecoderAllocation ? std::realloc(block, size) : nullptr;
}

} // namespace
} // namespace patrol

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
// Above kMaxImageSide, and larger claims are refused before stb sees them,
// so the refusal can name the size; decoding is never attempted.
#define STBI_MAX_DIMENSIONS 16384
// stb asserts on some corrupt input (a JPEG code that does not match its
// Huffman table). A corrupt download must fail or decode to noise, never
// abort a debug build; the release behaviour, where the asserts are compiled
// out, is the one the fuzz target checks under the sanitizers.
#define STBI_ASSERT(condition) ((void)0)
#define STBI_MALLOC(size) patrol::DecoderMalloc(size)
#define STBI_REALLOC(block, size) patrol::DecoderRealloc(block, size)
#define STBI_FREE(block) std::free(block)
// On some corrupt files stb 2.27 shifts a 32-bit value by 32 or more (JPEG
// bit reader) or passes a null pointer with length 0 to memcpy (empty first
// PNG data chunk). Neither touches memory out of bounds and the decode fails
// or yields noise either way; the sanitizer checks for just those two are
// turned off inside stb so that the fuzz target keeps reporting everything else.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((no_sanitize("shift", "nonnull-attribute"))), apply_to = function)
#endif
#include <stb/stb_image.h>
#if defined(__clang__)
#pragma clang attribute pop
#endif

namespace patrol {
namespace {

// stb_image 2.27 builds a JPEG Huffman table from the symbol counts it reads
// without checking that they add up to at most 256, and writes past the table
// when they do. It reads such a table wherever a 0xFF 0xC4 marker turns up (in
// the header or between progressive scans), so every one is checked the way
// stb will read it; a file with more of them than any real image has is
// refused outright, which also bounds the work here.
constexpr int kMaxHuffmanMarkers = 64;

const char* CheckJpegHuffmanTables(std::string_view bytes)
{
    // stb takes a file for a JPEG only if it starts with 0xFF (PNG's does not).
    if (bytes.empty() || static_cast<unsigned char>(bytes[0]) != 0xff) return nullptr;
    // Past the end stb reads zeros, and so does this.
    const auto byteAt = [&](std::size_t i) -> unsigned {
        return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u;
    };
    int markers = 0;
    for (std::size_t c4 = 1; c4 < bytes.size(); ++c4) {
        if (byteAt(c4) != 0xc4 || byteAt(c4 - 1) != 0xff) continue;
        if (++markers > kMaxHuffmanMarkers) return "too many Huffman tables";
        long left = static_cast<long>(byteAt(c4 + 1) << 8 | byteAt(c4 + 2)) - 2;
        // Tables wholly past the end read as empty ones and cannot overflow.
        for (std::size_t table = c4 + 3; left > 0 && table < bytes.size();) {
            const unsigned kind = byteAt(table);
            if ((kind >> 4) > 1 || (kind & 15) > 3) break; // stb refuses this one itself
            std::size_t symbols = 0;
            for (std::size_t i = 1; i <= 16; ++i) symbols += byteAt(table + i);
            if (symbols > 256) return "bad Huffman table";
            table += 17 + symbols;
            left -= static_cast<long>(17 + symbols);
        }
    }
    return nullptr;
}

// The size a PNG's or a JPEG's header claims, read without stb: past its own
// dimension limit stb's header check fails and the next format's answer
// ("unknown image type") hides that reason. False when no header is found.
bool ClaimedSize(std::string_view bytes, long& width, long& height)
{
    const auto byteAt = [&](std::size_t i) -> long {
        return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0;
    };
    const auto be32 = [&](std::size_t i) {
        return byteAt(i) << 24 | byteAt(i + 1) << 16 | byteAt(i + 2) << 8 | byteAt(i + 3);
    };
    if (bytes.size() >= 24 && bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8) &&
        bytes.substr(12, 4) == "IHDR") {
        width = be32(16);
        height = be32(20);
        return true;
    }
    if (byteAt(0) != 0xff || byteAt(1) != 0xd8) return false;
    // JPEG segments up to the first start of frame (SOF0 to SOF15, bar the
    // Huffman, arithmetic-coding and JPEG-extension markers).
    for (std::size_t at = 2; at + 8 < bytes.size();) {
        if (byteAt(at) != 0xff) return false;
        const long marker = byteAt(at + 1);
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc) {
            height = byteAt(at + 5) << 8 | byteAt(at + 6);
            width = byteAt(at + 7) << 8 | byteAt(at + 8);
            return true;
        }
        at += 2 + static_cast<std::size_t>(byteAt(at + 2) << 8 | byteAt(at + 3));
    }
    return false;
}

std::string TooLarge(long width, long height)
{
    return "Image too large: " + std::to_string(width) + "x" + std::to_string(height);
}

DecodedImage Failure(std::string error)
{
    DecodedImage result;
    result.error = std::move(error);
    return result;
}

} // namespace

DecodedImage DecodeImage(std::string_view bytes)
{
    if (bytes.empty()) return Failure("no image data");
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return Failure("image data too large");
    if (const char* error = CheckJpegHuffmanTables(bytes)) return Failure(error);
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());

    long claimedWidth = 0;
    long claimedHeight = 0;
    if (ClaimedSize(bytes, claimedWidth, claimedHeight) &&
        (claimedWidth > kMaxImageSide || claimedHeight > kMaxImageSide))
        return Failure(TooLarge(claimedWidth, claimedHeight));
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels))
        return Failure(stbi_failure_reason());
    if (width > kMaxImageSide || height > kMaxImageSide) return Failure(TooLarge(width, height));

    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) return Failure(stbi_failure_reason());
    auto texture = std::make_shared<Texture>();
    texture->width = width;
    texture->height = height;
    texture->pixels.assign(pixels,
                           pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(pixels);

    DecodedImage result;
    result.ok = true;
    result.texture = std::move(texture);
    return result;
}

} // namespace patrol
