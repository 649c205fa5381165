#pragma once
// Points an armed character's aiming arm at a target after the animation has
// posed it: the right lower arm looks at `Target` and is then turned by
// `Offset` so the weapon in the hand lines up.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/vec3.h"

namespace patrol {

class Animator;
class Transform;

class AimScript final : public Behaviour {
public:
    Ref<Transform> Target; // aimed at
    Vec3 Offset;           // Euler angles, degrees, applied after the look
    Ref<Animator> anim;    // fetched at start
    Ref<Transform> chest;  // the right lower-arm bone, fetched at start

    void Start() override;
    void LateUpdate() override;

    static void Describe(TypeBuilder<AimScript>& t);
};

} // namespace patrol
