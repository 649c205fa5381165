#pragma once
// The background music: one object for the whole run. The first one created
// (with the first scene that carries it) stays through every scene load and
// keeps playing; the copies that later loads bring along remove themselves
// before their sound can start, so the music never doubles or restarts.
// A level turns it down; every menu screen brings it back to the volume its
// source had when the first one was made (its menu volume) as it starts.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace patrol {

class BgSoundController final : public Behaviour {
public:
    // The one live background-sound object; set for good by the first.
    static inline Ref<BgSoundController> instance;
    static BgSoundController* Instance() { return instance.get(); }

    // Put it before the object's AudioSource: a copy is gone before that
    // source's playOnAwake runs.
    void Awake() override;

    // Back to the menu volume; nothing when no music has been made yet.
    static void RestoreMenuVolume();

    static void Describe(TypeBuilder<BgSoundController>& t);

private:
    float menuVolume_ = 1; // the source's volume when this one took over, 0..1
};

} // namespace patrol
