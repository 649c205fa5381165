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

#include <LinearMath/btTransformUtil.h>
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

// The nearest hit on one object of a sweep, leaving out the colliders the
// sphere starts in.
class SweepCollector final : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCollector(QueryTriggers triggers, const std::vector<ColliderRecord*>& skipped)
        : triggers_(triggers), skipped_(skipped)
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
    const std::vector<ColliderRecord*>& skipped_;
};

// The objects whose boxes a sweep's path passes through, each with the
// share of the way at which the swept sphere's box first meets the object's
// own box (nothing on the object can be met before that), and its place in
// the order the broadphase named them.
class SweepPath final : public btBroadphaseRayCallback {
public:
    struct Stop {
        btCollisionObject* object;
        btScalar entry;
        int order;
    };

    SweepPath(const btVector3& from, const btVector3& to, const btVector3& castMin, const btVector3& castMax,
              QueryTriggers triggers)
        : from_(from), castMin_(castMin), castMax_(castMax), triggers_(triggers)
    {
        // Set up as the broadphase's own sweep sets up its ray.
        const btVector3 path = to - from;
        const btVector3 dir = path.fuzzyZero() ? btVector3(0, 0, 0) : path.normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(path);
    }

    bool process(const btBroadphaseProxy* proxy) override
    {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!Accepts(*o, triggers_)) return true;
        // The broadphase tested a padded box; this is the object's own one,
        // widened a little against rounding.
        const btVector3 slack(kSlack, kSlack, kSlack);
        const btVector3 bounds[2] = {proxy->m_aabbMin - castMax_ - slack,
                                     proxy->m_aabbMax - castMin_ + slack};
        btScalar enter = 0;
        if (!btRayAabb2(from_, m_rayDirectionInverse, m_signs, bounds, enter, 0, m_lambda_max)) return true;
        stops.push_back({o, std::max(enter, btScalar(0)) / m_lambda_max, static_cast<int>(stops.size())});
        return true;
    }

    std::vector<Stop> stops;

private:
    static constexpr btScalar kSlack = 0.01f; // m

    btVector3 from_;
    btVector3 castMin_;
    btVector3 castMax_;
    QueryTriggers triggers_;
};

// The first thing a sphere swept from `from` to `to` meets. The objects on
// its path are tried nearest box first, and the search ends at the first
// box beyond the nearest hit so far, so far objects cost nothing once a
// near one is hit. The answer is the one a sweep trying every object in
// the broadphase's order would give: of equally near hits, the object named
// first wins.
std::optional<Found> NearestOnPath(PhysicsWorld& w, const btSphereShape& sphere, const btTransform& from,
                                   const btTransform& to, QueryTriggers triggers,
                                   const std::vector<ColliderRecord*>& skipped)
{
    btVector3 castMin, castMax;
    {
        btVector3 linear, angular;
        btTransformUtil::calculateVelocity(from, to, 1, linear, angular);
        btTransform turn = btTransform::getIdentity();
        turn.setRotation(from.getRotation());
        sphere.calculateTemporalAabb(turn, btVector3(0, 0, 0), angular, 1, castMin, castMax);
    }
    SweepPath path(from.getOrigin(), to.getOrigin(), castMin, castMax, triggers);
    w.bullet().dynamics().getBroadphase()->rayTest(from.getOrigin(), to.getOrigin(), path, castMin, castMax);
    std::stable_sort(path.stops.begin(), path.stops.end(),
                     [](const SweepPath::Stop& a, const SweepPath::Stop& b) { return a.entry < b.entry; });
    std::optional<Found> best;
    int bestOrder = 0;
    for (const SweepPath::Stop& stop : path.stops) {
        if (best && (best->fraction == 0 || stop.entry > best->fraction)) break;
        SweepCollector collect(triggers, skipped);
        // Bullet keeps only hits nearer than this: one just as near counts
        // when this object was named before the one hit.
        if (best)
            collect.m_closestHitFraction =
                stop.order < bestOrder ? std::nextafter(best->fraction, btScalar(2)) : best->fraction;
        btCollisionWorld::objectQuerySingle(&sphere, from, to, stop.object, stop.object->getCollisionShape(),
                                            stop.object->getWorldTransform(), collect, 0);
        if (!collect.best) continue;
        if (best && !(collect.best->fraction < best->fraction ||
                      (collect.best->fraction == best->fraction && stop.order < bestOrder)))
            continue;
        best = collect.best;
        bestOrder = stop.order;
    }
    return best;
}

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
    const std::vector<ColliderRecord*> skipped = Overlapping(*w, origin, radius, triggers);
    btSphereShape sphere(radius);
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
    const std::optional<Found> best = NearestOnPath(*w, sphere, from, to, triggers, skipped);
    if (!best) return false;
    hit = MakeHit(*best->collider, best->point, best->normal, best->fraction * length);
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
