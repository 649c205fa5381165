#pragma once
// Lets the body turn about one axis through a pivot and nothing else, like a
// door on its hinge.
#include "platform/core/vec3.h"
#include "platform/physics/joint.h"

namespace patrol {

class HingeJoint : public Joint {
public:
    Vec3 axis{1, 0, 0}; // in the object's local axes
    Vec3 anchor;        // pivot in the object's local space

    static void Describe(TypeBuilder<HingeJoint>& t);

private:
    std::array<float, 6> frameFields() const override
    {
        return {axis.x, axis.y, axis.z, anchor.x, anchor.y, anchor.z};
    }
    btTypedConstraint* MakeConstraint(btRigidBody& self, btRigidBody& other) const override;
};

} // namespace patrol
