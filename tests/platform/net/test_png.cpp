#include "platform/net/test_png.h"

namespace patrol::test {
namespace {

std::uint32_t Crc32(std::string_view bytes)
{
    std::uint32_t crc = 0xffffffffu;
    for (char c : bytes) {
        crc ^= static_cast<std::uint8_t>(c);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBigEndian(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xffu);
}

std::string Chunk(std::string_view type, std::string_view data)
{
    std::string chunk;
    PutBigEndian(chunk, static_cast<std::uint32_t>(data.size()));
    std::string body(type);
    body += data;
    chunk += body;
    PutBigEndian(chunk, Crc32(body));
    return chunk;
}

std::string Header(int width, int height)
{
    std::string ihdr;
    PutBigEndian(ihdr, static_cast<std::uint32_t>(width));
    PutBigEndian(ihdr, static_cast<std::uint32_t>(height));
    ihdr += std::string{8, 6, 0, 0, 0}; // 8 bits per sample, RGBA, deflate, no filter set, no interlace
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", ihdr);
}

// One final fixed-Huffman deflate block, written least significant bit first.
class DeflateWriter {
public:
    DeflateWriter() { Bits(0b011, 3); } // BFINAL, then BTYPE 01

    void Literal(std::uint8_t value)
    {
        if (value < 144)
            Code(0x30u + value, 8);
        else
            Code(0x190u + (value - 144u), 9);
        adlerA_ = (adlerA_ + value) % 65521u;
        adlerB_ = (adlerB_ + adlerA_) % 65521u;
    }

    // Repeats the previous byte 258 times (length code 285, distance code 0).
    void RepeatLast258()
    {
        Code(0xc5u, 8);
        Code(0u, 5);
        adlerB_ = static_cast<std::uint32_t>((adlerB_ + 258ull * adlerA_) % 65521u);
    }

    // The zlib stream: header, the block closed by end-of-block, Adler-32.
    std::string Finish()
    {
        Code(0u, 7);
        if (count_ > 0) bytes_ += static_cast<char>(bits_);
        std::string zlib("\x78\x01", 2);
        zlib += bytes_;
        PutBigEndian(zlib, (adlerB_ << 16) | adlerA_);
        return zlib;
    }

private:
    void Bits(std::uint32_t value, int count)
    {
        for (int i = 0; i < count; ++i) {
            bits_ |= ((value >> i) & 1u) << count_;
            if (++count_ == 8) {
                bytes_ += static_cast<char>(bits_);
                bits_ = 0;
                count_ = 0;
            }
        }
    }

    // Huffman codes go out most significant bit first.
    void Code(std::uint32_t code, int length)
    {
        for (int i = length - 1; i >= 0; --i) Bits((code >> i) & 1u, 1);
    }

    std::string bytes_;
    std::uint32_t bits_ = 0;
    int count_ = 0;
    std::uint32_t adlerA_ = 1;
    std::uint32_t adlerB_ = 0;
};

std::string Png(int width, int height, const std::string& zlib)
{
    return Header(width, height) + Chunk("IDAT", zlib) + Chunk("IEND", "");
}

} // namespace

std::string MakePng(int width, int height, const std::vector<std::uint8_t>& rgba)
{
    DeflateWriter deflate;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        deflate.Literal(0); // filter type None
        for (std::size_t i = 0; i < rowBytes; ++i) deflate.Literal(rgba[y * rowBytes + i]);
    }
    return Png(width, height, deflate.Finish());
}

std::string MakePngHeader(int width, int height)
{
    return Header(width, height) + std::string(64, '\x5a');
}

std::string MakeInflatingPng(int width, int height, std::size_t inflatedBytes)
{
    DeflateWriter deflate;
    deflate.Literal(0);
    for (std::size_t written = 1; written + 258 <= inflatedBytes; written += 258) deflate.RepeatLast258();
    return Png(width, height, deflate.Finish());
}

} // namespace patrol::test
