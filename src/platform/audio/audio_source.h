#pragma once
// A sound emitter. Headless nothing is heard, but the state the game and its
// tests reason about is kept: whether the source is playing, how often it was
// started, what it played last.
//
// Playing time: a clip's real length is unknown headless, so a non-looping
// clip plays for clipLength seconds of unscaled time (the time scale does not
// slow sound) and a looping one until Stop. Play on a playing source starts
// it again; Play on a paused one resumes it. A disabled source, or one on an
// inactive object, cannot play (a log line); disabling a source stops it.
// With playOnAwake set, a source with a clip starts each time it is enabled.
// While the listener's global pause is set, or the source is muted or at
// volume 0, playing goes on as above and counts, but nothing is audible.
// A source with ignoreListenerPause is heard through the global pause (the
// sting of a failed level over the paused game).
//
// In the window the clip's sound file decides how long it plays; `pitch`
// speeds it up and raises it (2 is an octave up, in half the time).
#include "platform/core/behaviour.h"
#include "platform/core/vec3.h"

#include <string>

namespace patrol {

class AudioSource : public Behaviour {
public:
    std::string clip; // name of the content clip
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    float clipLength = 1.0f; // s a non-looping clip plays
    bool ignoreListenerPause = false;

    // 0.05..3; writes outside are clamped.
    float pitch() const { return pitch_; }
    void SetPitch(float v);

    // 0..1; writes outside are clamped.
    float volume() const { return volume_; }
    void SetVolume(float v);

    bool isPlaying() const;
    // Playing and heard: not muted, not silent, not under the global pause
    // (unless it ignores it).
    bool audible() const;
    // How many times Play and PlayOneShot started a sound.
    int playCount() const { return playCount_; }
    // The clip last started by Play or PlayOneShot.
    const std::string& lastClip() const { return lastClip_; }

    void OnEnable() override;
    void OnDisable() override;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip over whatever this source is playing; isPlaying and clip are
    // left alone.
    void PlayOneShot(const std::string& clipName);

    // A sound at a point of the world: a temporary object "One shot audio"
    // there, playing the clip, destroyed once the clip has played.
    static void PlayClipAtPoint(const std::string& clipName, Vec3 position, float volume = 1.0f);

    static void Describe(TypeBuilder<AudioSource>& t);

private:
    enum class State { Stopped, Playing, Paused };

    bool CanPlay() const;
    double Remaining() const; // s left of a non-looping clip

    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    int playCount_ = 0;
    std::string lastClip_;
    State state_ = State::Stopped;
    double startedAt_ = 0;     // unscaled time the current stretch of playing began
    double stretchLength_ = 0; // s of the clip left when it began
};

} // namespace patrol
