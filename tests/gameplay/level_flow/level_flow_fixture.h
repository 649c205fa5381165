#pragma once
// The miniature gameplay scene with the level-flow behaviours registered, and
// builders for the pieces they meet: trigger zones, fleeing vehicles made of
// several colliders, and the enemy groups riding in them.
#include "gameplay/destination_point.h"
#include "gameplay/gameplay_fixture.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "state_of.h"

#include <algorithm>
#include <string>

namespace patrol::test {

class LevelFlowTest : public GameplayTest {
protected:
    void SetUp() override { GameplayTest::SetUp(); }

    // A level in play: built, its briefing closed, time running.
    void PlayLevel(int level)
    {
        BuildLevel(level);
        CloseDialog();
    }

    // A static trigger box tagged `tag`; `T` is the behaviour it carries.
    template <class T> static T* Zone(const std::string& tag, Vec3 position)
    {
        GameObject* g = GameObject::Create(tag + "Zone");
        g->tag = tag;
        g->transform()->SetPosition(position);
        auto* box = g->AddComponent<BoxCollider>();
        box->size = {4, 4, 4};
        box->isTrigger = true;
        return g->AddComponent<T>();
    }

    // A kinematic body tagged `tag` with up to ten boxes side by side, each
    // on a child tagged alike (the zone reads the tag of the collider's object).
    static GameObject* Body(const std::string& tag, Vec3 position, int colliders = 1)
    {
        GameObject* g = GameObject::Create(tag);
        g->tag = tag;
        g->transform()->SetPosition(position);
        auto* rb = g->AddComponent<Rigidbody>();
        rb->isKinematic = true;
        rb->useGravity = false;
        for (int i = 0; i < colliders; ++i) {
            GameObject* part = GameObject::Create("Part" + std::to_string(i), g->transform());
            part->tag = tag;
            part->transform()->SetLocalPosition({0.2f * static_cast<float>(i) - 0.9f, 0, 0});
            part->AddComponent<BoxCollider>()->size = {0.15f, 0.5f, 0.5f};
        }
        return g;
    }

    // Lines of the log equal to `text`.
    static int LogLines(const std::string& text)
    {
        auto lines = Log::Peek();
        return static_cast<int>(std::count(lines.begin(), lines.end(), text));
    }
};

} // namespace patrol::test
