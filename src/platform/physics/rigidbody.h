#pragma once
// Puts an object under the physics world's control: gravity, forces and
// collisions move it, and each physics step writes its pose back to the
// transform. The colliders on the object and its descendants (down to the
// next Rigidbody) are its shape. A kinematic body is moved by its transform
// instead (set it, or MovePosition) and pushes dynamic bodies out of its way,
// unless a dynamic body above it in the hierarchy carries it: then it only
// touches (its collisions also reach the carrier, which does the pushing).
// Changes to the fields take effect at the next step, or at once for the
// calls below.
#include "platform/core/behaviour.h"
#include "platform/core/quaternion.h"
#include "platform/core/vec3.h"
#include "platform/physics/force_mode.h"

#include <optional>

namespace patrol {

class PhysicsWorld;
struct BodyRecord;

class Rigidbody : public Behaviour {
public:
    float mass = 1;              // kg; a dynamic body needs more than 0
    bool useGravity = true;      // gravity is (0, -9.81, 0) m/s²
    bool isKinematic = false;    // moved by its transform; forces do nothing
    bool freezeRotation = false; // physics never turns it
    float drag = 0;              // 1/s: the share of linear velocity lost per second
    float angularDrag = 0.05f;   // 1/s: the same for the angular velocity

    ~Rigidbody() override;

    // m/s in world axes. Reads zero while the body is not enabled.
    Vec3 velocity() const;
    void SetVelocity(Vec3 v);
    // rad/s in world axes.
    Vec3 angularVelocity() const;
    void SetAngularVelocity(Vec3 w);

    // In world axes; see ForceMode for the units.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // A force at a world point: it also turns the body about its origin.
    void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // A blast at `explosionPosition`: the force falls off linearly from full
    // strength at the blast to nothing at `explosionRadius` (measured to the
    // nearest point of the body's colliders, where it is applied, so it may
    // also spin the body); bodies beyond the radius get nothing. A radius of
    // 0 or less applies full strength at any distance. `upwardsModifier`
    // moves the blast that far down for the direction only, which lifts
    // bodies as well as pushing them away.
    void AddExplosionForce(float explosionForce, Vec3 explosionPosition, float explosionRadius,
                           float upwardsModifier = 0, ForceMode mode = ForceMode::Force);

    // Where the next physics step puts the body (the transform follows after
    // the step). A kinematic body moved this way pushes others on its way.
    void MovePosition(Vec3 position);
    void MoveRotation(Quaternion rotation);

    // A sleeping body rests until something touches it or a call wakes it.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Rigidbody>& t);

private:
    friend class JointTable;
    friend class PhysicsWorld;

    // The Bullet body with every field change applied, or null while not enabled.
    BodyRecord* Current();

    PhysicsWorld* world_ = nullptr;
    BodyRecord* record_ = nullptr;
    std::optional<Vec3> pendingPosition_;
    std::optional<Quaternion> pendingRotation_;
};

} // namespace patrol
