/*
 * Turns an axis and anchor given in the object's local space into a Bullet hinge. Both are
 * expressed in each body's own frame, using the poses at the moment of building.
 */
#include "platform/physics/hinge_joint.h"

#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/physics/bullet_math.h"

#include <btBulletDynamicsCommon.h>

namespace patrol {

void HingeJoint::Describe(TypeBuilder<HingeJoint>& t)
{
    t.Base<Joint>().Field<&HingeJoint::axis>("axis").Field<&HingeJoint::anchor>("anchor");
}

btTypedConstraint* HingeJoint::MakeConstraint(btRigidBody& self, btRigidBody& other) const
{
    Vec3 localAxis = axis.normalized();
    // A zero axis has no direction to turn about, so a default replaces it.
    if (localAxis == Vec3::zero()) localAxis = Vec3::right();
    // The body's frame has no scale: the anchor, given in the object's local
    // space, scales with the object.
    const btVector3 pivotInSelf = ToBt(Vec3::Scale(anchor, transform()->lossyScale()));
    const btTransform& a = self.getWorldTransform();
    const btTransform toOther = other.getWorldTransform().inverse();
    const btVector3 pivotInOther = toOther * (a * pivotInSelf);
    // A direction takes the rotations only; the full transforms would add the bodies' positions.
    const btVector3 axisInOther = toOther.getBasis() * (a.getBasis() * ToBt(localAxis));
    return new btHingeConstraint(self, other, pivotInSelf, pivotInOther, ToBt(localAxis), axisInOther);
}

} // namespace patrol
