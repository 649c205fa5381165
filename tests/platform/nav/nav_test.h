#pragma once
// The engine fixture with helpers to build navigation scenes, and one with a
// flat test ground: a 40 × 40 m static box whose top is at y = 0.
#include "platform/core/type_registry.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/box_collider.h"
#include "support/engine_fixture.h"

namespace patrol::test {

class NavSceneTest : public EngineTest {
protected:
    static BoxCollider* Box(const char* name, Vec3 at, Vec3 size, Transform* parent = nullptr)
    {
        GameObject* g = GameObject::Create(name, parent);
        g->transform()->SetLocalPosition(at);
        auto* box = g->AddComponent<BoxCollider>();
        box->size = size;
        return box;
    }

    static NavMeshAgent* Agent(Vec3 at, const char* name = "Soldier")
    {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetLocalPosition(at);
        return g->AddComponent<NavMeshAgent>();
    }
};

class NavTest : public NavSceneTest {
protected:
    void SetUp() override
    {
        NavSceneTest::SetUp();
        Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    }
};

} // namespace patrol::test
