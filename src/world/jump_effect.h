#pragma once
// A jump trigger's dust: once armed by `jumpCheck` (bound to the jump control
// or an animation event), the first touch of the trigger ("JumpOver") with
// the scenery ("environment") shows `Particles` for 1.5 s. One effect per
// arming.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace patrol {

class GameObject;

class jumpEffect final : public Behaviour {
public:
    Ref<GameObject> Particles;
    bool showParticles = false; // armed

    void OnTriggerEnter(Collider& other) override;

    void jumpCheck();
    void restoreEffect();

    static void Describe(TypeBuilder<jumpEffect>& t);
};

} // namespace patrol
