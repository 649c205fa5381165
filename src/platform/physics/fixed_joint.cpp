#include "platform/physics/fixed_joint.h"

#include "platform/core/type_registry.h"

#include <btBulletDynamicsCommon.h>

namespace patrol {

void FixedJoint::Describe(TypeBuilder<FixedJoint>& t)
{
    t.Base<Joint>();
}

btTypedConstraint* FixedJoint::MakeConstraint(btRigidBody& self, btRigidBody& other) const
{
    // Both frames sit at this body's origin: the pair keeps today's pose.
    const btTransform inOther = other.getWorldTransform().inverse() * self.getWorldTransform();
    return new btFixedConstraint(self, other, btTransform::getIdentity(), inOther);
}

} // namespace patrol
