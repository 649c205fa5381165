#pragma once
// The game's sound files: 16-bit PCM (or 32-bit float) WAV, read as mono
// float samples, and a writer that streams interleaved 16-bit frames to a
// file (the window's recording of what it mixed).
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace patrol {

// Mono samples in -1..1 (channels are averaged) and the file's rate; false
// with `error` for a file that is missing, not WAV or in a format not read.
bool ReadWav(const std::string& path, std::vector<float>& samples, int& sampleRate, std::string& error);

class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    bool Open(const std::string& path, int sampleRate, int channels, std::string& error);
    // Frames of `channels` interleaved samples; values past ±1 are clamped.
    void Write(const float* interleaved, int frames);
    // Writes the sizes into the header and closes; also done by the destructor.
    bool Close();
    bool open() const { return file_ != nullptr; }

private:
    std::FILE* file_ = nullptr;
    int channels_ = 1;
    std::uint32_t dataBytes_ = 0;
    std::vector<std::int16_t> buffer_;
};

} // namespace patrol
