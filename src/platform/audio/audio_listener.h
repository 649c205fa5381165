#pragma once
// The ears of the scene, and the global audio controls: while `pause` is set
// every source keeps its state (Play still starts and counts) but nothing is
// heard; `volume` scales everything. Both are run-wide and outlive scenes.
// Headless a listener is a marker that game code enables and disables.
#include "platform/core/behaviour.h"

namespace patrol {

class AudioListener : public Behaviour {
public:
    static bool pause() { return paused_; }
    static void SetPause(bool value) { paused_ = value; }
    // 0..1; writes outside are clamped.
    static float volume() { return volume_; }
    static void SetVolume(float v);

    static void Describe(TypeBuilder<AudioListener>& t);

private:
    static inline bool paused_ = false;
    static inline float volume_ = 1.0f;
};

} // namespace patrol
