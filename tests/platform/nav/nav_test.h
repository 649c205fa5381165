#pragma once
// The engine fixture with the navigation types registered, and a
// flat test ground: a 40 × 40 m static box whose top is at y = 0.
#include "platform/core/type_registry.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/box_collider.h"
#include "support/engine_fixture.h"

namespace patrol::test {

class NavTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    }

    static BoxCollider* Box(const char* name, Vec3 at, Vec3 size, Transform* parent = nullptr)
    {
        GameObject* g = GameObject::Create(name, parent);
        g->transform()->localPosition = at;
        auto* box = g->AddComponent<BoxCollider>();
        box->size = size;
        return box;
    }

    static NavMeshAgent* Agent(Vec3 at, const char* name = "Soldier")
    {
        GameObject* g = GameObject::Create(name);
        g->transform()->localPosition = at;
        return g->AddComponent<NavMeshAgent>();
    }
};

} // namespace patrol::test
