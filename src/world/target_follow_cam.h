#pragma once
// Follows the target from behind and above, easing its heading and height
// towards the target's so turns and slopes do not jerk the view.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace patrol {

class Transform;

class TargetFollowCam final : public Behaviour {
public:
    Ref<Transform> target;
    float distance = 10; // world units behind the target, horizontally
    float height = 5;    // world units above the target
    float heightDamping = 2;
    float rotationDamping = 3;

    void LateUpdate() override;

    static void Describe(TypeBuilder<TargetFollowCam>& t);
};

} // namespace patrol
