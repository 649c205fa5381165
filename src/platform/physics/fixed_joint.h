#pragma once
// Holds two bodies (or a body and the world) in the pose they had when the
// joint was made.
#include "platform/physics/joint.h"

namespace patrol {

class FixedJoint : public Joint {
public:
    static void Describe(TypeBuilder<FixedJoint>& t);

private:
    std::array<float, 6> frameFields() const override { return {}; }
    btTypedConstraint* MakeConstraint(btRigidBody& self, btRigidBody& other) const override;
};

} // namespace patrol
