#pragma once
// Holds its object exactly at `Anchor`'s world position and orientation every
// frame: a body riding on a carrier it is not parented to.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace patrol {

class Transform;

class UpdatePosition final : public Behaviour {
public:
    Ref<Transform> Anchor;

    void Update() override;

    static void Describe(TypeBuilder<UpdatePosition>& t);
};

} // namespace patrol
