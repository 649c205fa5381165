#pragma once
// A sign or lamp hanging on a breakable joint: when a blow tears the joint,
// the physics lets the prop fall and the break is written to the log with the
// force that did it.
#include "platform/core/behaviour.h"

namespace patrol {

class ChainBreak final : public Behaviour {
public:
    void OnJointBreak(float breakForce) override;

    static void Describe(TypeBuilder<ChainBreak>& t);
};

} // namespace patrol
