#pragma once
// Makes a street of one traffic prefab look like different cars. It builds
// one of `looks` (prefabs of the vehicle's bodies, each a model) under the
// vehicle, named "Look", and paints it with one of `paints`, both chosen by
// the vehicle's place among its siblings, so that neighbours differ and
// every run shows the same street. Only the chosen look is built, when the
// vehicle first wakes, so the levels not being played carry none. The paint
// goes to slot 0 of the renderer on the look's "Body" (a model's painted
// parts); no paints keep the look's own colour.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/scene/prefab.h"

#include <string>
#include <vector>

namespace patrol {

class GameObject;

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
};

} // namespace patrol
