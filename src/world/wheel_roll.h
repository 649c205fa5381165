#pragma once
// Turns a vehicle's wheels by the ground it covers. Each frame, once
// everything has moved, the distance the object went along its own forward
// axis (less than zero backing up) turns every wheel about its axle by
// distance / radius, so the tread neither slides nor spins on the spot at
// any speed, and a standing vehicle's wheels stand. A move sideways turns
// nothing, and a jump (a vehicle placed somewhere else, faster than any
// vehicle drives) is not rolling either.
//
// Each wheel turns about its parent's x axis (the vehicle's axles) from the
// rotation it had when this started. With no `wheels` listed, the wheels are
// the objects below this one whose names begin with "Wheel", as the
// vehicles' models name them, but for those of a vehicle it carries that has
// a WheelRoll of its own (found at the start, so a body built as the
// vehicle wakes is included).
#include "platform/core/behaviour.h"
#include "platform/core/quaternion.h"
#include "platform/core/ref.h"
#include "platform/core/vec3.h"

#include <vector>

namespace patrol {

class GameObject;

class WheelRoll final : public Behaviour {
public:
    std::vector<Ref<GameObject>> wheels; // turned together; none: found by name
    float radius = 0.33f;                // m, the wheels' rolling radius

    // Run-time state: how far the wheels have turned, in degrees [0, 360).
    float angle = 0;

    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;

    static void Describe(TypeBuilder<WheelRoll>& t);

private:
    std::vector<Quaternion> rest_; // each wheel's local rotation at the start
    Vec3 last_;                    // where the object stood a frame ago
    bool placed_ = false;          // last_ holds a place
};

} // namespace patrol
