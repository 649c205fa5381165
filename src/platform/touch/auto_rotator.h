#pragma once
// Moves and turns its object at fixed rates while enabled: a wheel spinning,
// a fan, a sign swinging round. Rates are per second of game time, about and
// along the object's own axes, so a paused game and a disabled rotator both
// stand still.
#include "platform/core/behaviour.h"
#include "platform/core/quaternion.h"
#include "platform/core/vec3.h"

namespace patrol {

class AutoRotator final : public Behaviour {
public:
    Vec3 rotationSpeed; // degrees per second about the object's own x, y, z axes
    Vec3 movementSpeed; // world units per second along the object's own axes

    void Update() override;

    static void Describe(TypeBuilder<AutoRotator>& t);

private:
    // The turn of the last frame: frames of one length turn by the same
    // angles, so the trigonometry is done once, not once a frame.
    Vec3 lastAngles_;
    Quaternion lastTurn_;
    bool hasTurn_ = false;
};

} // namespace patrol
