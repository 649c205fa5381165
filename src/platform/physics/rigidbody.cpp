/*
 * Gives game code a handle on one Bullet body, which exists while the component is enrolled with
 * the physics world and is reached through record_. Calls that change its motion first go through
 * Current(), which brings Bullet up to date with the public fields, and do nothing when there is
 * no record. MovePosition and MoveRotation only store a target, which the world writes to the
 * transform at its next fixed step.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/physics/body_record.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>
#include <limits>

namespace patrol {
namespace {

// The inertia tensor times `v`, in world axes: the torque that gives the body
// an angular acceleration of `v`.
btVector3 InertiaTimes(const btRigidBody& body, const btVector3& v)
{
    // Bullet holds the inertia as one value per body axis, so `v` is turned into the body's axes,
    // scaled there and turned back.
    const btMatrix3x3& r = body.getWorldTransform().getBasis();
    return r * (body.getLocalInertia() * (r.transpose() * v));
}

} // namespace

Rigidbody::~Rigidbody()
{
    // Leave clears record_, and so does the world when it goes first, so a body is never taken out
    // twice or through a world that is gone.
    if (record_ != nullptr) world_->Leave(*this);
}

void Rigidbody::Describe(TypeBuilder<Rigidbody>& t)
{
    t.Base<Behaviour>()
        .Field<&Rigidbody::mass>("mass")
        .Field<&Rigidbody::useGravity>("useGravity")
        .Field<&Rigidbody::isKinematic>("isKinematic")
        .Field<&Rigidbody::freezeRotation>("freezeRotation")
        .Field<&Rigidbody::drag>("drag")
        .Field<&Rigidbody::angularDrag>("angularDrag")
        .Property<Vec3>(
            "velocity", [](const Rigidbody& rb) { return rb.velocity(); },
            [](Rigidbody& rb, Vec3 v) { rb.SetVelocity(v); })
        .Property<Vec3>(
            "angularVelocity", [](const Rigidbody& rb) { return rb.angularVelocity(); },
            [](Rigidbody& rb, Vec3 v) { rb.SetAngularVelocity(v); })
        .Op<&Rigidbody::Sleep>("Sleep")
        .Op<&Rigidbody::WakeUp>("WakeUp")
        .Op<&Rigidbody::IsSleeping>("IsSleeping");
}

void Rigidbody::OnEnable()
{
    world_ = &PhysicsWorld::Of(Engine::Current());
    // A move asked for before enabling is dropped; kept, it would shift the object at the first
    // step.
    pendingPosition_.reset();
    pendingRotation_.reset();
    world_->Enrol(*this);
}

void Rigidbody::OnDisable()
{
    if (record_ != nullptr) world_->Leave(*this);
}

// Refreshing before any change matters after a switch from kinematic to dynamic: the switch zeroes
// the velocities, so applied later it would wipe out what the caller just set. It also replaces an
// unusable mass with 1 before callers multiply by it.
BodyRecord* Rigidbody::Current()
{
    if (record_ == nullptr) return nullptr;
    world_->Refresh(*this);
    return record_;
}

Vec3 Rigidbody::velocity() const
{
    return record_ != nullptr ? FromBt(record_->body->getLinearVelocity()) : Vec3{};
}

void Rigidbody::SetVelocity(Vec3 v)
{
    BodyRecord* b = Current();
    if (b == nullptr || isKinematic) return;
    b->body->setLinearVelocity(ToBt(v));
    b->body->activate(true);
}

Vec3 Rigidbody::angularVelocity() const
{
    return record_ != nullptr ? FromBt(record_->body->getAngularVelocity()) : Vec3{};
}

void Rigidbody::SetAngularVelocity(Vec3 w)
{
    BodyRecord* b = Current();
    if (b == nullptr || isKinematic || freezeRotation) return;
    b->body->setAngularVelocity(ToBt(w));
    b->body->activate(true);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode)
{
    BodyRecord* b = Current();
    if (b == nullptr || isKinematic) return;
    btRigidBody& body = *b->body;
    const btVector3 f = ToBt(force);
    switch (mode) {
    case ForceMode::Force:
        body.applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        // Bullet divides by the mass, so multiplying here cancels it: acceleration 3 on mass 4 is
        // a force of 12, which gives 3 again.
        body.applyCentralForce(f * mass);
        break;
    case ForceMode::Impulse:
        body.applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        body.applyCentralImpulse(f * mass);
        break;
    }
    body.activate(true);
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode)
{
    BodyRecord* b = Current();
    if (b == nullptr || isKinematic) return;
    btRigidBody& body = *b->body;
    const btVector3 f = ToBt(force);
    // Bullet takes the point as an offset from the centre of mass in world axes, not as a world
    // position.
    const btVector3 arm = ToBt(worldPoint) - body.getCenterOfMassPosition();
    switch (mode) {
    case ForceMode::Force:
        body.applyForce(f, arm);
        break;
    case ForceMode::Acceleration:
        body.applyForce(f * mass, arm);
        break;
    case ForceMode::Impulse:
        body.applyImpulse(f, arm);
        break;
    case ForceMode::VelocityChange:
        body.applyImpulse(f * mass, arm);
        break;
    }
    body.activate(true);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode)
{
    BodyRecord* b = Current();
    if (b == nullptr || isKinematic || freezeRotation) return;
    btRigidBody& body = *b->body;
    const btVector3 t = ToBt(torque);
    switch (mode) {
    case ForceMode::Force:
        body.applyTorque(t);
        break;
    case ForceMode::Acceleration:
        // The inertia tensor plays the part the mass has in AddForce, so the resulting spin
        // doesn't depend on the body's shape or mass.
        body.applyTorque(InertiaTimes(body, t));
        break;
    case ForceMode::Impulse:
        body.applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        body.applyTorqueImpulse(InertiaTimes(body, t));
        break;
    }
    body.activate(true);
}

void Rigidbody::AddExplosionForce(float explosionForce, Vec3 explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode)
{
    BodyRecord* b = Current();
    if (b == nullptr || isKinematic) return;
    const Vec3 origin = transform()->position();
    // The nearest point of the body's own solid colliders takes the blast.
    Vec3 nearest = origin;
    float distance = std::numeric_limits<float>::infinity();
    for (Collider* c : gameObject()->GetComponentsInChildren<Collider>()) {
        // A child collider may belong to another rigid body further down, which must not take this
        // body's blast.
        if (!c->isActiveAndEnabled() || c->isTrigger || c->attachedRigidbody() != this) continue;
        const Vec3 p = c->ClosestPoint(explosionPosition);
        const float d = Vec3::Distance(p, explosionPosition);
        if (d < distance) {
            distance = d;
            nearest = p;
        }
    }
    // With no solid collider found, `nearest` is still the origin, so the distance is measured
    // there too.
    if (distance == std::numeric_limits<float>::infinity())
        distance = Vec3::Distance(origin, explosionPosition);
    // A radius of zero or less means no limit and no falloff. Otherwise strength falls linearly:
    // force 100, radius 10 and distance 4 give 60, and the rim gives 0.
    if (explosionRadius > 0 && distance > explosionRadius) return;
    const float strength =
        explosionRadius > 0 ? explosionForce * (1 - distance / explosionRadius) : explosionForce;
    // Lowering the blast point tilts the push upwards; it changes only the direction, since
    // distance and strength were taken from the real position.
    const Vec3 blast = explosionPosition - Vec3::up() * upwardsModifier;
    Vec3 direction = (nearest - blast).normalized();
    // The direction is zero when the two points coincide, so the origin is tried next, then
    // straight up.
    if (direction == Vec3::zero()) direction = (origin - blast).normalized();
    if (direction == Vec3::zero()) direction = Vec3::up();
    AddForceAtPosition(direction * strength, nearest, mode);
}

void Rigidbody::MovePosition(Vec3 position)
{
    // A second call before the step replaces the first, and transform and body stay put until
    // then.
    pendingPosition_ = position;
}

void Rigidbody::MoveRotation(Quaternion rotation)
{
    pendingRotation_ = rotation;
}

void Rigidbody::Sleep()
{
    BodyRecord* b = Current();
    if (b == nullptr || isKinematic) return;
    // Velocities are cleared first, or the body would resume its old motion on waking.
    b->body->setLinearVelocity(btVector3(0, 0, 0));
    b->body->setAngularVelocity(btVector3(0, 0, 0));
    b->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp()
{
    if (BodyRecord* b = Current()) b->body->activate(true);
}

bool Rigidbody::IsSleeping() const
{
    return record_ != nullptr && !record_->body->isActive();
}

} // namespace patrol
