#include "platform/desktop/sound_mixer.h"

#include <SDL.h>
#include <cmath>

namespace patrol {
namespace {

constexpr double kLeadSeconds = 0.07; // queued ahead of the device: a frame's hiccup is not heard

} // namespace

SoundMixer::~SoundMixer()
{
    // Closing the device ends the callbacks, which must happen before the voices and clips they
    // read are destroyed.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (device_ != 0 || SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SoundMixer::Open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = mixer_.rate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    // SDL converts to whatever the device takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) return false;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

bool SoundMixer::Record(const std::string& path, std::string& error)
{
    return recording_.Open(path, mixer_.rate(), 2, error);
}

void SoundMixer::Sync(double now)
{
    if (device_ == 0 && !recording_.open()) return;
    mixer_.Sync(now);
    int frames = 0;
    if (recording_.open()) {
        // Exactly the game time that passed, counted from the start so no sample is lost to rounding.
        const std::int64_t due = std::llround(now * mixer_.rate());
        frames = static_cast<int>(std::max<std::int64_t>(0, due - recordedFrames_));
        recordedFrames_ += frames;
    } else {
        const int queued = static_cast<int>(SDL_GetQueuedAudioSize(device_) / (2 * sizeof(float)));
        frames = std::max(0, static_cast<int>(kLeadSeconds * mixer_.rate()) - queued);
    }
    if (frames == 0) return;
    block_.resize(static_cast<std::size_t>(frames) * 2);
    mixer_.Render(block_.data(), frames);
    if (recording_.open())
        recording_.Write(block_.data(), frames);
    else
        SDL_QueueAudio(device_, block_.data(), static_cast<std::uint32_t>(block_.size() * sizeof(float)));
}

} // namespace patrol
