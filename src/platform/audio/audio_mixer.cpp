/*
 * Turns the state of the scene's audio sources into voices and mixes those voices into blocks of
 * stereo samples. Sync compares each source's play count with the one it saw last, starts and ends
 * voices, drops the finished ones and lets Follow set a target gain and a step for the rest.
 * Render then reads along each clip by that step, glides to the target gain and limits the sum.
 * Both work on voices_ without a lock, so calls to them must not overlap.
 */
#include "platform/audio/audio_mixer.h"

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/mixer_gains.h"
#include "platform/core/game_object.h"
#include "platform/core/lifetime.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

namespace patrol {
namespace {

constexpr float kSpeedOfSound = 343.0f;   // units (metres) per second
constexpr float kPanWidth = 0.8f;         // the far ear keeps a fifth of a sound at the side
constexpr float kCeiling = 0.8854f;       // -1.06 dBFS: under -1 dBFS once rounded to 16 bits
constexpr float kLimiterRelease = 0.25f;  // s for the limiter's gain to come most of the way back
constexpr float kDopplerSmoothing = 0.2f; // s over which the approach speed is averaged
constexpr float kFastestMotion = 80.0f;   // units per second

} // namespace

// Both early returns come before the division, so the fade is computed only for minDistance <
// distance < maxDistance and its divisor is above zero. With min 1 and max 11, a distance of 2
// gives 1/2 * 9/10 = 0.45.
float DistanceGain(float distance, float minDistance, float maxDistance)
{
    minDistance = std::max(minDistance, 0.01f);
    if (distance <= minDistance) return 1.0f;
    if (distance >= maxDistance) return 0.0f;
    const float fade = (maxDistance - distance) / (maxDistance - minDistance);
    return minDistance / distance * fade;
}

StereoGain SpatialGain(const ListenerPose& ears, Vec3 source, float minDistance, float maxDistance)
{
    const Vec3 to = source - ears.position;
    const float distance = to.magnitude();
    const float g = DistanceGain(distance, minDistance, maxDistance);
    // The dot product over the distance is the sine of the angle off straight ahead, given a right
    // vector of length 1. A source fully to the right gives side 0.8, so the left ear gets 0.2 g
    // and the right ear g. A source at the ears has no direction and stays centred.
    const float side =
        distance > 1e-4f ? kPanWidth * std::clamp(Vec3::Dot(to, ears.right) / distance, -1.0f, 1.0f) : 0.0f;
    return {g * std::min(1.0f, 1.0f - side), g * std::min(1.0f, 1.0f + side)};
}

AudioMixer::AudioMixer(int outputRate, ClipLibrary clips) : rate_(outputRate), clips_(std::move(clips)) {}

ListenerPose AudioMixer::CurrentEars()
{
    const Transform* t = nullptr;
    if (const Camera* camera = Camera::Drawing()) {
        t = camera->transform();
    } else {
        for (AudioListener* l : FindObjectsOfType<AudioListener>())
            if (l->isActiveAndEnabled()) {
                t = l->transform();
                break;
            }
    }
    if (t == nullptr) return {};
    return {t->position(), t->right()};
}

// Ids start at 1, so 0 finds nothing. The pointer holds only until voices_ grows or is erased
// from.
AudioMixer::Voice* AudioMixer::FindVoice(std::uint64_t id)
{
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

// Returns 0 when there is nothing to play. Refusing empty clips here keeps Render from wrapping a
// position by a size of 0. The voice holds a bare pointer to its clip, which must stay in place in
// clips_ while the voice lives.
std::uint64_t AudioMixer::Start(AudioSource& source, const std::string& clipName, bool loop)
{
    const ClipData* clip = clips_.Find(clipName);
    if (clip == nullptr || clip->samples.empty()) return 0;
    Voice v;
    v.clip = clip;
    v.source = Ref<AudioSource>(&source);
    v.loop = loop;
    v.music = clip->family == "music";
    v.where = source.transform()->position();
    v.id = nextId_++;
    voices_.push_back(v);
    return v.id;
}

void AudioMixer::Follow(Voice& v, const ListenerPose& ears, double dt)
{
    if (AudioSource* s = v.source.get()) {
        v.where = s->transform()->position();
        v.level = s->mute ? 0.0f : s->volume();
        v.pitch = s->pitch();
        v.ignoresPause = s->ignoreListenerPause;
    }
    // The Doppler factor goes into this copy; in v.pitch it would compound from frame to frame
    // once the source is gone.
    float pitch = v.pitch;
    v.held = AudioListener::pause() && !v.ignoresPause;
    const float level =
        v.level * AudioListener::volume() * (v.music ? MixerGains::music() : MixerGains::effects());
    StereoGain g{level, level};
    if (v.clip->spatial) {
        const StereoGain s = SpatialGain(ears, v.where, v.clip->minDistance, v.clip->maxDistance);
        g = {s.left * level, s.right * level};
        const float distance = Vec3::Distance(v.where, ears.position);
        // lastDistance is -1 until the first Follow, so a new voice has no speed yet.
        if (v.lastDistance >= 0 && dt > 0) {
            const float speed = static_cast<float>((distance - v.lastDistance) / dt);
            // Faster than anything in the game moves is a cut of the camera, not a sound rushing by.
            const float k = std::abs(speed) > kFastestMotion
                                ? 0.0f
                                : static_cast<float>(std::min(1.0, dt / kDopplerSmoothing));
            // A positive speed means moving away. A dt of 0.02 s gives k = 0.1, a tenth of the way
            // to the new speed; a camera cut gives 0 and leaves the average as it was.
            v.approach += (speed - v.approach) * k;
            pitch *= std::clamp(kSpeedOfSound / (kSpeedOfSound + v.approach), 0.5f, 2.0f);
        }
        v.lastDistance = distance;
    }
    v.target = g;
    // A clip at 22050 Hz played at pitch 1 into 44100 Hz output advances half a sample per frame.
    v.step = pitch * static_cast<float>(v.clip->sampleRate) / static_cast<float>(rate_);
}

void AudioMixer::Sync(double now)
{
    Sync(now, CurrentEars());
}

void AudioMixer::Sync(double now, const ListenerPose& ears)
{
    const double dt = lastSync_ < 0 ? 0 : now - lastSync_;
    lastSync_ = now;
    for (AudioSource* s : FindObjectsOfType<AudioSource>()) {
        // The key is only an address, which a new source may share with a destroyed one. The Ref
        // check below then resets the entry, so an old count cannot hide the new source's first
        // Play.
        auto [it, isNew] = tracked_.try_emplace(s);
        Tracked& t = it->second;
        if (isNew || t.source.get() != s) t = Tracked{Ref<AudioSource>(s), 0, 0};
        if (s->playCount() > t.playCount) {
            t.playCount = s->playCount();
            // A PlayOneShot of another clip over a loop fails the last test, so it gets a voice of
            // its own and the loop goes on.
            const bool ownClipLooping = s->loop && s->isPlaying() && s->lastClip() == s->clip;
            if (ownClipLooping) {
                // 1e30 lies past the end of any clip, so with loop off the voice is erased later
                // in this same Sync.
                if (Voice* old = FindVoice(t.loopVoice)) old->loop = false, old->position = 1e30;
                t.loopVoice = Start(*s, s->lastClip(), true);
            } else {
                Start(*s, s->lastClip(), false);
            }
        }
        // A stopped source ends its loop.
        if (Voice* v = FindVoice(t.loopVoice); v != nullptr && !s->isPlaying()) {
            v->loop = false;
            v->position = 1e30;
            t.loopVoice = 0;
        }
    }
    // Sources that are gone (destroyed, or their scene unloaded) end their loops.
    for (auto it = tracked_.begin(); it != tracked_.end();) {
        if (it->second.source) {
            ++it;
            continue;
        }
        // The pass above visits only sources that still exist, so nothing else would end this
        // loop.
        if (Voice* v = FindVoice(it->second.loopVoice)) v->loop = false, v->position = 1e30;
        it = tracked_.erase(it);
    }
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) {
                                     // A looping voice can rest past its end until Render wraps
                                     // it, so position counts only with loop off.
                                     return !v.loop &&
                                            v.position >= static_cast<double>(v.clip->samples.size());
                                 }),
                  voices_.end());
    for (Voice& v : voices_) {
        // Must be read before Follow, which sets lastDistance for clips heard in space. For others
        // it stays -1, and position 0 alone marks a voice not yet advanced.
        const bool fresh = v.lastDistance < 0 && v.position == 0;
        Follow(v, ears, dt);
        if (fresh) v.gain = v.target; // a new voice starts at its level, with no ramp up from silence
    }
}

void AudioMixer::Render(float* stereo, int frames)
{
    std::fill(stereo, stereo + 2 * frames, 0.0f);
    if (frames <= 0) return;
    for (Voice& v : voices_) {
        // Neither position nor gain moves, so the voice resumes where it stopped.
        if (v.held) continue;
        const std::vector<float>& s = v.clip->samples;
        const double size = static_cast<double>(s.size());
        // Levels glide to their new values over the block: no clicks when a source moves.
        const float dl = (v.target.left - v.gain.left) / static_cast<float>(frames);
        const float dr = (v.target.right - v.gain.right) / static_cast<float>(frames);
        for (int i = 0; i < frames; ++i) {
            if (v.position >= size) {
                if (!v.loop) break;
                // The fraction survives the wrap: 100.5 in a clip of 100 samples becomes 0.5.
                v.position = std::fmod(v.position, size);
            }
            const std::size_t at = static_cast<std::size_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(at));
            // The neighbour to blend with: the first sample at the end of a loop, or the last
            // sample itself in a clip that ends.
            const std::size_t next = at + 1 < s.size() ? at + 1 : (v.loop ? 0 : at);
            const float x = s[at] + (s[next] - s[at]) * frac;
            const float gl = v.gain.left + dl * static_cast<float>(i);
            const float gr = v.gain.right + dr * static_cast<float>(i);
            stereo[2 * i] += x * gl;
            stereo[2 * i + 1] += x * gr;
            v.position += v.step;
        }
        // A rise from 0 to 1 over 4 frames uses 0, 0.25, 0.5 and 0.75; the next block starts on 1.
        v.gain = v.target;
    }
    // The limiter: instant down to what keeps the loudest ear under the ceiling, slow back up.
    const float release = 1.0f - std::exp(-1.0f / (kLimiterRelease * static_cast<float>(rate_)));
    for (int i = 0; i < frames; ++i) {
        const float peak = std::max(std::abs(stereo[2 * i]), std::abs(stereo[2 * i + 1]));
        // Recovery comes before the cut, so the gain tested is the one applied. A peak of 1.7708
        // at gain 1 brings it to 0.5. Both ears share it, which keeps the panning.
        limiter_ += (1.0f - limiter_) * release;
        if (peak * limiter_ > kCeiling) limiter_ = kCeiling / peak;
        stereo[2 * i] *= limiter_;
        stereo[2 * i + 1] *= limiter_;
    }
}

} // namespace patrol
