#pragma once
// The window's sound: the engine's mixer (platform/audio/audio_mixer.h)
// fed to the SDL audio device, or, for a recorded run, to a WAV file. The
// main thread mixes after each frame and queues what it made, keeping a
// short lead over the device; no thread of its own. Recording mixes against
// the game's clock instead, frame by frame, so a run on the fixed clock
// writes the same file every time. With no device the window stays silent.
#include "platform/audio/audio_mixer.h"
#include "platform/audio/wav_file.h"

#include <cstdint>
#include <string>
#include <vector>

namespace patrol {

class SoundMixer {
public:
    SoundMixer() = default;
    ~SoundMixer();
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    // Opens the default device; false (silent from then on) when there is none.
    bool Open();
    // Mixes into `path` instead of a device; false with `error`.
    bool Record(const std::string& path, std::string& error);
    // Once per frame after the engine's frame, main thread: `now` is the
    // engine's unscaled time.
    void Sync(double now);

private:
    AudioMixer mixer_{44100};
    std::uint32_t device_ = 0;
    WavWriter recording_;
    std::int64_t recordedFrames_ = 0; // written so far
    std::vector<float> block_;
};

} // namespace patrol
