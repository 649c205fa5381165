/*
 * Ties a collider to the physics world: enabling enrols it, disabling makes it leave and
 * destruction makes the world forget it. A non-null `record_` stands for being known to the world,
 * and is tested before `world_` is used outside OnEnable.
 */
#include "platform/physics/collider.h"

#include "platform/core/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/physics/body_record.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider_record.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <fmt/format.h>

namespace patrol {

Collider::~Collider()
{
    if (record_ != nullptr) world_->Forget(*this);
}

void Collider::Describe(TypeBuilder<Collider>& t)
{
    t.Base<Behaviour>().Field<&Collider::isTrigger>("isTrigger").Field<&Collider::center>("center");
}

void Collider::OnEnable()
{
    world_ = &PhysicsWorld::Of(Engine::Current());
    world_->Enrol(*this);
}

void Collider::OnDisable()
{
    if (record_ != nullptr) world_->Leave(*this);
}

Rigidbody* Collider::attachedRigidbody() const
{
    if (isGround()) return nullptr;
    // The search starts at the collider's own object and climbs, so the nearest active body wins;
    // a disabled body is passed over in favour of one further up.
    for (const Transform* t = transform(); t != nullptr; t = t->parent())
        for (Component* c : t->gameObject()->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c);
                rb != nullptr && rb->alive() && rb->isActiveAndEnabled())
                return rb;
    return nullptr;
}

Bounds Collider::bounds() const
{
    const Vec3 here = transform()->position();
    if (record_ == nullptr) return {here, here};
    // The sync has to come before the record is read, so that pending transform changes are in the
    // box.
    world_->SyncTransforms();
    const ColliderRecord& r = *record_;
    // An own object in the world supplies the pose directly. A solid part of a body has none, so
    // its pose is the body's combined with the part's local offset.
    btTransform pose;
    if (r.object != nullptr && r.objectInWorld)
        pose = r.object->getWorldTransform();
    else if (r.body != nullptr)
        pose = r.body->body->getWorldTransform() * r.local;
    else
        return {here, here};
    btVector3 min, max;
    r.shape->getAabb(pose, min, max);
    return {FromBt(min), FromBt(max)};
}

Vec3 Collider::worldCenter() const
{
    return transform()->TransformPoint(center);
}

float Collider::SafeSize(float value, const char* field) const
{
    // NaN already fails the first test, but infinity passes it and needs the second.
    if (value > 0 && std::isfinite(value)) return value;
    Log::Write(fmt::format("{} on '{}': {} {} is not a positive size; using {}", type().name,
                           gameObject()->path(), field, value, kSafeSize));
    return kSafeSize;
}

} // namespace patrol
