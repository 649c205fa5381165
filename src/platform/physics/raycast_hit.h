#pragma once
// The result of a ray or sphere cast.
#include "platform/core/vec3.h"

namespace patrol {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;   // the collider's rigid body; null for a static collider
    Transform* transform = nullptr;   // the rigid body's transform, else the collider's
    GameObject* gameObject = nullptr; // the object of `transform`
    Vec3 point;                       // world position of the hit on the collider's surface
    Vec3 normal;                      // unit surface normal there, facing the caster
    float distance = 0;               // m the ray (or the sphere's centre) travelled to the hit
};

} // namespace patrol
