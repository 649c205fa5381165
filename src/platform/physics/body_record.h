#pragma once
// What the physics world keeps for an enrolled rigid body (inside this folder only).
#include "platform/core/quaternion.h"
#include "platform/core/vec3.h"

#include <btBulletDynamicsCommon.h>
#include <memory>
#include <vector>

namespace patrol {

class Rigidbody;
struct ColliderRecord;

// The Rigidbody fields as they were last applied to Bullet.
struct BodySettings {
    float mass = 0;
    bool kinematic = false;
    bool gravity = false;
    bool freezeRotation = false;
    float drag = -1;
    float angularDrag = -1;
    float dt = 0;         // the step the drags were converted for
    bool carried = false; // kinematic and carried by a dynamic body: it touches but never pushes

    bool operator==(const BodySettings&) const = default;
};

struct BodyRecord {
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btRigidBody> body;
    // Used when the body has several parts, or one off its origin; a single
    // part at the origin is the body's shape by itself.
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderRecord*> parts; // solid colliders; compound child i is parts[i]
    std::vector<ColliderRecord*> triggers;
    bool inWorld = false;
    bool layoutDirty = true; // parts changed: rebuild the shape and the inertia
    // Its transform, a part's or a trigger's changed since the last sync, or a
    // step moved it: the next sync works the poses out again.
    bool moved = true;
    BodySettings applied;
    // A kinematic body's nearest enabled body above it in the hierarchy, when
    // that one is dynamic: the carried body moves with it as a part of it
    // (a rider's bumper on a horse), so it senses what it meets and its
    // collisions reach the carrier too, but only the carrier pushes.
    Rigidbody* carrier = nullptr;

    // The transform's pose as last read from it or written to it.
    Vec3 position;
    Quaternion rotation;
    Vec3 stepVelocity; // linear velocity going into the last step
};

} // namespace patrol
