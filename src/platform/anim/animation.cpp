/*
 * Keeps the playing time of one named clip and registers the component's fields and operations by
 * name. A clip's index in `clips` also selects its length and its speed, so changing the order of
 * `clips` pairs names with other values. playing_ holds the whole playing state: empty means that
 * nothing plays, Play fills it, and Stop or the end of the clip in Advance clears it. The
 * component is enrolled with AnimationSystem from OnEnable to OnDisable.
 */
#include "platform/anim/animation.h"

#include "platform/anim/animation_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/type_registry.h"

#include <algorithm>

namespace patrol {

void Animation::Describe(TypeBuilder<Animation>& t)
{
    t.Base<Behaviour>()
        .Field<&Animation::clips>("clips")
        .Field<&Animation::lengths>("lengths")
        .Field<&Animation::clip>("clip")
        .Field<&Animation::playAutomatically>("playAutomatically")
        .Field<&Animation::wrapMode>("wrapMode")
        .Property<bool>(
            "isPlaying", [](const Animation& a) { return a.isPlaying(); }, nullptr)
        .Property<std::string>(
            "playingClip", [](const Animation& a) { return a.playingClip(); }, nullptr)
        .Property<float>(
            "time", [](const Animation& a) { return a.time(); }, nullptr)
        .Op<static_cast<bool (Animation::*)(const std::string&)>(&Animation::Play)>("Play")
        .Op<&Animation::Stop>("Stop");
}

void Animation::OnEnable()
{
    AnimationSystem::Of(Engine::Current()).Enrol(*this);
    if (playAutomatically && !clip.empty()) Play(clip);
}

void Animation::OnDisable()
{
    Stop();
    // GetSystem is used rather than Of, which would add the system only to leave it.
    if (auto* s = Engine::Current().GetSystem<AnimationSystem>()) s->Leave(*this);
}

int Animation::IndexOf(const std::string& name) const
{
    auto it = std::find(clips.begin(), clips.end(), name);
    return it == clips.end() ? -1 : static_cast<int>(it - clips.begin());
}

bool Animation::Known(const std::string& name, int& index) const
{
    index = IndexOf(name);
    if (index >= 0) return true;
    Log::Write("Animation clip '" + name + "' does not exist on \"" + gameObject()->path() + "\"");
    return false;
}

bool Animation::Play(const std::string& name)
{
    int index = 0;
    if (!Known(name, index)) return false;
    if (playing_ == name) return true;
    playing_ = name;
    // A clip played backwards starts at its end: with length 2 and speed -1 the time runs from 2
    // down to 0.
    time_ = speed(name) < 0 ? length(name) : 0;
    return true;
}

void Animation::Stop()
{
    playing_.clear();
    time_ = 0;
}

void Animation::SetSpeed(const std::string& name, float value)
{
    int index = 0;
    if (!Known(name, index)) return;
    // Grows only as far as this index and fills the gap with 1, so a first call for index 2 gives
    // {1, 1, value}.
    if (speeds_.size() <= static_cast<std::size_t>(index))
        speeds_.resize(static_cast<std::size_t>(index) + 1, 1.0f);
    speeds_[static_cast<std::size_t>(index)] = value;
}

float Animation::speed(const std::string& name) const
{
    const int index = IndexOf(name);
    return index >= 0 && static_cast<std::size_t>(index) < speeds_.size()
               ? speeds_[static_cast<std::size_t>(index)]
               : 1.0f;
}

float Animation::length(const std::string& name) const
{
    const int index = IndexOf(name);
    if (index < 0) return 0;
    return static_cast<std::size_t>(index) < lengths.size() ? lengths[static_cast<std::size_t>(index)] : 1.0f;
}

void Animation::Advance(float dt)
{
    if (playing_.empty()) return;
    const float len = length(playing_);
    const float rate = speed(playing_);
    time_ += dt * rate;
    // Looping keeps the overshoot: at length 2, 1.9 + 0.2 = 2.1 wraps to 0.1. A length of 0 must
    // not get there, so it falls to the end test. That test follows the direction of play, and
    // speed 0 counts as forwards, which holds a clip where it is until the speed changes.
    if (wrapMode == WrapMode::Loop && len > 0) {
        time_ = Mathf::Repeat(time_, len);
    } else if (rate >= 0 ? time_ >= len : time_ <= 0) {
        // A clip that has left the list or has no length ends at once too.
        Stop();
    }
}

} // namespace patrol
