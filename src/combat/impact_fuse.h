#pragma once
// Sets off the grenade on its own object at the first contact with anything
// solid, so that a rocket bursts where it strikes instead of flying on until
// its fuse has burnt. The grenade's own fuse still sets it off if nothing is
// struck first.
#include "platform/core/behaviour.h"

namespace patrol {

class ImpactFuse final : public Behaviour {
public:
    void OnCollisionEnter(Collision& contact) override;

    static void Describe(TypeBuilder<ImpactFuse>& t);
};

} // namespace patrol
