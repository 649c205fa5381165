#pragma once
// The Bullet objects behind one physics world, and the collision filtering
// the engine's rules need (inside this folder only).
//
// Every Bullet object carries an explicit group and mask (Bullet's defaults
// file kinematic bodies with static ones, which would hide kinematic movers
// from static triggers):
//   static solid    pairs with dynamic solids and triggers of bodies
//   static trigger  pairs with dynamic and kinematic solids and triggers of bodies
//   dynamic solid   pairs with everything
//   kinematic solid pairs with static triggers, dynamic solids and triggers of bodies
//   carried solid   pairs with static solids and triggers, dynamic solids and triggers of bodies
//   body trigger    pairs with everything
// so two static colliders never pair, and neither do two kinematic solids.
// Parts and triggers of one body never pair with each other. A carried solid
// (a kinematic body carried by a dynamic one) is never pushed and pushes
// nothing: its pairs are measured and reported, but the solver leaves them
// out, so what it meets stops its carrier rather than being shoved aside.
#include <btBulletDynamicsCommon.h>
#include <memory>

namespace patrol {

struct BodyRecord;
struct ColliderRecord;

class BulletWorld {
public:
    enum Group : int {
        kStaticSolid = 1 << 6,
        kStaticTrigger = 1 << 7,
        kDynamicSolid = 1 << 8,
        kKinematicSolid = 1 << 9,
        kBodyTrigger = 1 << 10,
        kCarriedSolid = 1 << 11,
    };
    static int MaskOf(int group);

    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }
    btCollisionDispatcher& dispatcher() { return *dispatcher_; }
    // The shape of a body without solid parts.
    btCollisionShape& emptyShape() { return emptyShape_; }

    static void Tag(btCollisionObject& o, ColliderRecord& r);
    static void Tag(btCollisionObject& o, BodyRecord& r);
    // The collider behind a Bullet object; `childIndex` picks the part of a
    // compound body (as contacts and query hits report it). Null if none.
    static ColliderRecord* ColliderAt(const btCollisionObject& o, int childIndex);
    // The body a Bullet object stands for, or null for a collider's own object.
    static const BodyRecord* BodyAt(const btCollisionObject& o);
    // The record that owns a Bullet object: the body for its parts and triggers.
    static const void* OwnerOf(const btCollisionObject& o);

private:
    struct Dispatcher : btCollisionDispatcher {
        using btCollisionDispatcher::btCollisionDispatcher;
        bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override;
    };
    struct PairFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<Dispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    PairFilter filter_;
    btEmptyShape emptyShape_;
};

} // namespace patrol
