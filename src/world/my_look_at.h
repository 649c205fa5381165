#pragma once
// Turns its object to face the target every frame: the direction arrows over
// the player point at the fleeing vehicle this way. Without a target (none
// set yet, or destroyed) it keeps its facing.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace patrol {

class Transform;

class MyLookAt final : public Behaviour {
public:
    Ref<Transform> target;

    void Update() override;

    static void Describe(TypeBuilder<MyLookAt>& t);
};

} // namespace patrol
