#include "platform/physics/physics_world.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/body_record.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_record.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/joint_table.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/transform_watch_list.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <fmt/format.h>
#include <vector>

namespace patrol {
namespace {

template <class T> bool EraseFrom(std::vector<T*>& list, const T* item)
{
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

template <class T> std::unique_ptr<T> TakeFrom(std::vector<std::unique_ptr<T>>& list, const T* item)
{
    auto it = std::find_if(list.begin(), list.end(),
                           [item](const std::unique_ptr<T>& p) { return p.get() == item; });
    std::unique_ptr<T> owned = std::move(*it);
    list.erase(it);
    return owned;
}

Vec3 Abs(Vec3 v)
{
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

bool IsIdentity(const btTransform& t)
{
    return t == btTransform::getIdentity();
}

// Bullet keeps (1 - damping)^dt of the velocity per step; a drag keeps
// 1 - drag·dt of it, so convert for the step in use.
float BulletDamping(float drag, float dt)
{
    if (!(drag > 0) || !(dt > 0)) return 0;
    const float keep = 1 - drag * dt;
    return keep <= 0 ? 1.0f : 1.0f - std::pow(keep, 1.0f / dt);
}

} // namespace

struct PhysicsWorld::Impl {
    explicit Impl(Engine& e) : engine(e), contacts(e), joints(e, bullet) {}
    ~Impl();

    void Sync();
    // Its shape's fields (or its being built at all) differ from what was built.
    bool FieldsChanged(const ColliderRecord& r) const;
    // Those, or whether it is a trigger: the sync must look at it.
    bool ShapeChanged(const ColliderRecord& r) const;
    void SyncCollider(ColliderRecord& r);
    BodyRecord* FindBody(const Collider& c) const;
    void RecordChain(ColliderRecord& r);
    bool ChainHolds(const ColliderRecord& r) const;
    void Place(ColliderRecord& r, BodyRecord* body);
    void Unplace(ColliderRecord& r);
    void SyncStatic(ColliderRecord& r);
    btTransform StaticPose(const ColliderRecord& r) const;
    btTransform LocalPose(const ColliderRecord& r, const BodyRecord& b) const;
    void TakeLocalPose(ColliderRecord& r, const BodyRecord& b);
    bool RefreshLocalPose(ColliderRecord& r, const BodyRecord& b);

    void FindCarrier(BodyRecord& b) const;
    void UpdateBody(BodyRecord& b);
    void BuildShape(BodyRecord& b);
    void Configure(BodyRecord& b, const BodySettings& want);
    void UpdateParts(BodyRecord& b);
    void SyncBodyPose(BodyRecord& b);
    void SyncBodyTriggers(BodyRecord& b);
    void RemoveBody(BodyRecord& b);

    void ApplyMoves();
    void BeforeStep();
    void WriteBack();

    Engine& engine;
    BulletWorld bullet;
    ContactTracker contacts;
    // In enrolment order, which is the order things enter Bullet: runs repeat exactly.
    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    JointTable joints; // after the bodies: its constraints go first
    TransformWatchList watches;
    std::uint32_t lastColliderId = 0;
    bool bodiesChanged = false; // a body came or went: colliders look for theirs again
    float dt = 0.02f;           // s, the step the drags are converted for
};

PhysicsWorld::Impl::~Impl()
{
    // Out of Bullet before the records and their objects go.
    for (auto& b : bodies) {
        if (b->inWorld) bullet.dynamics().removeRigidBody(b->body.get());
        b->rigidbody->record_ = nullptr;
    }
    for (auto& r : colliders) {
        if (r->objectInWorld) bullet.dynamics().removeCollisionObject(r->object.get());
        r->collider->record_ = nullptr;
    }
}

// ---------------------------------------------------------------- the step

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine))
{
    impl_->dt = engine.clock().fixedDeltaTime;
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(Engine& engine)
{
    if (auto* w = engine.GetSystem<PhysicsWorld>()) return *w;
    return engine.AddSystem(std::make_unique<PhysicsWorld>(engine));
}

BulletWorld& PhysicsWorld::bullet()
{
    return impl_->bullet;
}

void PhysicsWorld::FixedStep(float dt)
{
    Impl& w = *impl_;
    w.dt = dt;
    w.ApplyMoves();
    w.Sync();
    w.BeforeStep();
    // One step of exactly dt: no substeps, no interpolation.
    w.bullet.dynamics().stepSimulation(dt, 0);
    w.WriteBack();
    w.joints.CheckBreaks();
    w.contacts.Collect(w.bullet.dispatcher());
    w.contacts.Dispatch();
    w.joints.DeliverBreaks();
}

void PhysicsWorld::SyncTransforms()
{
    impl_->Sync();
}

void PhysicsWorld::Impl::ApplyMoves()
{
    for (auto& b : bodies) {
        Rigidbody& rb = *b->rigidbody;
        if (rb.pendingPosition_) rb.transform()->SetPosition(*rb.pendingPosition_);
        if (rb.pendingRotation_) rb.transform()->SetRotation(*rb.pendingRotation_);
        rb.pendingPosition_.reset();
        rb.pendingRotation_.reset();
    }
}

void PhysicsWorld::Impl::BeforeStep()
{
    for (auto& b : bodies) b->stepVelocity = FromBt(b->body->getLinearVelocity());
    joints.BeforeStep();
}

void PhysicsWorld::Impl::WriteBack()
{
    for (auto& b : bodies) {
        if (!b->inWorld || b->applied.kinematic) continue;
        // Bullet moved it, maybe by less than its transform shows: the
        // triggers that follow it catch up at the next sync.
        b->moved = true;
        const btTransform& pose = b->body->getWorldTransform();
        const Vec3 p = FromBt(pose.getOrigin());
        const Quaternion q = FromBt(pose.getRotation());
        // Compared rather than asking whether the body is awake: one that fell
        // asleep during this step still moved in it.
        if (p == b->position && SameRotation(q, b->rotation)) continue;
        Transform& t = *b->rigidbody->transform();
        t.SetPosition(p);
        t.SetRotation(q);
        b->position = t.position();
        b->rotation = t.rotation();
    }
}

// ---------------------------------------------------------------- enrolment

void PhysicsWorld::Enrol(Collider& c)
{
    auto r = std::make_unique<ColliderRecord>();
    r->collider = &c;
    if (c.id_ == 0) c.id_ = ++impl_->lastColliderId;
    r->id = c.id_;
    c.record_ = r.get();
    impl_->watches.Watch(*r, *c.transform());
    impl_->colliders.push_back(std::move(r));
}

void PhysicsWorld::Leave(Collider& c)
{
    ColliderRecord* r = c.record_;
    const auto ended = impl_->contacts.End(*r);
    impl_->Unplace(*r);
    impl_->watches.Unwatch(*r, *c.transform());
    c.record_ = nullptr;
    TakeFrom(impl_->colliders, r);
    // Last: the Exit callbacks may do anything, and this collider is gone by now.
    impl_->contacts.DeliverExits(ended);
}

void PhysicsWorld::Forget(Collider& c)
{
    ColliderRecord* r = c.record_;
    impl_->contacts.End(*r); // the Exits are dropped: no callbacks
    impl_->Unplace(*r);
    impl_->watches.Unwatch(*r, *c.transform());
    c.record_ = nullptr;
    TakeFrom(impl_->colliders, r);
}

void PhysicsWorld::Enrol(Rigidbody& rb)
{
    auto b = std::make_unique<BodyRecord>();
    b->rigidbody = &rb;
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &impl_->bullet.emptyShape(),
                                                  btVector3(1, 1, 1));
    b->body = std::make_unique<btRigidBody>(info);
    BulletWorld::Tag(*b->body, *b);
    // Rest only when nearly still, not at Bullet's brisk default.
    b->body->setSleepingThresholds(0.05f, 0.05f);
    const Transform& t = *rb.transform();
    b->position = t.position();
    b->rotation = t.rotation();
    b->body->setWorldTransform(ToBt(b->position, b->rotation));
    b->body->setInterpolationWorldTransform(b->body->getWorldTransform());
    rb.record_ = b.get();
    impl_->watches.Watch(*b, *rb.transform());
    impl_->bodies.push_back(std::move(b));
    impl_->bodiesChanged = true;
}

void PhysicsWorld::Leave(Rigidbody& rb)
{
    BodyRecord* b = rb.record_;
    impl_->RemoveBody(*b);
    impl_->watches.Unwatch(*b, *rb.transform());
    rb.record_ = nullptr;
    TakeFrom(impl_->bodies, b);
    impl_->bodiesChanged = true;
}

void PhysicsWorld::Refresh(Rigidbody& rb)
{
    impl_->UpdateBody(*rb.record_);
}

void PhysicsWorld::Enrol(Joint& j)
{
    impl_->joints.Enrol(j);
}

void PhysicsWorld::Leave(Joint& j)
{
    impl_->joints.Leave(j);
}

// ---------------------------------------------------------------- sync

// In enrolment order, skipping only the records with nothing to catch up
// with (nothing moved them and their fields stand as built), so Bullet sees
// the same changes in the same order as if every record were gone through.
void PhysicsWorld::Impl::Sync()
{
    const bool bodiesCame = bodiesChanged;
    if (bodiesChanged) {
        for (auto& r : colliders) r->needsAttach = true;
        bodiesChanged = false;
    }
    for (auto& r : colliders) {
        if (!r->moved && !r->needsAttach && !ShapeChanged(*r)) continue;
        r->moved = true; // a static one's pose is looked at below
        SyncCollider(*r);
        if (r->body != nullptr) r->body->moved = true;
    }
    for (auto& b : bodies) {
        if (b->moved || bodiesCame) FindCarrier(*b);
        if (b->moved) UpdateParts(*b);
        UpdateBody(*b);
        if (b->moved) {
            SyncBodyPose(*b);
            SyncBodyTriggers(*b);
            b->moved = false;
        }
    }
    for (auto& r : colliders) {
        if (!r->moved) continue;
        if (r->objectInWorld && r->body == nullptr) SyncStatic(*r);
        r->moved = false;
    }
    joints.Sync();
}

bool PhysicsWorld::Impl::FieldsChanged(const ColliderRecord& r) const
{
    const Collider& c = *r.collider;
    return !r.built || r.fields != c.shapeFields() || !(r.center == c.center);
}

bool PhysicsWorld::Impl::ShapeChanged(const ColliderRecord& r) const
{
    return FieldsChanged(r) || r.trigger != r.collider->isTrigger;
}

void PhysicsWorld::Impl::SyncCollider(ColliderRecord& r)
{
    const Collider& c = *r.collider;
    const std::uint64_t stamp = c.transform()->poseStamp();
    if (!r.needsAttach && stamp != r.chainStamp && !ChainHolds(r)) r.needsAttach = true;
    r.chainStamp = stamp;
    BodyRecord* body = r.body;
    if (r.needsAttach) {
        body = FindBody(c);
        RecordChain(r);
        r.needsAttach = false;
    }
    const Vec3 scale = Abs(c.transform()->lossyScale());
    const bool reshape = FieldsChanged(r) || !(r.scale == scale);
    const bool placed = r.objectInWorld || (r.body != nullptr && !r.trigger);
    if (placed && body == r.body && !reshape && r.trigger == c.isTrigger) return;
    Unplace(r);
    if (reshape) {
        r.shape.reset(c.MakeShape(scale));
        r.fields = c.shapeFields();
        r.scale = scale;
        r.center = c.center;
        r.built = true;
    }
    r.trigger = c.isTrigger;
    Place(r, body);
}

BodyRecord* PhysicsWorld::Impl::FindBody(const Collider& c) const
{
    const Rigidbody* rb = c.attachedRigidbody();
    return rb != nullptr ? rb->record_ : nullptr;
}

void PhysicsWorld::Impl::RecordChain(ColliderRecord& r)
{
    r.chain.clear();
    for (const Transform* t = r.collider->transform(); t != nullptr; t = t->parent()) r.chain.push_back(t);
}

bool PhysicsWorld::Impl::ChainHolds(const ColliderRecord& r) const
{
    const Transform* t = r.collider->transform();
    for (const Transform* expected : r.chain) {
        if (t != expected) return false;
        t = t->parent();
    }
    return t == nullptr;
}

void PhysicsWorld::Impl::Place(ColliderRecord& r, BodyRecord* body)
{
    r.body = body;
    if (body != nullptr && !r.trigger) {
        body->parts.push_back(&r);
        body->layoutDirty = true;
        return;
    }
    if (r.object == nullptr) {
        r.object = std::make_unique<btCollisionObject>();
        BulletWorld::Tag(*r.object, r);
    }
    btCollisionObject& o = *r.object;
    o.setCollisionShape(r.shape.get());
    int group;
    if (body != nullptr) {
        // A trigger of a body is a separate object that follows the body.
        body->triggers.push_back(&r);
        TakeLocalPose(r, *body);
        o.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                            btCollisionObject::CF_NO_CONTACT_RESPONSE);
        o.setWorldTransform(body->body->getWorldTransform() * r.local);
        group = BulletWorld::kBodyTrigger;
    } else {
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o.setCollisionFlags(flags);
        o.setWorldTransform(StaticPose(r));
        r.position = FromBt(o.getWorldTransform().getOrigin());
        r.rotation = FromBt(o.getWorldTransform().getRotation());
        r.poseStamp = 0; // the next sync compares with the pose as Bullet holds it
        group = r.trigger ? BulletWorld::kStaticTrigger : BulletWorld::kStaticSolid;
    }
    bullet.dynamics().addCollisionObject(&o, group, BulletWorld::MaskOf(group));
    // Triggers of bodies are always measured; static objects only when a
    // moving object comes near, which is what keeps resting pairs cheap.
    o.forceActivationState(body != nullptr ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    r.objectInWorld = true;
}

void PhysicsWorld::Impl::Unplace(ColliderRecord& r)
{
    if (r.objectInWorld) {
        bullet.dynamics().removeCollisionObject(r.object.get());
        r.objectInWorld = false;
    }
    BodyRecord* b = r.body;
    if (b == nullptr) return;
    r.body = nullptr;
    EraseFrom(b->triggers, &r);
    // The body's shape refers to this part's shape: rebuild it at once.
    if (EraseFrom(b->parts, &r)) {
        b->layoutDirty = true;
        UpdateBody(*b);
    }
}

btTransform PhysicsWorld::Impl::StaticPose(const ColliderRecord& r) const
{
    const Collider& c = *r.collider;
    const Transform& t = *c.transform();
    const Vec3 origin = t.TransformPoint(c.center);
    return ToBt(origin, c.isGround() ? Quaternion::identity() : t.rotation());
}

void PhysicsWorld::Impl::SyncStatic(ColliderRecord& r)
{
    const Collider& c = *r.collider;
    const Transform& t = *c.transform();
    // A new centre re-places the collider, which starts the stamp afresh.
    const std::uint64_t stamp = t.poseStamp();
    if (stamp == r.poseStamp) return;
    r.poseStamp = stamp;
    const Vec3 p = t.TransformPoint(c.center);
    const Quaternion q = c.isGround() ? Quaternion::identity() : t.rotation();
    if (p == r.position && SameRotation(q, r.rotation)) return;
    r.position = p;
    r.rotation = q;
    r.object->setWorldTransform(ToBt(p, q));
    bullet.dynamics().updateSingleAabb(r.object.get());
}

btTransform PhysicsWorld::Impl::LocalPose(const ColliderRecord& r, const BodyRecord& b) const
{
    const Collider& c = *r.collider;
    const Transform& bt = *b.rigidbody->transform();
    // The body's frame has no scale, so the centre offset carries it.
    if (c.gameObject() == b.rigidbody->gameObject())
        return btTransform(btQuaternion::getIdentity(), ToBt(Vec3::Scale(c.center, bt.lossyScale())));
    const Quaternion toBody = Quaternion::Inverse(bt.rotation());
    const Transform& ct = *c.transform();
    return ToBt(toBody * (ct.TransformPoint(c.center) - bt.position()), toBody * ct.rotation());
}

void PhysicsWorld::Impl::TakeLocalPose(ColliderRecord& r, const BodyRecord& b)
{
    r.local = LocalPose(r, b);
    r.poseStamp = r.collider->transform()->poseStamp();
    r.bodyPoseStamp = b.rigidbody->transform()->poseStamp();
}

// Works the pose in the body's frame out again when either transform changed
// since (a new centre re-places the collider, which takes it afresh); true
// when it came out different.
bool PhysicsWorld::Impl::RefreshLocalPose(ColliderRecord& r, const BodyRecord& b)
{
    const std::uint64_t own = r.collider->transform()->poseStamp();
    const std::uint64_t body = b.rigidbody->transform()->poseStamp();
    if (own == r.poseStamp && body == r.bodyPoseStamp) return false;
    r.poseStamp = own;
    r.bodyPoseStamp = body;
    const btTransform local = LocalPose(r, b);
    if (local == r.local) return false;
    r.local = local;
    return true;
}

// ---------------------------------------------------------------- bodies

// Looked at again whenever the body moved (a new parent anywhere above moves
// it) or bodies came or went.
void PhysicsWorld::Impl::FindCarrier(BodyRecord& b) const
{
    b.carrier = nullptr;
    const Rigidbody& rb = *b.rigidbody;
    if (!rb.isKinematic) return;
    for (const Transform* t = rb.transform()->parent(); t != nullptr; t = t->parent())
        for (Component* c : t->gameObject()->components())
            if (auto* above = dynamic_cast<Rigidbody*>(c); above != nullptr && above->isActiveAndEnabled()) {
                if (!above->isKinematic) b.carrier = above;
                return;
            }
}

void PhysicsWorld::Impl::UpdateBody(BodyRecord& b)
{
    Rigidbody& rb = *b.rigidbody;
    if (!rb.isKinematic && !(rb.mass > 0 && std::isfinite(rb.mass))) {
        Log::Write(fmt::format("Rigidbody on '{}': mass {} is not positive; using 1", rb.gameObject()->path(),
                               rb.mass));
        rb.mass = 1;
    }
    const BodySettings want{rb.mass,
                            rb.isKinematic,
                            rb.useGravity,
                            rb.freezeRotation,
                            rb.drag,
                            rb.angularDrag,
                            dt,
                            rb.isKinematic && b.carrier != nullptr};
    if (!b.layoutDirty && b.inWorld && want == b.applied) return;
    const bool kinematicChanged = want.kinematic != b.applied.kinematic;
    // Bullet files an object's kind and filter when it is added: a new shape,
    // a switch between kinematic and dynamic or a carrier found or lost means
    // out and in again.
    const bool readd = b.layoutDirty || !b.inWorld || kinematicChanged || want.carried != b.applied.carried;
    if (readd && b.inWorld) {
        bullet.dynamics().removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    if (b.layoutDirty) BuildShape(b);
    Configure(b, want);
    if (readd) {
        const int group = want.carried     ? BulletWorld::kCarriedSolid
                          : want.kinematic ? BulletWorld::kKinematicSolid
                                           : BulletWorld::kDynamicSolid;
        // Without solid parts the body still falls, but touches nothing.
        const int mask = b.parts.empty() ? 0 : BulletWorld::MaskOf(group);
        bullet.dynamics().addRigidBody(b.body.get(), group, mask);
        if (want.kinematic) {
            b.body->forceActivationState(DISABLE_DEACTIVATION);
        } else {
            b.body->forceActivationState(ACTIVE_TAG);
            b.body->activate(true);
        }
        b.inWorld = true;
    }
    b.applied = want;
}

void PhysicsWorld::Impl::BuildShape(BodyRecord& b)
{
    for (ColliderRecord* p : b.parts) TakeLocalPose(*p, b);
    btCollisionShape* shape = &bullet.emptyShape();
    b.compound.reset();
    if (b.parts.size() == 1 && IsIdentity(b.parts.front()->local)) {
        shape = b.parts.front()->shape.get();
    } else if (!b.parts.empty()) {
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.parts.size()));
        for (ColliderRecord* p : b.parts) b.compound->addChildShape(p->local, p->shape.get());
        shape = b.compound.get();
    }
    b.body->setCollisionShape(shape);
    b.layoutDirty = false;
}

void PhysicsWorld::Impl::Configure(BodyRecord& b, const BodySettings& want)
{
    btRigidBody& body = *b.body;
    const bool kinematicChanged = want.kinematic != b.applied.kinematic;
    const int flags = body.getCollisionFlags() &
                      ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (want.kinematic) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0, btVector3(0, 0, 0));
    } else {
        body.setCollisionFlags(flags);
        btVector3 inertia(1, 1, 1);
        if (!b.parts.empty()) body.getCollisionShape()->calculateLocalInertia(want.mass, inertia);
        body.setMassProps(want.mass, inertia);
    }
    body.updateInertiaTensor();
    if (kinematicChanged) {
        // Neither kind inherits the other's motion; a kinematic body's speed
        // is measured from its moves starting now.
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.setInterpolationWorldTransform(body.getWorldTransform());
    }
    if (want.gravity && !want.kinematic) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(bullet.dynamics().getGravity());
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    body.setDamping(BulletDamping(want.drag, want.dt), BulletDamping(want.angularDrag, want.dt));
    const btScalar turn = want.freezeRotation ? 0 : 1;
    body.setAngularFactor(btVector3(turn, turn, turn));
    if (want.freezeRotation) body.setAngularVelocity(btVector3(0, 0, 0));
}

void PhysicsWorld::Impl::UpdateParts(BodyRecord& b)
{
    if (b.layoutDirty) return;
    const GameObject* own = b.rigidbody->gameObject();
    for (std::size_t i = 0; i < b.parts.size(); ++i) {
        ColliderRecord& p = *b.parts[i];
        if (p.collider->gameObject() == own) continue; // moves only with a new centre or scale: a new shape
        if (!RefreshLocalPose(p, b)) continue;
        if (b.compound == nullptr) {
            b.layoutDirty = true;
            return;
        }
        b.compound->updateChildTransform(static_cast<int>(i), p.local, true);
        if (b.inWorld) bullet.dynamics().updateSingleAabb(b.body.get());
    }
}

void PhysicsWorld::Impl::SyncBodyPose(BodyRecord& b)
{
    const Transform& t = *b.rigidbody->transform();
    const Vec3 p = t.position();
    const Quaternion q = t.rotation();
    if (p == b.position && SameRotation(q, b.rotation)) return;
    // Moved by code (or a kinematic body's move): the body goes there.
    b.position = p;
    b.rotation = q;
    btRigidBody& body = *b.body;
    body.setWorldTransform(ToBt(p, q));
    if (!b.applied.kinematic) {
        body.setInterpolationWorldTransform(body.getWorldTransform());
        body.activate(true);
    }
    if (b.inWorld) bullet.dynamics().updateSingleAabb(&body);
}

void PhysicsWorld::Impl::SyncBodyTriggers(BodyRecord& b)
{
    for (ColliderRecord* r : b.triggers) {
        RefreshLocalPose(*r, b);
        const btTransform pose = b.body->getWorldTransform() * r->local;
        if (pose == r->object->getWorldTransform()) continue;
        r->object->setWorldTransform(pose);
        bullet.dynamics().updateSingleAabb(r->object.get());
    }
}

void PhysicsWorld::Impl::RemoveBody(BodyRecord& b)
{
    joints.Release(b);
    if (b.inWorld) bullet.dynamics().removeRigidBody(b.body.get());
    b.inWorld = false;
    // Its colliders become static (or find another body) at the next sync.
    for (ColliderRecord* p : b.parts) p->body = nullptr;
    for (ColliderRecord* r : b.triggers) {
        bullet.dynamics().removeCollisionObject(r->object.get());
        r->objectInWorld = false;
        r->body = nullptr;
    }
    b.parts.clear();
    b.triggers.clear();
}

} // namespace patrol
