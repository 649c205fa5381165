#pragma once
// Base of the joints that tie the Rigidbody on this object to another body
// (or to the world). A joint breaks when the force it has to apply in a step
// exceeds breakForce: the object's behaviours get OnJointBreak(force) after
// that step and the joint component is destroyed.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

#include <array>
#include <limits>

class btRigidBody;
class btTypedConstraint;

namespace patrol {

class PhysicsWorld;
class Rigidbody;
struct JointRecord;

class Joint : public Behaviour {
public:
    Ref<Rigidbody> connectedBody;                              // null: the joint holds on to the world
    float breakForce = std::numeric_limits<float>::infinity(); // N

    ~Joint() override;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Joint>& t);

protected:
    Joint() = default;

private:
    friend class JointTable;

    // The values the constraint is built from, besides the bodies: a change rebuilds it.
    virtual std::array<float, 6> frameFields() const = 0;
    // A new Bullet constraint between `self` (this object's body) and `other`
    // as they stand now; the caller owns it.
    virtual btTypedConstraint* MakeConstraint(btRigidBody& self, btRigidBody& other) const = 0;

    PhysicsWorld* world_ = nullptr;
    JointRecord* record_ = nullptr;
};

} // namespace patrol
