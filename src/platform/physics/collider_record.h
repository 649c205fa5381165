#pragma once
// What the physics world keeps for an enrolled collider (inside this folder only).
#include "platform/core/quaternion.h"
#include "platform/core/vec3.h"

#include <array>
#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <memory>
#include <vector>

namespace patrol {

class Collider;
class Transform;
struct BodyRecord;

struct ColliderRecord {
    Collider* collider = nullptr;
    std::uint32_t id = 0; // the collider's enrolment order: contacts and queries sort by it
    std::unique_ptr<btCollisionShape> shape;
    // The collider's own Bullet object. Static colliders and triggers have
    // one; a solid collider of a rigid body is a part of the body's shape.
    std::unique_ptr<btCollisionObject> object;
    bool objectInWorld = false;

    BodyRecord* body = nullptr; // the body it moves with; null when static
    // Its transform (or one above) changed since the last sync, or the record
    // is new: the next sync works its placement and pose out again.
    bool moved = true;
    bool needsAttach = true; // find the body again at the next sync
    // The collider's transform and its ancestors when the body was found: a
    // change of parent anywhere above means finding it again.
    std::vector<const Transform*> chain;
    // Transform::poseStamp of the collider's transform when the chain was
    // last known to hold: a new parent anywhere above changes the stamp.
    std::uint64_t chainStamp = 0;

    // What the shape was built from.
    bool built = false;
    std::array<float, 4> fields{};
    Vec3 scale;
    Vec3 center;
    bool trigger = false;

    // Pose in the body's frame, for parts and triggers of a body.
    btTransform local = btTransform::getIdentity();
    // The last world pose given to the own object, for a static collider.
    Vec3 position;
    Quaternion rotation;
    // Transform::poseStamp of the collider's transform, and of the body's,
    // when `local` (or, for a static collider, `position` and `rotation`)
    // was last worked out: while both hold, working it out again would give
    // the same floats. 0: work it out at the next sync.
    std::uint64_t poseStamp = 0;
    std::uint64_t bodyPoseStamp = 0;
};

} // namespace patrol
