/*
 * Keeps the playing state of a source as timestamps on the unscaled clock instead of counting down
 * each frame. Play and UnPause begin a stretch, Pause stores what is left of it, and isPlaying
 * works out the rest on demand. The play count and last clip record each start, and AudioMixer
 * watches them to start voices.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/lifetime.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/type_registry.h"

#include <algorithm>
#include <cmath>

namespace patrol {
namespace {

double Now()
{
    return Engine::Current().clock().unscaledTime();
}

} // namespace

void AudioSource::SetVolume(float v)
{
    volume_ = std::isnan(v) ? 0.0f : Mathf::Clamp01(v);
}

void AudioSource::SetPitch(float v)
{
    // NaN compares false with both bounds and would pass through std::clamp, so it becomes the
    // neutral pitch.
    pitch_ = std::isnan(v) ? 1.0f : std::clamp(v, 0.05f, 3.0f);
}

// Goes negative once the clip is over. A stretch of 1 s begun at 10 has 0.6 s left at 10.4.
double AudioSource::Remaining() const
{
    return stretchLength_ - (Now() - startedAt_);
}

bool AudioSource::isPlaying() const
{
    // state_ stays Playing after a clip runs out; only the time left tells that it ended.
    return state_ == State::Playing && (loop || Remaining() > 0);
}

bool AudioSource::audible() const
{
    return isPlaying() && !mute && volume_ > 0 && (ignoreListenerPause || !AudioListener::pause()) &&
           AudioListener::volume() > 0;
}

bool AudioSource::CanPlay() const
{
    if (isActiveAndEnabled()) return true;
    Log::Write("Can not play a disabled audio source");
    return false;
}

void AudioSource::OnEnable()
{
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable()
{
    Stop();
}

void AudioSource::Play()
{
    if (!CanPlay()) return;
    // A paused source keeps the remainder Pause stored; otherwise the full length applies.
    if (state_ != State::Paused) stretchLength_ = clipLength;
    startedAt_ = Now();
    state_ = State::Playing;
    ++playCount_;
    lastClip_ = clip;
}

void AudioSource::Stop()
{
    state_ = State::Stopped;
}

void AudioSource::Pause()
{
    // Also turns away a second Pause, which would overwrite the stored remainder.
    if (!isPlaying()) return;
    stretchLength_ = Remaining();
    state_ = State::Paused;
}

// Unlike Play, this counts no start and leaves lastClip_ alone.
void AudioSource::UnPause()
{
    if (state_ != State::Paused) return;
    startedAt_ = Now();
    state_ = State::Playing;
}

void AudioSource::PlayOneShot(const std::string& clipName)
{
    if (!CanPlay()) return;
    ++playCount_;
    lastClip_ = clipName;
}

void AudioSource::PlayClipAtPoint(const std::string& clipName, Vec3 position, float volume)
{
    GameObject* g = GameObject::Create("One shot audio");
    g->transform()->SetPosition(position);
    // clip is still empty while the component is added, so an OnEnable at that point starts
    // nothing and the Play below is the first start.
    auto* source = g->AddComponent<AudioSource>();
    source->clip = clipName;
    source->SetVolume(volume);
    source->Play();
    // clipLength is still its default of 1 s here. A voice the mixer has already started outlives
    // the object and plays to its end.
    Destroy(g, source->clipLength);
}

// Volume and pitch go through their setters, so values written this way are clamped too.
void AudioSource::Describe(TypeBuilder<AudioSource>& t)
{
    t.Base<Behaviour>()
        .Field<&AudioSource::clip>("clip")
        .Property<float>(
            "volume", [](const AudioSource& a) { return a.volume(); },
            [](AudioSource& a, float v) { a.SetVolume(v); })
        .Field<&AudioSource::loop>("loop")
        .Field<&AudioSource::playOnAwake>("playOnAwake")
        .Field<&AudioSource::mute>("mute")
        .Field<&AudioSource::clipLength>("clipLength")
        .Field<&AudioSource::ignoreListenerPause>("ignoreListenerPause")
        .Property<float>(
            "pitch", [](const AudioSource& a) { return a.pitch(); },
            [](AudioSource& a, float v) { a.SetPitch(v); })
        .Property<bool>(
            "isPlaying", [](const AudioSource& a) { return a.isPlaying(); }, nullptr)
        .Property<int>(
            "playCount", [](const AudioSource& a) { return a.playCount(); }, nullptr)
        .Property<std::string>(
            "lastClip", [](const AudioSource& a) { return a.lastClip(); }, nullptr)
        .Op<&AudioSource::Play>("Play")
        .Op<&AudioSource::Stop>("Stop")
        .Op<&AudioSource::Pause>("Pause")
        .Op<&AudioSource::UnPause>("UnPause")
        .Op<&AudioSource::PlayOneShot>("PlayOneShot");
}

} // namespace patrol
