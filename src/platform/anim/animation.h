#pragma once
// Plays named clips on an object: a barrier's rise, a creature's canned
// moves. A clip is a name with a length; playing one runs its time on the
// game clock (at the clip's own speed) during the animation step, which is
// what the window front end shows and game code reads back. One clip plays
// at a time.
#include "platform/anim/wrap_mode.h"
#include "platform/core/behaviour.h"

#include <string>
#include <vector>

namespace patrol {

class Animation final : public Behaviour {
public:
    std::vector<std::string> clips; // the clips this object has
    std::vector<float> lengths;     // s, by clip index; a clip without an entry lasts 1 s
    std::string clip;               // the default clip, played automatically and by Play()
    bool playAutomatically = true;  // play `clip` whenever the component is enabled
    WrapMode wrapMode = WrapMode::Once;

    void OnEnable() override;
    void OnDisable() override;

    // Plays the clip from its start, unless it is already playing (then it
    // goes on). An unknown name logs a line and returns false.
    bool Play(const std::string& name);
    bool Play() { return Play(clip); }
    void Stop();
    bool IsPlaying(const std::string& name) const { return isPlaying() && playing_ == name; }
    bool isPlaying() const { return !playing_.empty(); }
    // The clip playing, or empty.
    const std::string& playingClip() const { return playing_; }
    float time() const { return time_; } // s into the playing clip

    // Per-clip playback speed (1 = as authored; negative plays backwards).
    // Unknown names log a line; speed() of one reads 1.
    void SetSpeed(const std::string& name, float value);
    float speed(const std::string& name) const;
    float length(const std::string& name) const; // s; 0 for an unknown clip

    static void Describe(TypeBuilder<Animation>& t);

private:
    friend class AnimationSystem;
    // The animation step for this frame; `dt` in scaled seconds.
    void Advance(float dt);
    int IndexOf(const std::string& name) const;
    bool Known(const std::string& name, int& index) const;

    std::string playing_;
    float time_ = 0;
    std::vector<float> speeds_; // by clip index; missing entries are 1
};

} // namespace patrol
