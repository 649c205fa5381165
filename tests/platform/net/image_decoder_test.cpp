#include "platform/net/image_decoder.h"
#include "platform/net/test_png.h"

#include <gtest/gtest.h>

namespace patrol {
namespace {

std::vector<std::uint8_t> Gradient(int width, int height)
{
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                     static_cast<std::uint8_t>(x ^ y), static_cast<std::uint8_t>(255 - x)});
    return rgba;
}

TEST(NetImageDecoder, DecodesPngToRgbaPixels)
{
    const std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40};
    const DecodedImage image = DecodeImage(test::MakePng(2, 2, pixels));
    ASSERT_TRUE(image.ok) << image.error;
    ASSERT_TRUE(image.texture);
    EXPECT_EQ(image.texture->width, 2);
    EXPECT_EQ(image.texture->height, 2);
    EXPECT_EQ(image.texture->pixels, pixels);
}

TEST(NetImageDecoder, DecodesTheLargestAcceptedSize)
{
    const std::vector<std::uint8_t> pixels = Gradient(kMaxImageSide, kMaxImageSide);
    const DecodedImage image = DecodeImage(test::MakePng(kMaxImageSide, kMaxImageSide, pixels));
    ASSERT_TRUE(image.ok) << image.error;
    EXPECT_EQ(image.texture->pixels, pixels);
}

// A JPEG start of frame (baseline, 3 components) claiming 4000x4000, nothing after it.
std::string JpegHeader4000()
{
    return std::string("\xff\xd8\xff\xc0\x00\x11\x08\x0f\xa0\x0f\xa0\x03"
                       "\x01\x11\x00\x02\x11\x01\x03\x11\x01",
                       21);
}

// The same after an application segment, claiming any size.
std::string JpegHeader(int width, int height)
{
    std::string h("\xff\xd8\xff\xe0\x00\x04\x00\x00\xff\xc0\x00\x11\x08", 13);
    for (int v : {height, width}) h += {static_cast<char>(v >> 8), static_cast<char>(v & 0xff)};
    return h + std::string("\x03\x01\x11\x00\x02\x11\x01\x03\x11\x01", 10);
}

TEST(NetImageDecoder, RefusesOversizedImagesBeforeDecoding)
{
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    };
    const Case cases[] = {
        {"png header only", test::MakePngHeader(4000, 4000), "Image too large: 4000x4000"},
        {"jpeg header only", JpegHeader4000(), "Image too large: 4000x4000"},
        // Past the decoder's own limit too: the reason is still the size.
        {"png header claiming 100000x100000", test::MakePngHeader(100000, 100000),
         "Image too large: 100000x100000"},
        {"jpeg header claiming 60000x60000", JpegHeader(60000, 60000), "Image too large: 60000x60000"},
        {"one column too wide", test::MakePng(513, 1, Gradient(513, 1)), "Image too large: 513x1"},
        {"one row too tall", test::MakePng(1, 513, Gradient(1, 513)), "Image too large: 1x513"},
    };
    for (const Case& c : cases) {
        const DecodedImage image = DecodeImage(c.bytes);
        EXPECT_FALSE(image.ok) << c.name;
        EXPECT_EQ(image.error, c.error) << c.name;
        EXPECT_FALSE(image.texture) << c.name;
    }
}

TEST(NetImageDecoder, BadDataFailsWithAReason)
{
    const std::string png = test::MakePng(2, 2, Gradient(2, 2));
    const std::string cases[] = {
        "",
        "definitely not an image",
        png.substr(0, png.size() / 2),
        test::MakePngHeader(16, 16),
        JpegHeader4000().substr(0, 12),
    };
    for (const std::string& bytes : cases) {
        const DecodedImage image = DecodeImage(bytes);
        EXPECT_FALSE(image.ok) << bytes.size() << " bytes";
        EXPECT_FALSE(image.error.empty()) << bytes.size() << " bytes";
        EXPECT_FALSE(image.texture) << bytes.size() << " bytes";
    }
}

std::string JpegWithHuffmanCounts(const std::string& counts)
{
    return std::string("\xff\xd8\xff\xc4\x00\x13\x00", 7) + counts;
}

TEST(NetImageDecoder, RefusesJpegHuffmanTablesThatWouldOverflow)
{
    std::string manyTables = "\xff\xd8";
    for (int i = 0; i < 65; ++i) manyTables += std::string("\xff\xc4\x00\x02", 4);
    const std::pair<std::string, const char*> cases[] = {
        {JpegWithHuffmanCounts(std::string(16, '\x11')), "bad Huffman table"}, // 272 symbols
        {JpegWithHuffmanCounts("\xff\xff"), "bad Huffman table"},              // cut short after 510
        {manyTables, "too many Huffman tables"},
    };
    for (const auto& [bytes, error] : cases) {
        const DecodedImage image = DecodeImage(bytes);
        EXPECT_FALSE(image.ok) << error;
        EXPECT_EQ(image.error, error);
    }
}

TEST(NetImageDecoder, ImageDataThatInflatesFarPastTheImageFails)
{
    // About 260 KB of file (under the image cap), 40 MB once inflated, for a
    // 512x512 image that needs 1 MB.
    const std::string png = test::MakeInflatingPng(kMaxImageSide, kMaxImageSide, std::size_t{40} << 20);
    ASSERT_LT(png.size(), std::size_t{512} << 10);
    const DecodedImage image = DecodeImage(png);
    EXPECT_FALSE(image.ok);
    EXPECT_FALSE(image.error.empty());
}

} // namespace
} // namespace patrol
