#pragma once
// SDL audio for the window: every AudioSource of the loaded scenes is heard
// as the game drives it (Play, PlayOneShot, Stop, loop, volume, mute and
// the listener's global pause, which AudioSource::audible folds together),
// with the synthesised clips of clip_synth.h. With no audio device the
// window simply stays silent.
#include "platform/core/ref.h"
#include "platform/desktop/clip_synth.h"

#include <cstdint>
#include <map>
#include <vector>

namespace patrol {

class AudioSource;

class SoundMixer {
public:
    SoundMixer() = default;
    ~SoundMixer();
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    // Opens the default device; false (silent from then on) when there is none.
    bool Open();
    // Brings the voices in line with the sources; once per frame, main thread.
    void Sync();
    bool open() const { return device_ != 0; }

private:
    struct Voice {
        const std::vector<float>* clip = nullptr;
        std::size_t position = 0;
        float volume = 1;
        bool loop = false;
        std::uint64_t id = 0;
    };
    struct Tracked {
        Ref<AudioSource> source;
        int playCount = 0;
        std::uint64_t loopVoice = 0; // the looping voice of the source's own clip, 0 for none
    };
    static void Callback(void* self, std::uint8_t* stream, int bytes);
    void Mix(float* out, int samples);
    std::uint64_t Start(ClipKind kind, float volume, bool loop);

    std::uint32_t device_ = 0;
    int rate_ = 44100;
    std::map<ClipKind, std::vector<float>> clips_;
    std::vector<Voice> voices_; // guarded by the device lock
    std::map<const AudioSource*, Tracked> tracked_;
    std::uint64_t nextId_ = 1;
};

} // namespace patrol
