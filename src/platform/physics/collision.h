#pragma once
// What OnCollisionEnter/Stay/Exit receive: the other side of a touching pair
// of solid colliders. Valid for the duration of the callback.
#include "platform/core/vec3.h"
#include "platform/physics/contact_point.h"

#include <vector>

namespace patrol {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct Collision {
    Collider* collider = nullptr;     // the other collider
    Rigidbody* rigidbody = nullptr;   // the other collider's rigid body; null for a static collider
    Transform* transform = nullptr;   // the other rigid body's transform, else the other collider's
    GameObject* gameObject = nullptr; // the object of `transform`
    // Where the pair touches after this step; empty on Exit.
    std::vector<ContactPoint> contacts;
    // The other side's velocity minus this side's, as they moved into the step (m/s).
    Vec3 relativeVelocity;
    // What the solver applied to this side to keep the pair apart this step (N·s).
    Vec3 impulse;
};

} // namespace patrol
