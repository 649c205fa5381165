#pragma once
// Keeps the policeman's head and hands on his aim while enabled: in each IK
// pass of his animator his look goes along the aim camera's view, and his
// hands to their grips on the weapon in hand. The game disables it while he
// rides (the seat holds his pose) and enables it again on foot.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace patrol {

class Animator;
class Transform;

class AimIK final : public Behaviour {
public:
    Ref<Transform> aimCamera;       // the view he aims along
    Ref<Transform> rightHandTarget; // grip of the right hand; none leaves the hand to the animation
    Ref<Transform> leftHandTarget;  // grip of the left hand
    float lookWeight = 1.0f;        // 0..1
    float handWeight = 1.0f;        // 0..1
    float aimDistance = 50.0f;      // world units ahead of the camera where the look goes

    void Awake() override;
    void OnAnimatorIK(int layer) override;

    static void Describe(TypeBuilder<AimIK>& t);

private:
    Ref<Animator> animator;
};

} // namespace patrol
