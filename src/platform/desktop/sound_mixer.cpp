/*
 * Plays the loaded scenes' audio sources by mixing ready-made clips into one mono stream. Open
 * synthesises the clips and starts the device, after which SDL calls Callback on its own thread
 * and Mix sums the voices. Once per frame Sync compares the sources with what it last saw and
 * starts, ends or adjusts voices. Both threads use the voice list, so Sync holds the device lock
 * throughout, and SDL holds the same lock around the callback.
 */
#include "platform/desktop/sound_mixer.h"

#include "platform/audio/audio_source.h"
#include "platform/core/lifetime.h"

#include <SDL.h>
#include <algorithm>

namespace patrol {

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
    want.freq = rate_;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SoundMixer::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The last argument allows no changes to the format, so SDL converts where needed and Mix can
    // count on mono floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) return false;
    rate_ = have.freq;
    for (ClipKind k : {ClipKind::Click, ClipKind::Shot, ClipKind::Hurt, ClipKind::Explosion, ClipKind::Siren,
                       ClipKind::Music, ClipKind::Blip})
        clips_[k] = SynthesiseClip(k, rate_);
    // SDL opens a device paused. Unpausing it last keeps Mix from running while the clip map is
    // still being filled.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

std::uint64_t SoundMixer::Start(ClipKind kind, float volume, bool loop)
{
    Voice v;
    v.clip = &clips_[kind];
    v.volume = volume;
    v.loop = loop;
    v.id = nextId_++;
    voices_.push_back(v);
    return v.id;
}

void SoundMixer::Sync()
{
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    // Voices are found by id because adding or erasing voices can move them in the vector. Ids
    // start at 1, so a loopVoice of 0 finds nothing.
    auto voice = [this](std::uint64_t id) -> Voice* {
        for (Voice& v : voices_)
            if (v.id == id) return &v;
        return nullptr;
    };
    for (AudioSource* s : FindObjectsOfType<AudioSource>()) {
        auto [it, isNew] = tracked_.try_emplace(s);
        Tracked& t = it->second;
        if (isNew || t.source.get() != s) t = Tracked{Ref<AudioSource>(s), 0, 0};
        const float volume = s->audible() || (s->playCount() > t.playCount && !s->mute) ? s->volume() : 0.0f;
        if (s->playCount() > t.playCount) {
            t.playCount = s->playCount();
            const bool ownClipLooping = s->loop && s->isPlaying() && s->lastClip() == s->clip;
            if (ownClipLooping) {
                // Moving the old loop to its clip's end with loop off makes it a finished voice,
                // which the sweep at the end of Sync removes.
                if (Voice* old = voice(t.loopVoice)) old->loop = false, old->position = old->clip->size();
                t.loopVoice = Start(ClipKindFor(s->lastClip()), volume, true);
            } else {
                Start(ClipKindFor(s->lastClip()), volume, false);
            }
        }
        // A stopped source ends its loop; pause, mute and volume follow the source.
        if (Voice* v = voice(t.loopVoice)) {
            if (!s->isPlaying()) {
                v->loop = false;
                v->position = v->clip->size();
                t.loopVoice = 0;
            } else {
                v->volume = s->audible() ? s->volume() : 0.0f;
            }
        }
    }
    // Sources that are gone (destroyed, or their scene unloaded) fall silent.
    for (auto it = tracked_.begin(); it != tracked_.end();) {
        if (it->second.source) {
            ++it;
            continue;
        }
        if (Voice* v = voice(it->second.loopVoice)) v->loop = false, v->position = v->clip->size();
        it = tracked_.erase(it);
    }
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) { return !v.loop && v.position >= v.clip->size(); }),
                  voices_.end());
    SDL_UnlockAudioDevice(device_);
}

void SoundMixer::Callback(void* self, std::uint8_t* stream, int bytes)
{
    static_cast<SoundMixer*>(self)->Mix(reinterpret_cast<float*>(stream),
                                        bytes / static_cast<int>(sizeof(float)));
}

void SoundMixer::Mix(float* out, int samples)
{
    std::fill(out, out + samples, 0.0f);
    for (Voice& v : voices_) {
        const std::vector<float>& clip = *v.clip;
        if (clip.empty()) continue;
        for (int i = 0; i < samples; ++i) {
            // A clip of 3 samples looped into 8 plays 0 1 2 0 1 2 0 1 and resumes at 2 in the next
            // callback. Without loop it stops after 2, leaving silence.
            if (v.position >= clip.size()) {
                if (!v.loop) break;
                v.position = 0;
            }
            out[i] += clip[v.position++] * v.volume;
        }
    }
    // Voices simply add up, so two at 0.8 and 0.7 reach 1.5 and are cut to 1.
    for (int i = 0; i < samples; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

} // namespace patrol
