#pragma once
// Small physics scenes: a fresh engine with the physics types registered,
// shape builders, stepping by whole physics steps, and a behaviour that
// records contact callbacks with the step they arrived in.
#include "platform/core/type_registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/ground_plane.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "support/engine_fixture.h"

#include <string>
#include <string_view>
#include <vector>

namespace patrol::test::physics {

// Counts physics steps: its FixedUpdate runs just before each one.
class StepCounter : public Behaviour {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

// Every contact callback as "<hook> <other object>", with its step.
class ContactRecorder : public Behaviour {
public:
    struct Entry {
        std::string what;
        int step;
    };
    const StepCounter* counter = nullptr;
    std::vector<Entry> entries;
    Collision firstCollision; // the first OnCollisionEnter received

    void OnTriggerEnter(Collider& o) override { Note("TriggerEnter", o); }
    void OnTriggerStay(Collider& o) override { Note("TriggerStay", o); }
    void OnTriggerExit(Collider& o) override { Note("TriggerExit", o); }
    void OnCollisionEnter(Collision& c) override
    {
        if (Count("CollisionEnter") == 0) firstCollision = c;
        Note("CollisionEnter", *c.collider);
    }
    void OnCollisionStay(Collision& c) override { Note("CollisionStay", *c.collider); }
    void OnCollisionExit(Collision& c) override { Note("CollisionExit", *c.collider); }

    // Entries whose text starts with `prefix`.
    int Count(std::string_view prefix) const { return static_cast<int>(StepsOf(prefix).size()); }
    std::vector<int> StepsOf(std::string_view prefix) const
    {
        std::vector<int> out;
        for (const Entry& e : entries)
            if (e.what.rfind(prefix, 0) == 0) out.push_back(e.step);
        return out;
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> out;
        for (const Entry& e : entries) out.push_back(e.what);
        return out;
    }

private:
    void Note(const char* hook, const Collider& other)
    {
        entries.push_back({std::string(hook) + " " + other.gameObject()->name, counter ? counter->steps : 0});
    }
};

class PhysicsTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        GameObject* steps = GameObject::Create("Steps");
        DontDestroyOnLoad(steps); // keeps counting across scene replacements
        counter = steps->AddComponent<StepCounter>();
    }

    // Runs frames until `n` more physics steps have run.
    void Steps(int n)
    {
        const int target = counter->steps + n;
        while (counter->steps < target) engine->Frame();
    }

    static GameObject* Box(const std::string& name, Vec3 position, Vec3 size = {1, 1, 1},
                           bool trigger = false)
    {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(position);
        auto* box = g->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return g;
    }
    static GameObject* Ball(const std::string& name, Vec3 position, float radius = 0.5f)
    {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(position);
        g->AddComponent<SphereCollider>()->radius = radius;
        return g;
    }
    static GameObject* Ground()
    {
        GameObject* g = GameObject::Create("Ground");
        g->AddComponent<GroundPlane>();
        return g;
    }
    static Rigidbody* Body(GameObject* g, bool gravity = true, bool kinematic = false)
    {
        auto* rb = g->AddComponent<Rigidbody>();
        rb->useGravity = gravity;
        rb->isKinematic = kinematic;
        return rb;
    }
    ContactRecorder* Record(GameObject* g)
    {
        auto* r = g->AddComponent<ContactRecorder>();
        r->counter = counter;
        return r;
    }

    StepCounter* counter = nullptr;
};

} // namespace patrol::test::physics
