#pragma once
// Small scenes for the policeman, his horse and the gangsters: the engine
// with the types of these packages registered, ground and walls, a
// policeman on foot, and input held by name.
#include "platform/app/input_system.h"
#include "platform/character/health.h"
#include "platform/character/third_person_controller.h"
#include "platform/core/type_registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/ground_plane.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/content.h"
#include "platform/scene/prefab.h"
#include "support/engine_fixture.h"

#include <string>

namespace patrol::test {

class CharacterTest : public EngineTest {
protected:
    void SetUp() override { EngineTest::SetUp(); }
    void TearDown() override
    {
        Content::SetRoot("content");
        EngineTest::TearDown();
    }

    InputSystem& input() { return InputSystem::Of(*engine); }

    static GameObject* Ground()
    {
        GameObject* g = GameObject::Create("Ground");
        g->AddComponent<GroundPlane>();
        return g;
    }
    // A static box, or a dynamic one with a body of `mass` kg.
    static GameObject* Box(const std::string& name, Vec3 position, Vec3 size, float mass = 0)
    {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(position);
        g->AddComponent<BoxCollider>()->size = size;
        if (mass > 0) g->AddComponent<Rigidbody>()->mass = mass;
        return g;
    }
    // The policeman standing at `feet`: a 2-unit capsule on a dynamic body
    // with frozen rotation, his controller and his health.
    static ThirdPersonController* Policeman(Vec3 feet)
    {
        GameObject* g = GameObject::Create("Policeman");
        g->tag = "Player";
        g->transform()->SetPosition(feet);
        auto* capsule = g->AddComponent<CapsuleCollider>();
        capsule->center = {0, 1, 0};
        capsule->radius = 0.4f;
        capsule->height = 2;
        auto* body = g->AddComponent<Rigidbody>();
        body->mass = 80;
        body->freezeRotation = true;
        g->AddComponent<Health>();
        return g->AddComponent<ThirdPersonController>();
    }
    // A copy of one of the game's own prefabs (content/prefabs/<name>.json).
    // The game's content stays the root until the test ends: its models and
    // animator tables are read as the copy plays.
    static GameObject* FromContent(const std::string& name, Vec3 position)
    {
        Content::SetRoot(std::string(PATROL_SOURCE_DIR) + "/content");
        std::string error;
        const Quaternion rotation;
        GameObject* g = InstantiatePrefab(name, &position, &rotation, nullptr, error);
        EXPECT_NE(g, nullptr) << error;
        return g;
    }
    // A registered field read back, as the driver reads it.
    template <class V> static V Read(const Component& c, const char* field)
    {
        return *c.type().FindField(field)->get(&c).template get<V>();
    }
};

} // namespace patrol::test
