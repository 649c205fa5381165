/*
 * Loads a whole WAV into memory, walks its chunks for the format and the samples, and averages
 * each frame's channels into one float. The writer streams instead: Open puts down a header whose
 * two size fields are still zero, Write appends frames and counts their bytes, and Close seeks
 * back to fill in the sizes. Header fields go through the byte helpers, which are little-endian
 * whatever the host.
 */
#include "platform/audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace patrol {
namespace {

std::uint32_t U32(const unsigned char* p)
{
    // The top byte is widened first, because 128 or more shifted left by 24 does not fit a signed
    // int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t U16(const unsigned char* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

void Put32(unsigned char* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

void Put16(unsigned char* p, std::uint16_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

constexpr std::size_t kHeaderBytes = 44;

} // namespace

bool ReadWav(const std::string& path, std::vector<float>& samples, int& sampleRate, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    // The length test comes first so that neither compare reads past a short file.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = path + " is not a WAV file";
        return false;
    }
    int format = 0, channels = 0, bits = 0;
    const unsigned char* data = nullptr;
    std::size_t dataSize = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const unsigned char* chunk = bytes.data() + at;
        const std::size_t size = U32(chunk + 4);
        // Cannot wrap below zero, since the loop condition guarantees a whole 8-byte chunk head.
        const std::size_t room = bytes.size() - at - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && size <= room) {
            format = U16(chunk + 8);
            channels = U16(chunk + 10);
            sampleRate = static_cast<int>(U32(chunk + 12));
            bits = U16(chunk + 22);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            // A declared size beyond the end of the file is cut to the bytes present, so a
            // truncated file still gives its samples.
            dataSize = std::min(size, room);
        }
        // Chunk bodies are padded to even length: a size of 5 advances by 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    const bool pcm16 = format == 1 && bits == 16, float32 = format == 3 && bits == 32;
    // Without a usable fmt chunk format is still 0 and the file is refused here. Passing also
    // guarantees that frameBytes below is not zero.
    if (!(pcm16 || float32) || channels < 1 || channels > 8 || sampleRate < 1000 || sampleRate > 192000 ||
        data == nullptr) {
        error = path + ": only 16-bit PCM or 32-bit float WAV is read";
        return false;
    }
    const std::size_t frameBytes = static_cast<std::size_t>(channels) * (bits / 8);
    // Whole frames only: 10 bytes of 16-bit stereo make 10 / 4 = 2 frames, and the last 2 bytes
    // are dropped.
    const std::size_t frames = dataSize / frameBytes;
    samples.assign(frames, 0.0f);
    for (std::size_t f = 0; f < frames; ++f) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) {
            const unsigned char* p = data + f * frameBytes + static_cast<std::size_t>(c) * (bits / 8);
            if (pcm16) {
                sum += static_cast<float>(static_cast<std::int16_t>(U16(p))) / 32768.0f;
            } else {
                float v;
                const std::uint32_t u = U32(p);
                std::memcpy(&v, &u, sizeof v);
                // A single NaN or infinity would spoil the average of its frame, so it counts as
                // silence.
                sum += std::isfinite(v) ? v : 0.0f;
            }
        }
        samples[f] = sum / static_cast<float>(channels);
    }
    return true;
}

WavWriter::~WavWriter()
{
    Close();
}

bool WavWriter::Open(const std::string& path, int sampleRate, int channels, std::string& error)
{
    // Finishes a recording still open, so its sizes are written before the handle is replaced.
    Close();
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) {
        error = "cannot write " + path;
        return false;
    }
    channels_ = channels;
    dataBytes_ = 0;
    unsigned char header[kHeaderBytes] = {};
    std::memcpy(header, "RIFF", 4);
    std::memcpy(header + 8, "WAVEfmt ", 8);
    Put32(header + 16, 16);
    Put16(header + 20, 1);
    Put16(header + 22, static_cast<std::uint16_t>(channels));
    Put32(header + 24, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: 22050 Hz mono gives 22050 * 1 * 2 = 44100.
    Put32(header + 28, static_cast<std::uint32_t>(sampleRate * channels * 2));
    Put16(header + 32, static_cast<std::uint16_t>(channels * 2));
    Put16(header + 34, 16);
    std::memcpy(header + 36, "data", 4);
    std::fwrite(header, 1, kHeaderBytes, file_);
    return true;
}

void WavWriter::Write(const float* interleaved, int frames)
{
    if (file_ == nullptr || frames <= 0) return;
    const std::size_t count = static_cast<std::size_t>(frames) * channels_;
    buffer_.resize(count);
    // Scaling by 32767 keeps +1 within 16 bits; 0.5 gives 16383.5, rounded to 16384, and -1 gives
    // -32767.
    for (std::size_t i = 0; i < count; ++i)
        buffer_[i] =
            static_cast<std::int16_t>(std::lround(std::clamp(interleaved[i], -1.0f, 1.0f) * 32767.0f));
    std::fwrite(buffer_.data(), sizeof(std::int16_t), count, file_);
    dataBytes_ += static_cast<std::uint32_t>(count * sizeof(std::int16_t));
}

bool WavWriter::Close()
{
    // The destructor ends here after an explicit Close.
    if (file_ == nullptr) return false;
    unsigned char size[4];
    // The RIFF size leaves out its own first 8 bytes: 100 bytes of samples give 36 + 100 = 136.
    Put32(size, 36 + dataBytes_);
    std::fseek(file_, 4, SEEK_SET);
    std::fwrite(size, 1, 4, file_);
    Put32(size, dataBytes_);
    std::fseek(file_, 40, SEEK_SET);
    std::fwrite(size, 1, 4, file_);
    const bool ok = std::fclose(file_) == 0;
    file_ = nullptr;
    return ok;
}

} // namespace patrol
