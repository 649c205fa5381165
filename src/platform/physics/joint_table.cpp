/*
 * Keeps one record per enrolled joint and matches its Bullet constraint to the scene. Sync builds
 * and rebuilds constraints, BeforeStep clears the force readings that the step then fills, and
 * CheckBreaks takes down overloaded joints and queues them. DeliverBreaks runs the callbacks
 * later, so none of them runs while CheckBreaks is walking joints_.
 */
#include "platform/physics/joint_table.h"

#include "platform/core/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/body_record.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/joint.h"
#include "platform/physics/joint_record.h"
#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <fmt/format.h>

namespace patrol {

JointTable::JointTable(Engine& engine, BulletWorld& bullet) : engine_(engine), bullet_(bullet) {}

JointTable::~JointTable()
{
    for (auto& j : joints_) {
        Unbuild(*j);
        // A joint may outlive the table; with a null record its destructor won't call Leave.
        j->joint->record_ = nullptr;
    }
}

void JointTable::Enrol(Joint& j)
{
    auto r = std::make_unique<JointRecord>();
    r->joint = &j;
    j.record_ = r.get();
    joints_.push_back(std::move(r));
}

void JointTable::Leave(Joint& j)
{
    // Needs the record, so it comes before the erase that frees it.
    Unbuild(*j.record_);
    auto it =
        std::find_if(joints_.begin(), joints_.end(), [&](const auto& r) { return r.get() == j.record_; });
    joints_.erase(it);
    j.record_ = nullptr;
}

// Sync compares record pointers and settings, so it would not notice a body that left the world
// but kept its record.
void JointTable::Release(const BodyRecord& b)
{
    for (auto& j : joints_)
        if (j->self == &b || j->other == &b) Unbuild(*j);
}

void JointTable::Sync()
{
    for (auto& jr : joints_) {
        JointRecord& j = *jr;
        if (j.broken) continue;
        const Joint& joint = *j.joint;
        const Rigidbody* own = joint.GetComponent<Rigidbody>();
        if (own == nullptr && !j.warned) {
            Log::Write(fmt::format("{} on '{}' needs a Rigidbody on its object", joint.type().name,
                                   joint.gameObject()->path()));
            j.warned = true;
        }
        BodyRecord* self = own != nullptr ? own->record_ : nullptr;
        const Rigidbody* connected = joint.connectedBody.get();
        BodyRecord* other = connected != nullptr ? connected->record_ : nullptr;
        // No connected body means the world, which is always ready; a named body must be in the
        // world first. A joint from a body to itself is never built.
        const bool ready = self != nullptr && self->inWorld &&
                           (connected == nullptr || (other != nullptr && other->inWorld)) && self != other;
        // Comparing other alone is not enough: when connectedBody goes from null to a body without
        // a record, other stays null, yet the joint must let go of the world and wait.
        if (j.constraint != nullptr && (j.self != self || j.other != other || j.connected != connected ||
                                        j.fields != joint.frameFields()))
            Unbuild(j);
        if (j.constraint == nullptr && ready) Build(j, *self, other, connected);
    }
}

void JointTable::Build(JointRecord& j, BodyRecord& self, BodyRecord* other, const Rigidbody* connected)
{
    btRigidBody& a = *self.body;
    btRigidBody& b = other != nullptr ? *other->body : btTypedConstraint::getFixedBody();
    j.constraint.reset(j.joint->MakeConstraint(a, b));
    j.constraint->setJointFeedback(&j.feedback);
    j.constraint->enableFeedback(true);
    // Joined bodies do not collide with each other. Bullet's world anchor is
    // shared by every world: leave it untouched.
    bullet_.dynamics().addConstraint(j.constraint.get(), other != nullptr);
    j.self = &self;
    j.other = other;
    j.connected = connected;
    j.fields = j.joint->frameFields();
}

void JointTable::Unbuild(JointRecord& j)
{
    if (j.constraint == nullptr) return;
    // Bullet holds a plain pointer to the constraint, so it is removed from the world before it is
    // freed.
    bullet_.dynamics().removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.self = nullptr;
    j.other = nullptr;
    j.connected = nullptr;
}

void JointTable::BeforeStep()
{
    for (auto& j : joints_) {
        // A constraint the solver skips, as between sleeping bodies, would otherwise still show an
        // older step's force.
        j->feedback.m_appliedForceBodyA.setZero();
        j->feedback.m_appliedForceBodyB.setZero();
    }
}

void JointTable::CheckBreaks()
{
    for (auto& jr : joints_) {
        JointRecord& j = *jr;
        const float limit = j.joint->breakForce;
        if (j.constraint == nullptr || !std::isfinite(limit)) continue;
        // The feedback sums every row of the constraint; the applied impulse
        // Bullet reports holds the last row only.
        const float force = FromBt(j.feedback.m_appliedForceBodyA).magnitude();
        // With a breakForce of 500, a reading of 500 holds and 501 breaks.
        if (force <= limit) continue;
        Unbuild(j);
        j.broken = true;
        breaks_.push_back({j.joint, force});
    }
}

void JointTable::DeliverBreaks()
{
    if (breaks_.empty()) return;
    // Callbacks run during the loop, so it walks a list of its own that nothing else can append
    // to.
    const std::vector<Break> due = std::move(breaks_);
    breaks_.clear();
    for (const Break& b : due) {
        Joint* joint = b.joint.get();
        // An earlier callback may have destroyed this joint.
        if (joint == nullptr) continue;
        engine_.SendHook(*joint->gameObject(), Hook::OnJointBreak,
                         [&](Behaviour& x) { x.OnJointBreak(b.force); });
        engine_.Destroy(joint);
    }
}

} // namespace patrol
