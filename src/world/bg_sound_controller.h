#pragma once
// The background music: one object for the whole run. The first one created
// (with the first scene that carries it) stays through every scene load and
// keeps playing; the copies that later loads bring along remove themselves
// before their sound can start, so the music never doubles or restarts.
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

    static void Describe(TypeBuilder<BgSoundController>& t);
};

} // namespace patrol
