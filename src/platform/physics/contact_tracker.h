#pragma once
// Which colliders touch, step by step (inside this folder only). After each
// Bullet step it reads the contact manifolds, pairs them up by collider and
// turns them into Enter, Stay and Exit, which it then delivers to the
// behaviours of both sides (and of each side's rigid body, when the collider
// sits on a child of it; collisions also to the carrier of a carried body).
// Pairs are delivered in the order they first touched, so runs repeat exactly.
#include "platform/core/vec3.h"
#include "platform/physics/contact_point.h"

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

class btDispatcher;

namespace patrol {

class Collider;
class Engine;
class Rigidbody;
struct ColliderRecord;

class ContactTracker {
public:
    explicit ContactTracker(Engine& engine) : engine_(engine) {}

    // After a step: notes every pair touching now. Manifolds of pairs Bullet
    // never pushes apart (triggers, carried bodies) are emptied once read, or
    // old points would linger and delay Exit; the next step measures them anew.
    void Collect(btDispatcher& dispatcher);
    // Delivers what Collect found. Callbacks may enable, disable and destroy
    // anything: pairs that end meanwhile are skipped.
    void Dispatch();
    // A pair that ended: what its Exit needs once the records may be gone.
    struct Ended {
        Collider* a;
        Collider* b;
        Rigidbody* bodyA;
        Rigidbody* bodyB;
        Rigidbody* carrierA;
        Rigidbody* carrierB;
        bool trigger;
    };
    // Drops every pair of `r` now; delivering the list gives both sides of
    // each its Exit (drop it for an end without callbacks).
    std::vector<Ended> End(const ColliderRecord& r);
    void DeliverExits(const std::vector<Ended>& ended);

private:
    enum class Phase : std::uint8_t { Enter, Stay, Exit };

    struct Pair {
        const ColliderRecord* a = nullptr; // the side enrolled first
        const ColliderRecord* b = nullptr;
        bool trigger = false;
        bool entered = false;               // Enter was delivered
        std::uint32_t step = 0;             // the last step it touched in
        std::vector<ContactPoint> contacts; // as a sees them
        Vec3 impulse;                       // on a
        Vec3 velocityA;
        Vec3 velocityB;
    };
    struct Event {
        std::uint64_t seq;
        Phase phase;
        Ended ended; // for Exit
    };

    Pair& Touch(const ColliderRecord& c0, const ColliderRecord& c1, bool trigger);
    static std::uint64_t KeyOf(const Pair& p);
    static Ended EndedOf(const Pair& p);
    void Erase(std::map<std::uint64_t, Pair>::iterator it);
    void DeliverPair(std::uint64_t seq, Phase phase);
    void DeliverExit(const Ended& e);
    // One side's callbacks: `self` learns about `other`.
    void Deliver(Phase phase, bool trigger, Collider& self, Rigidbody* selfBody, Rigidbody* selfCarrier,
                 Collider& other, Rigidbody* otherBody, const Pair* pair, bool selfIsA);

    Engine& engine_;
    std::map<std::uint64_t, Pair> pairs_;                    // by sequence: the order pairs first touched
    std::unordered_map<std::uint64_t, std::uint64_t> byKey_; // collider ids → sequence
    std::vector<Event> events_;
    std::uint64_t nextSeq_ = 0;
    std::uint32_t step_ = 0;
};

} // namespace patrol
