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
    bool needsAttach = true;    // find the body again at the next sync
    // The collider's transform and its ancestors when the body was found: a
    // change of parent anywhere above means finding it again.
    std::vector<const Transform*> chain;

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
};

} // namespace patrol
