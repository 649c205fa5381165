/*
 * Sets up a Bullet dynamics world and settles which objects may pair, which pairs are pushed
 * apart, and which record an object stands for. Tag stores a record's address and kind on an
 * object, and the lookups read them back. An object must be tagged before it enters the world,
 * because the pair filter compares the owners of both sides. Bullet asks that filter when bounds
 * overlap, and later asks the dispatcher whether the contacts go to the solver.
 */
#include "platform/physics/bullet_world.h"

#include "platform/physics/body_record.h"
#include "platform/physics/collider_record.h"
#include "platform/physics/physics.h"

namespace patrol {
namespace {

// What a Bullet object's user pointer points at.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

bool Carried(const btCollisionObject& o)
{
    // An object that is not in the world has no proxy and counts as not carried.
    const btBroadphaseProxy* proxy = o.getBroadphaseHandle();
    return proxy != nullptr && proxy->m_collisionFilterGroup == BulletWorld::kCarriedSolid;
}

} // namespace

// PairFilter wants both sides to accept each other, so keep the table symmetric: kStaticSolid
// leaves out kKinematicSolid, and kKinematicSolid leaves out kStaticSolid.
int BulletWorld::MaskOf(int group)
{
    constexpr int all =
        kStaticSolid | kStaticTrigger | kDynamicSolid | kKinematicSolid | kBodyTrigger | kCarriedSolid;
    switch (group) {
    case kStaticSolid:
        return kDynamicSolid | kBodyTrigger | kCarriedSolid;
    case kStaticTrigger:
        return kDynamicSolid | kKinematicSolid | kBodyTrigger | kCarriedSolid;
    case kKinematicSolid:
        return kStaticTrigger | kDynamicSolid | kBodyTrigger;
    case kCarriedSolid:
        return kStaticSolid | kStaticTrigger | kDynamicSolid | kBodyTrigger;
    default:
        return all;
    }
}

BulletWorld::BulletWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<Dispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          config_.get()))
{
    dynamics_->setGravity(btVector3(0, -Physics::kGravity, 0));
    // The callback replaces Bullet's own group and mask test, so PairFilter has to make that test
    // itself.
    dynamics_->getPairCache()->setOverlapFilterCallback(&filter_);
    // Static objects only get new bounds when the sync moves them.
    dynamics_->setForceUpdateAllAabbs(false);
}

// Members are destroyed in reverse order of declaration, so the dynamics world goes before the
// solver, broadphase and dispatcher it points to.
BulletWorld::~BulletWorld() = default;

void BulletWorld::Tag(btCollisionObject& o, ColliderRecord& r)
{
    o.setUserPointer(&r);
    o.setUserIndex(kColliderObject);
}

void BulletWorld::Tag(btCollisionObject& o, BodyRecord& r)
{
    o.setUserPointer(&r);
    o.setUserIndex(kBodyObject);
}

ColliderRecord* BulletWorld::ColliderAt(const btCollisionObject& o, int childIndex)
{
    if (o.getUserIndex() == kColliderObject) return static_cast<ColliderRecord*>(o.getUserPointer());
    const BodyRecord* body = BodyAt(o);
    if (body == nullptr) return nullptr;
    // Without a compound the first part stands for the whole body, and childIndex is ignored.
    if (body->compound == nullptr) return body->parts.empty() ? nullptr : body->parts.front();
    if (childIndex < 0 || childIndex >= static_cast<int>(body->parts.size())) return nullptr;
    return body->parts[static_cast<std::size_t>(childIndex)];
}

const BodyRecord* BulletWorld::BodyAt(const btCollisionObject& o)
{
    return o.getUserIndex() == kBodyObject ? static_cast<const BodyRecord*>(o.getUserPointer()) : nullptr;
}

const void* BulletWorld::OwnerOf(const btCollisionObject& o)
{
    if (o.getUserIndex() == kColliderObject) {
        const auto* r = static_cast<const ColliderRecord*>(o.getUserPointer());
        return r->body != nullptr ? static_cast<const void*>(r->body) : r;
    }
    return o.getUserPointer();
}

bool BulletWorld::Dispatcher::needsResponse(const btCollisionObject* a, const btCollisionObject* b)
{
    return !Carried(*a) && !Carried(*b) && btCollisionDispatcher::needsResponse(a, b);
}

bool BulletWorld::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const
{
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
        (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0)
        return false;
    const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
    // A body's trigger yields the body's record, the same address its main object yields, so the
    // two are refused.
    return OwnerOf(*oa) != OwnerOf(*ob);
}

} // namespace patrol
