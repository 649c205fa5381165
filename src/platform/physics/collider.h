#pragma once
// Base of every collision shape on an object. A collider with a Rigidbody on
// its object or an ancestor moves with that body (colliders of one body form
// one compound shape); without one it is static. Its size follows the
// object's lossy scale. A trigger collider does not push anything: it reports
// OnTriggerEnter/Stay/Exit instead of collisions. While enabled it takes part
// in the engine's physics world; disabling it (or deactivating or destroying
// its object) ends its contacts at once, with the Exit callbacks of both sides
// delivered inside that call.
#include "platform/core/behaviour.h"
#include "platform/core/vec3.h"
#include "platform/physics/bounds.h"

#include <array>
#include <cstdint>

class btCollisionShape;

namespace patrol {

class PhysicsWorld;
class Rigidbody;
struct ColliderRecord;

class Collider : public Behaviour {
public:
    bool isTrigger = false;
    Vec3 center; // shape origin in the object's local space

    ~Collider() override;

    // The enabled rigid body this collider moves with, or null when static.
    Rigidbody* attachedRigidbody() const;
    // World bounding box of the shape as it stands in the physics world; an
    // empty box at the object's position while the collider is not enabled.
    Bounds bounds() const;
    // The point of the shape closest to `worldPoint` (the point itself when it
    // lies inside).
    virtual Vec3 ClosestPoint(Vec3 worldPoint) const = 0;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Collider>& t);

protected:
    // The values the shape is built from, besides center, scale and isTrigger:
    // a change rebuilds the shape.
    using ShapeFields = std::array<float, 4>;
    // The smallest size a shape is built with (m): what bad sizes become.
    static constexpr float kSafeSize = 0.01f;

    Collider() = default;
    // The shape's origin in world space (center applied).
    Vec3 worldCenter() const;
    // A size field for the shape: non-positive or non-finite values are
    // logged with the object's path and replaced by a small positive size.
    float SafeSize(float value, const char* field) const;

private:
    friend class PhysicsWorld;

    virtual ShapeFields shapeFields() const = 0;
    // A new Bullet shape for the given lossy scale; the caller owns it.
    virtual btCollisionShape* MakeShape(Vec3 scale) const = 0;
    // The level's ground plane: always static and always horizontal.
    virtual bool isGround() const { return false; }

    PhysicsWorld* world_ = nullptr;
    ColliderRecord* record_ = nullptr;
    std::uint32_t id_ = 0; // the world's enrolment order, kept for the collider's life
};

} // namespace patrol
