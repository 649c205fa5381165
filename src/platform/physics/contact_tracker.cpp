/*
 * Turns the contact points Bullet leaves after a step into lasting pairs of colliders, and changes
 * in those pairs into callbacks. Collect refreshes or creates pairs through Touch, then queues one
 * event per change or continued contact; Dispatch runs the callbacks afterwards, so call it after
 * each Collect, which empties the queue. Events name a pair by sequence number, and an Exit
 * carries its own copy of what it needs, because the pair is already erased by then. The two maps
 * describe the same pairs and must change together.
 */
#include "platform/physics/contact_tracker.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/body_record.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_record.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

namespace patrol {
namespace {

// Points up to this far apart count as touching (m): resting contacts hover
// around zero and must not flicker between Exit and Enter.
constexpr float kContactOffset = 0.01f;

Rigidbody* BodyOf(const ColliderRecord& r)
{
    return r.body != nullptr ? r.body->rigidbody : nullptr;
}

Rigidbody* CarrierOf(const ColliderRecord& r)
{
    return r.body != nullptr ? r.body->carrier : nullptr;
}

Vec3 VelocityOf(const Rigidbody* rb)
{
    return rb != nullptr ? rb->velocity() : Vec3{};
}

// Tells Deliver whether building a Collision, with its copy of the contact list, is worth it. Dead
// and inactive objects don't count as listeners.
bool Listens(GameObject* const (&targets)[3], Hook hook)
{
    for (GameObject* g : targets) {
        if (g == nullptr || !g->alive() || !g->activeInHierarchy()) continue;
        for (Component* c : g->components())
            if (auto* b = dynamic_cast<Behaviour*>(c); b != nullptr && b->overrides(hook)) return true;
    }
    return false;
}

} // namespace

// The lower id fills the upper 32 bits, so a pair has one key whichever way round Bullet reports
// it: ids 7 and 3 give 3 * 2^32 + 7. Touch builds the same key before it has a Pair.
std::uint64_t ContactTracker::KeyOf(const Pair& p)
{
    return (std::uint64_t{p.a->id} << 32) | p.b->id;
}

ContactTracker::Ended ContactTracker::EndedOf(const Pair& p)
{
    return {p.a->collider,   p.b->collider,   BodyOf(*p.a), BodyOf(*p.b),
            CarrierOf(*p.a), CarrierOf(*p.b), p.trigger};
}

// The key is read from the pair itself, so the byKey_ entry has to go first.
void ContactTracker::Erase(std::map<std::uint64_t, Pair>::iterator it)
{
    byKey_.erase(KeyOf(it->second));
    pairs_.erase(it);
}

ContactTracker::Pair& ContactTracker::Touch(const ColliderRecord& c0, const ColliderRecord& c1, bool trigger)
{
    const bool inOrder = c0.id < c1.id;
    const ColliderRecord& a = inOrder ? c0 : c1;
    const ColliderRecord& b = inOrder ? c1 : c0;
    const std::uint64_t key = (std::uint64_t{a.id} << 32) | b.id;
    auto found = byKey_.find(key);
    if (found != byKey_.end()) {
        auto it = pairs_.find(found->second);
        if (it->second.trigger == trigger) {
            Pair& p = it->second;
            // Only the first touch in a step resets the measurements. Later manifolds or parts
            // that lead to the same pair add their points to it.
            if (p.step != step_) {
                p.step = step_;
                p.contacts.clear();
                p.impulse = {};
                // The velocities come from stepVelocity, not from the body's current velocity,
                // which the solver may already have changed. A static side counts as standing
                // still.
                p.velocityA = a.body != nullptr ? a.body->stepVelocity : Vec3{};
                p.velocityB = b.body != nullptr ? b.body->stepVelocity : Vec3{};
            }
            return p;
        }
        // isTrigger changed on one side: the old kind of contact ends.
        if (it->second.entered) events_.push_back({it->first, Phase::Exit, EndedOf(it->second)});
        Erase(it);
    }
    // A new number puts the pair last in delivery order. After a trigger change, the Exit queued
    // above also comes before the new Enter, which Collect adds only in its closing sweep.
    const std::uint64_t seq = ++nextSeq_;
    Pair& p = pairs_[seq];
    p.a = &a;
    p.b = &b;
    p.trigger = trigger;
    p.step = step_;
    p.velocityA = a.body != nullptr ? a.body->stepVelocity : Vec3{};
    p.velocityB = b.body != nullptr ? b.body->stepVelocity : Vec3{};
    byKey_.emplace(key, seq);
    return p;
}

void ContactTracker::Collect(btDispatcher& dispatcher)
{
    // Pairs whose step still differs from this number after the manifolds are read did not touch
    // this time.
    ++step_;
    events_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        // Bullet keeps manifolds for objects whose bounds overlap even when the shapes have no
        // contact points.
        if (count == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
        const bool pushedApart = !trigger && dispatcher.needsResponse(o0, o1);
        // The points of a manifold nearly always belong to one pair of colliders.
        const ColliderRecord* last0 = nullptr;
        const ColliderRecord* last1 = nullptr;
        Pair* pair = nullptr;
        for (int k = 0; k < count; ++k) {
            const btManifoldPoint& point = m->getContactPoint(k);
            // A gap of 0.008 m still counts as touching, while 0.012 m does not.
            if (point.getDistance() > kContactOffset) continue;
            const ColliderRecord* c0 = BulletWorld::ColliderAt(*o0, point.m_index0);
            const ColliderRecord* c1 = BulletWorld::ColliderAt(*o1, point.m_index1);
            if (c0 == nullptr || c1 == nullptr || c0 == c1) continue;
            // Touch is looked up again only when the colliders change, as they can between the
            // parts of a compound body.
            if (pair == nullptr || c0 != last0 || c1 != last1) {
                pair = &Touch(*c0, *c1, trigger);
                last0 = c0;
                last1 = c1;
            }
            if (trigger) continue;
            Pair& p = *pair;
            // Bullet's normal points from body 1 towards body 0.
            const Vec3 normal = FromBt(point.m_normalWorldOnB) * (p.a == c0 ? 1.0f : -1.0f);
            p.contacts.push_back({FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
                                  normal, point.getDistance()});
            // Summed as a receives it: two points with normal (0, 1, 0) and impulses of 3 and 2
            // N·s give (0, 5, 0). Friction is not included.
            p.impulse += normal * point.getAppliedImpulse();
        }
        // A pair of resting objects is not measured again; keep its points.
        if (!pushedApart && (o0->isActive() || o1->isActive())) m->clearManifold();
    }
    // Walking the map by sequence number queues events in the order the pairs first touched.
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& p = it->second;
        if (p.step == step_) {
            events_.push_back({it->first, p.entered ? Phase::Stay : Phase::Enter, {}});
            ++it;
            continue;
        }
        // A pair whose Enter was not delivered is dropped without an Exit.
        if (p.entered) events_.push_back({it->first, Phase::Exit, EndedOf(p)});
        // Erasing invalidates the current iterator, so the next one is taken first.
        auto next = std::next(it);
        Erase(it);
        it = next;
    }
}

void ContactTracker::Dispatch()
{
    // Index-based: callbacks never add events, but the vector must not be
    // iterated by reference while they run.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        const Event e = events_[i];
        if (e.phase == Phase::Exit)
            DeliverExit(e.ended);
        else
            DeliverPair(e.seq, e.phase);
    }
    events_.clear();
}

// Queued events stay in place: an Enter or Stay for a dropped pair finds no such number in
// DeliverPair and does nothing. Pairs that had not entered are dropped but not listed.
std::vector<ContactTracker::Ended> ContactTracker::End(const ColliderRecord& r)
{
    std::vector<Ended> ended;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        auto next = std::next(it);
        if (it->second.a == &r || it->second.b == &r) {
            if (it->second.entered) ended.push_back(EndedOf(it->second));
            Erase(it);
        }
        it = next;
    }
    return ended;
}

void ContactTracker::DeliverExits(const std::vector<Ended>& ended)
{
    for (const Ended& e : ended) DeliverExit(e);
}

void ContactTracker::DeliverPair(std::uint64_t seq, Phase phase)
{
    auto it = pairs_.find(seq);
    if (it == pairs_.end()) return;
    Pair& p = it->second;
    // Set before the callbacks run, so that if one of them ends the pair, End lists it and its
    // Exit is delivered.
    if (phase == Phase::Enter) p.entered = true;
    // Everything b's turn needs is copied out now, because a's callbacks may erase the pair.
    Collider& a = *p.a->collider;
    Collider& b = *p.b->collider;
    Rigidbody* bodyA = BodyOf(*p.a);
    Rigidbody* bodyB = BodyOf(*p.b);
    Rigidbody* carrierA = CarrierOf(*p.a);
    Rigidbody* carrierB = CarrierOf(*p.b);
    const bool trigger = p.trigger;
    Deliver(phase, trigger, a, bodyA, carrierA, b, bodyB, &p, true);
    it = pairs_.find(seq); // a's callbacks may have ended the pair
    if (it == pairs_.end()) return;
    Deliver(phase, trigger, b, bodyB, carrierB, a, bodyA, &it->second, false);
}

// With no pair left to read, Deliver leaves contacts and impulse empty and takes the relative
// velocity from the bodies as they are now.
void ContactTracker::DeliverExit(const Ended& e)
{
    Deliver(Phase::Exit, e.trigger, *e.a, e.bodyA, e.carrierA, *e.b, e.bodyB, nullptr, true);
    Deliver(Phase::Exit, e.trigger, *e.b, e.bodyB, e.carrierB, *e.a, e.bodyA, nullptr, false);
}

// Up to three objects hear about the contact: the collider's own, its body's and, for collisions,
// its carrier's. Unused slots stay null and are skipped.
void ContactTracker::Deliver(Phase phase, bool trigger, Collider& self, Rigidbody* selfBody,
                             Rigidbody* selfCarrier, Collider& other, Rigidbody* otherBody, const Pair* pair,
                             bool selfIsA)
{
    GameObject* targets[3] = {self.gameObject(), nullptr, nullptr};
    // A collider on the body's own object would otherwise get each callback twice.
    if (selfBody != nullptr && selfBody->gameObject() != self.gameObject())
        targets[1] = selfBody->gameObject();

    if (trigger) {
        const Hook hook = phase == Phase::Enter  ? Hook::OnTriggerEnter
                          : phase == Phase::Stay ? Hook::OnTriggerStay
                                                 : Hook::OnTriggerExit;
        for (GameObject* g : targets) {
            if (g == nullptr) continue;
            engine_.SendHook(*g, hook, [&](Behaviour& b) {
                if (phase == Phase::Enter)
                    b.OnTriggerEnter(other);
                else if (phase == Phase::Stay)
                    b.OnTriggerStay(other);
                else
                    b.OnTriggerExit(other);
            });
        }
        // Trigger callbacks stop here, so a carrier does not hear of its carried body's triggers.
        return;
    }

    const Hook hook = phase == Phase::Enter  ? Hook::OnCollisionEnter
                      : phase == Phase::Stay ? Hook::OnCollisionStay
                                             : Hook::OnCollisionExit;
    // A carried body's collisions are its carrier's too: what it meets stops the carrier.
    if (selfCarrier != nullptr) targets[2] = selfCarrier->gameObject();
    if (!Listens(targets, hook)) return;
    Collision c;
    c.collider = &other;
    c.rigidbody = otherBody;
    c.transform = otherBody != nullptr ? otherBody->transform() : other.transform();
    c.gameObject = c.transform->gameObject();
    // The pair is read only here, before any callback can erase it; the callbacks work on the copy
    // in c.
    if (pair != nullptr) {
        // Pairs are stored as a sees them, so b gets everything negated. With a moving at (2, 0,
        // 0) and b at rest, a receives a relative velocity of (-2, 0, 0) and b receives (2, 0, 0).
        const float sign = selfIsA ? 1.0f : -1.0f;
        c.contacts = pair->contacts;
        for (ContactPoint& cp : c.contacts) cp.normal = cp.normal * sign;
        c.impulse = pair->impulse * sign;
        c.relativeVelocity = (pair->velocityB - pair->velocityA) * sign;
    } else {
        c.relativeVelocity = VelocityOf(otherBody) - VelocityOf(selfBody);
    }
    for (GameObject* g : targets) {
        if (g == nullptr) continue;
        engine_.SendHook(*g, hook, [&](Behaviour& b) {
            if (phase == Phase::Enter)
                b.OnCollisionEnter(c);
            else if (phase == Phase::Stay)
                b.OnCollisionStay(c);
            else
                b.OnCollisionExit(c);
        });
    }
}

} // namespace patrol
