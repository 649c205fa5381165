#pragma once
// The engine's physics world: one Bullet world per engine, added as a system
// the first time a collider, rigid body or joint is enabled.
//
// Each fixed step (after FixedUpdate) reads as its phases: pending
// MovePosition/MoveRotation land on their transforms; the world catches up
// with the scene (enrolments, shapes, settings, joints, and the poses of
// static and kinematic colliders and of transforms moved by code); Bullet
// steps once by exactly dt; dynamic bodies write their poses back; joints
// that were pulled too hard break; then the contacts of the step are
// delivered (OnTriggerEnter/Stay/Exit, OnCollisionEnter/Stay/Exit) and
// OnJointBreak. No game code runs while Bullet is working.
#include "platform/core/engine_system.h"

#include <memory>

namespace patrol {

class BulletWorld;
class Collider;
class Engine;
class Joint;
class Rigidbody;

class PhysicsWorld final : public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The engine's world, added on first use.
    static PhysicsWorld& Of(Engine& engine);

    void FixedStep(float dt) override;

    // Brings Bullet in line with the scene as it stands now (every query
    // calls this first, so it sees what moved this frame). Only what changed
    // since the last call is worked out again: records whose transforms were
    // moved (they are watched) and colliders and bodies whose fields differ
    // from what was built; after an unchanged world it costs a glance at
    // each record's fields.
    void SyncTransforms();

    // Plumbing for the components of this folder: they enrol while enabled.
    // Leaving ends the component's contacts with Exit to both sides at once;
    // forgetting (a component freed without being disabled, as at engine
    // shutdown) drops them silently.
    void Enrol(Collider& c);
    void Leave(Collider& c);
    void Forget(Collider& c);
    void Enrol(Rigidbody& rb);
    void Leave(Rigidbody& rb);
    void Enrol(Joint& j);
    void Leave(Joint& j);
    // Applies the body's field changes now (kinematic flag, mass, gravity,
    // drag), so that a force given right after a change sees it.
    void Refresh(Rigidbody& rb);

    BulletWorld& bullet();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace patrol
