#pragma once
// A soldier's lookout: every frame a sphere is swept ahead of the probe, and
// when the nearest thing it meets is the player the soldier pursues him and
// the whole level is alerted. Whatever stands nearer (a wall, a vehicle)
// hides him. A miss changes nothing.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/vec3.h"

namespace patrol {

class PlayerDetect final : public Behaviour {
public:
    float sphereRadius = 0;           // world units
    float maxDistance = 0;            // world units the probe reaches
    Ref<GameObject> currentHitObject; // seen by the last successful probe
    float currentHitDistance = 0;     // world units to that hit

    void Update() override;

    static void Describe(TypeBuilder<PlayerDetect>& t);

private:
    Vec3 origin;    // start of the last probe
    Vec3 direction; // its forward axis
};

} // namespace patrol
