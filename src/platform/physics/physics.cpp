#include "platform/physics/physics.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/physics/body_record.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_record.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <optional>

namespace patrol {
namespace {

bool Finite(Vec3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The current engine's world, in line with the scene; null if nothing
// physical was ever enabled.
PhysicsWorld* SyncedWorld()
{
    Engine* e = Engine::CurrentOrNull();
    PhysicsWorld* w = e != nullptr ? e->GetSystem<PhysicsWorld>() : nullptr;
    if (w != nullptr) w->SyncTransforms();
    return w;
}

// Bullet reports trigger volumes to rays and sweeps like anything else.
bool Accepts(const btCollisionObject& o, QueryTriggers triggers)
{
    return o.getUserPointer() != nullptr && (triggers == QueryTriggers::Collide || o.hasContactResponse());
}

bool Contains(const Collider& c, Vec3 p)
{
    return c.ClosestPoint(p) == p;
}

RaycastHit MakeHit(const ColliderRecord& r, Vec3 point, Vec3 normal, float distance)
{
    RaycastHit hit;
    hit.collider = r.collider;
    hit.rigidbody = r.body != nullptr ? r.body->rigidbody : nullptr;
    hit.transform = hit.rigidbody != nullptr ? hit.rigidbody->transform() : r.collider->transform();
    hit.gameObject = hit.transform->gameObject();
    hit.point = point;
    hit.normal = normal.normalized();
    hit.distance = distance;
    return hit;
}

struct Found {
    ColliderRecord* collider;
    float fraction;
    Vec3 point;
    Vec3 normal;
};

// Nearest first; equally near ones in enrolment order.
bool Nearer(const Found& a, const Found& b)
{
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->id < b.collider->id;
}

class RayCollector final : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(Vec3 origin, QueryTriggers triggers, bool all)
        : origin_(origin), triggers_(triggers), all_(all)
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        return Accepts(*static_cast<const btCollisionObject*>(proxy->m_clientObject), triggers_);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override
    {
        // For a compound body the shape info names the part that was hit.
        const int part = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* c = BulletWorld::ColliderAt(*r.m_collisionObject, part);
        if (c == nullptr || Contains(*c->collider, origin_)) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.push_back({c, r.m_hitFraction, {}, FromBt(n)});
        if (all_) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        return r.m_hitFraction;
    }

    std::vector<Found> hits;

private:
    Vec3 origin_;
    QueryTriggers triggers_;
    bool all_;
};

class SweepCollector final : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCollector(QueryTriggers triggers, std::vector<ColliderRecord*> skipped)
        : triggers_(triggers), skipped_(std::move(skipped))
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        return Accepts(*static_cast<const btCollisionObject*>(proxy->m_clientObject), triggers_);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override
    {
        const int part = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* c = BulletWorld::ColliderAt(*r.m_hitCollisionObject, part);
        if (c == nullptr || std::find(skipped_.begin(), skipped_.end(), c) != skipped_.end())
            return m_closestHitFraction;
        if (best && !Nearer({c, r.m_hitFraction, {}, {}}, *best)) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The hit point of a sweep is reported in world space.
        best = Found{c, r.m_hitFraction, FromBt(r.m_hitPointLocal), FromBt(n)};
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }

    std::optional<Found> best;

private:
    QueryTriggers triggers_;
    std::vector<ColliderRecord*> skipped_;
};

struct Gather final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override
    {
        objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    std::vector<const btCollisionObject*> objects;
};

// The colliders within `radius` of `center`, in enrolment order.
std::vector<ColliderRecord*> Overlapping(PhysicsWorld& w, Vec3 center, float radius, QueryTriggers triggers)
{
    Gather gather;
    const Vec3 reach{radius, radius, radius};
    w.bullet().dynamics().getBroadphase()->aabbTest(ToBt(center - reach), ToBt(center + reach), gather);
    std::vector<ColliderRecord*> found;
    auto consider = [&](ColliderRecord* r) {
        if (r != nullptr && Vec3::Distance(r->collider->ClosestPoint(center), center) <= radius)
            found.push_back(r);
    };
    for (const btCollisionObject* o : gather.objects) {
        if (!Accepts(*o, triggers)) continue;
        if (const BodyRecord* body = BulletWorld::BodyAt(*o))
            for (ColliderRecord* part : body->parts) consider(part);
        else
            consider(BulletWorld::ColliderAt(*o, -1));
    }
    std::sort(found.begin(), found.end(),
              [](const ColliderRecord* a, const ColliderRecord* b) { return a->id < b->id; });
    return found;
}

} // namespace

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, QueryTriggers triggers)
{
    const Vec3 dir = direction.normalized();
    if (dir == Vec3::zero() || !(maxDistance > 0) || !Finite(origin)) return false;
    PhysicsWorld* w = SyncedWorld();
    if (w == nullptr) return false;
    const float length = std::min(maxDistance, kMaxQueryDistance);
    RayCollector collect(origin, triggers, false);
    w->bullet().dynamics().rayTest(ToBt(origin), ToBt(origin + dir * length), collect);
    if (collect.hits.empty()) return false;
    const Found* best = &collect.hits.front();
    for (const Found& f : collect.hits)
        if (Nearer(f, *best)) best = &f;
    const float distance = best->fraction * length;
    hit = MakeHit(*best->collider, origin + dir * distance, best->normal, distance);
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                            QueryTriggers triggers)
{
    const Vec3 dir = direction.normalized();
    if (dir == Vec3::zero() || !(maxDistance > 0) || !Finite(origin)) return {};
    PhysicsWorld* w = SyncedWorld();
    if (w == nullptr) return {};
    const float length = std::min(maxDistance, kMaxQueryDistance);
    RayCollector collect(origin, triggers, true);
    w->bullet().dynamics().rayTest(ToBt(origin), ToBt(origin + dir * length), collect);
    std::sort(collect.hits.begin(), collect.hits.end(), Nearer);
    std::vector<RaycastHit> hits;
    hits.reserve(collect.hits.size());
    for (const Found& f : collect.hits) {
        const float distance = f.fraction * length;
        hits.push_back(MakeHit(*f.collider, origin + dir * distance, f.normal, distance));
    }
    return hits;
}

bool Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                         QueryTriggers triggers)
{
    const Vec3 dir = direction.normalized();
    if (dir == Vec3::zero() || !(radius > 0) || !(maxDistance > 0) || !Finite(origin)) return false;
    PhysicsWorld* w = SyncedWorld();
    if (w == nullptr) return false;
    const float length = std::min(maxDistance, kMaxQueryDistance);
    SweepCollector collect(triggers, Overlapping(*w, origin, radius, triggers));
    btSphereShape sphere(radius);
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
    w->bullet().dynamics().convexSweepTest(&sphere, from, to, collect);
    if (!collect.best) return false;
    hit = MakeHit(*collect.best->collider, collect.best->point, collect.best->normal,
                  collect.best->fraction * length);
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, QueryTriggers triggers)
{
    if (!(radius > 0) || !Finite(center)) return {};
    PhysicsWorld* w = SyncedWorld();
    if (w == nullptr) return {};
    std::vector<Collider*> out;
    for (ColliderRecord* r : Overlapping(*w, center, radius, triggers)) out.push_back(r->collider);
    return out;
}

} // namespace patrol
