#pragma once
// Keeps its object at `distance` from the target, at an orbit angle whose
// pitch is held between the limits, looking at the target. The angular
// velocities die down at `smoothTime`; nothing in the game feeds them, so
// the camera keeps a fixed offset from a moving target.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace patrol {

class Transform;

class OrbitCam final : public Behaviour {
public:
    Ref<Transform> target; // orbited; without one the object is left alone
    float distance = 5;    // world units from the target
    float yMinLimit = -20; // pitch limits, degrees
    float yMaxLimit = 80;
    float smoothTime = 2; // 1/s at which the velocities die down

    void Start() override;
    void LateUpdate() override;

    // Brings an angle read in 0..360 (or beyond by one turn) into [min, max]:
    // one turn is added below -360 or taken off above 360, then it is clamped.
    // A camera tilted 10 degrees up reads 350 and so clamps to the upper limit.
    static float ClampAngle(float angle, float min, float max);

    static void Describe(TypeBuilder<OrbitCam>& t);

private:
    float rotationYAxis = 0; // yaw, degrees
    float rotationXAxis = 0; // pitch, degrees
    float velocityX = 0;     // degrees per frame added to the yaw
    float velocityY = 0;     // degrees per frame taken off the pitch
};

} // namespace patrol
