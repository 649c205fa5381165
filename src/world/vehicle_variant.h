#pragma once
// Builds a vehicle's look: one of `looks` (prefabs of its bodies, models
// near and far) under the vehicle, named "Look", painted with one of
// `paints`, both chosen by the vehicle's place among its siblings, so that a
// street of one traffic prefab shows different cars side by side and every
// run shows the same street (one look and one paint: that one). Only the
// chosen look is built, when the vehicle first wakes, so the levels not
// being played carry none. The paint goes to slot 0 of the renderers on the
// objects named "Body" in the look (its models' painted parts); no paints
// keep the look's own colours.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/scene/prefab.h"

#include <string>
#include <vector>

namespace patrol {

class GameObject;
class Transform;

class VehicleVariant final : public Behaviour {
public:
    std::vector<Prefab> looks;
    std::vector<std::string> paints; // material names

    // Run-time state: the look built (an index into `looks`), its paint and
    // its object.
    int look = -1;
    std::string paint;
    Ref<GameObject> built;

    void Awake() override;

    static void Describe(TypeBuilder<VehicleVariant>& t);

private:
    // `paint` on every Body below `t`.
    void Paint(const Transform& t) const;
};

} // namespace patrol
