#pragma once
// Points an armed character's aiming arm at a target after the animation has
// posed it: the right lower arm looks at `Target` and is then turned by
// `Offset` so the weapon in the hand lines up. A soldier's gun hangs from
// that bone, so his shots go where his arm points. Once the soldier is dead
// the arm is left to his fall.
//
// The policeman in play is chosen when the gameplay scene is created, so a
// level cannot name him in its file: a soldier wired with `gpm` and no
// `Target` takes the chosen policeman's chest bone (his root when his rig
// has none) at start.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/vec3.h"

namespace patrol {

class Animator;
class GamePlayManager;
class Transform;

class AimScript final : public Behaviour {
public:
    Ref<Transform> Target;    // aimed at
    Vec3 Offset;              // Euler angles, degrees, applied after the look
    Ref<GamePlayManager> gpm; // gives the policeman in play when no Target is set
    Ref<Animator> anim;       // fetched at start
    Ref<Transform> chest;     // the right lower-arm bone, fetched at start

    void Start() override;
    void LateUpdate() override;

    static void Describe(TypeBuilder<AimScript>& t);
};

} // namespace patrol
