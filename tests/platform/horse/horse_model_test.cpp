// The game's horse as its prefabs build it on the horse model: the gait
// clips keep a hoof on the ground still at every speed of the gait, the
// controller's gait picks each clip, and the coat and mane entries reach
// the model's own materials.
#include "platform/anim/animator.h"
#include "platform/anim/material.h"
#include "platform/anim/material_library.h"
#include "platform/anim/skinned_mesh_renderer.h"
#include "platform/character/character_fixture.h"
#include "platform/horse/horse_controller.h"
#include "platform/horse/material_changer.h"
#include "platform/model/model.h"
#include "platform/scene/content.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace patrol::test {
namespace {

class HorseModelTest : public CharacterTest {
protected:
    void SetUp() override
    {
        CharacterTest::SetUp();
        // The animator reads its state table on its first step, after the
        // prefab is made: the content root stays set for the whole test.
        Content::SetRoot(std::string(PATROL_SOURCE_DIR) + "/content");
        MaterialLibrary::Get().Load(Content::MaterialsPath());
    }
    void TearDown() override
    {
        CharacterTest::TearDown();
        MaterialLibrary::Get().Clear();
        Content::SetRoot("content");
    }

    static GameObject* Spawn(const std::string& prefab, Vec3 at)
    {
        std::string error;
        const Quaternion rotation;
        GameObject* g = InstantiatePrefab(prefab, &at, &rotation, nullptr, error);
        EXPECT_NE(g, nullptr) << error;
        return g;
    }
};

// How far a hoof on the ground slides, as a share of the ground speed:
// the horse is carried forwards at `speed` while its animator plays the
// gait `parameter` names; a hoof within a centimetre of its lowest point is
// on the ground, and there it should keep still.
float Slide(GameObject& horse, const std::string& parameter, float speed, float seconds, Engine& engine)
{
    auto* animator = horse.GetComponent<Animator>();
    animator->SetBool(parameter, true);
    const Vec3 forward = horse.transform()->forward() * (speed < 0 ? -1.0f : 1.0f);
    const float dt = 1.0f / 60;
    const int frames = static_cast<int>(seconds * 60);
    // Settle into the gait (its cross-fade, the measured speed) first.
    for (int i = 0; i < 60; ++i) {
        horse.transform()->SetPosition(horse.transform()->position() + forward * std::abs(speed) * dt);
        engine.Frame();
    }
    std::vector<const Transform*> hooves;
    for (const char* leg : {"LeftFore", "RightFore", "LeftHind", "RightHind"}) {
        const std::string name(leg);
        const std::string under =
            name.find("Fore") != std::string::npos ? "Look/Spine/Chest/" : "Look/Spine/";
        hooves.push_back(horse.transform()->Find(under + name + "Leg/" + name + "Shin/" + name + "Hoof"));
        EXPECT_NE(hooves.back(), nullptr) << name;
        if (hooves.back() == nullptr) return 1.0f;
    }
    std::vector<std::vector<Vec3>> paths(hooves.size());
    for (int i = 0; i < frames; ++i) {
        horse.transform()->SetPosition(horse.transform()->position() + forward * std::abs(speed) * dt);
        engine.Frame();
        for (std::size_t h = 0; h < hooves.size(); ++h) paths[h].push_back(hooves[h]->position());
    }
    float slid = 0, planted = 0;
    for (const std::vector<Vec3>& path : paths) {
        float lowest = path.front().y;
        for (const Vec3& p : path) lowest = std::min(lowest, p.y);
        for (std::size_t i = 1; i < path.size(); ++i)
            if (path[i].y < lowest + 0.01f && path[i - 1].y < lowest + 0.01f) {
                Vec3 step = path[i] - path[i - 1];
                step.y = 0;
                slid += step.magnitude();
                planted += dt;
            }
    }
    animator->SetBool(parameter, false);
    EXPECT_GT(planted, 0.0f) << parameter << " at " << speed << ": no hoof ever stood on the ground";
    return planted > 0 ? slid / planted / std::abs(speed) : 1.0f;
}

TEST_F(HorseModelTest, AHoofOnTheGroundKeepsStillAcrossEachGaitsSpeeds)
{
    // The controller's own speeds (walk 2.5, canter 9, back 1.5) and 30 %
    // either side of each, as pushing, slopes and bumps make them.
    struct Case {
        const char* parameter;
        float speed;
    };
    const Case cases[] = {{"isWalk", 1.75f},  {"isWalk", 2.5f},   {"isWalk", 3.25f},
                          {"isCanter", 6.3f}, {"isCanter", 9.0f}, {"isCanter", 11.7f},
                          {"isBack", -1.05f}, {"isBack", -1.5f},  {"isBack", -1.95f}};
    for (const Case& c : cases) {
        GameObject* horse = Spawn("Horse", {0, 0, 0});
        horse->GetComponent<Rigidbody>()->isKinematic = true;
        // Stride length times cadence within 15 % of the ground speed.
        EXPECT_LT(Slide(*horse, c.parameter, c.speed, 3.0f, *engine), 0.15f)
            << c.parameter << " at " << c.speed << " units per second";
        Destroy(horse);
        engine->Frame();
    }
}

TEST_F(HorseModelTest, TheRiddenHorsesGaitPicksItsClip)
{
    Ground();
    GameObject* cop = Spawn("Policeman1", {1.6f, 0, 0});
    GameObject* h = Spawn("Horse", {0, 0, 0});
    auto* horse = h->GetComponent<HorseController>();
    horse->jumpSpeed = 5;
    auto* animator = h->GetComponent<Animator>();
    engine->RunFrames(10);
    EXPECT_EQ(animator->clipState(), "Stand");
    input().SetButton("Mount", true);
    engine->Frame();
    input().SetButton("Mount", false);
    ASSERT_TRUE(horse->isMounted);
    ASSERT_NE(cop->transform()->parent(), nullptr);
    EXPECT_EQ(cop->transform()->parent()->gameObject()->name, "Seat");

    struct Step {
        float vertical, horizontal;
        const char* state;
    };
    const Step steps[] = {{0.3f, 0, "Walk"}, {1, 0, "Gallop"}, {0, 0, "Stand"},   {-1, 0, "Back"},
                          {0, 1, "Turn"},    {0, 0, "Stand"},  {0.3f, 1, "Walk"}, {1, 0, "Gallop"}};
    for (const Step& s : steps) {
        input().SetAxis("Vertical", s.vertical);
        input().SetAxis("Horizontal", s.horizontal);
        engine->RunFrames(20);
        EXPECT_EQ(animator->clipState(), s.state)
            << "vertical " << s.vertical << ", horizontal " << s.horizontal;
    }
    // A jump at the gallop plays the jump until the horse is down again.
    input().SetButton("Jump", true);
    engine->Frame();
    input().SetButton("Jump", false);
    engine->RunFrames(20);
    EXPECT_EQ(animator->clipState(), "Jump");
    EXPECT_GT(h->transform()->position().y, 0.3f);
    engine->RunFrames(60);
    EXPECT_EQ(animator->clipState(), "Gallop");
    input().SetAxis("Vertical", 0);
    input().SetButton("Dismount", true);
    engine->Frame();
    input().SetButton("Dismount", false);
    engine->RunFrames(30);
    EXPECT_EQ(animator->clipState(), "Stand");
    EXPECT_FALSE(Logged("does not exist")) << ::testing::PrintToString(Log::Peek());
}

TEST_F(HorseModelTest, TheRidersCoatAndManeEntriesReachTheModelsMaterials)
{
    // The gameplay manager's entries for each rider: coat list 0, mane list 1.
    struct Rider {
        int coat, mane;
        const char* coatName;
        const char* maneName;
    };
    const Rider riders[] = {{1, 2, "CoatChestnut", "ManeBrown"},
                            {4, 1, "CoatWhite", "ManeBlond"},
                            {2, 0, "CoatBlack", "ManeBlack"}};
    for (const char* prefab : {"Horse", "ChaseHorse"})
        for (const Rider& r : riders) {
            GameObject* horse = Spawn(prefab, {0, 0, 0});
            auto* changer = horse->GetComponent<MaterialChanger>();
            changer->SetMaterial(0, r.coat);
            changer->SetMaterial(1, r.mane);
            const Transform* body = horse->transform()->Find("Look/Body");
            ASSERT_NE(body, nullptr) << prefab;
            const auto* renderer = body->gameObject()->GetComponent<SkinnedMeshRenderer>();
            const Model* model = renderer->loadedModel();
            ASSERT_NE(model, nullptr);
            int coats = 0, manes = 0;
            for (const ModelPrimitive& p : renderer->modelMesh()->primitives) {
                const ModelMaterial& own = model->materials[static_cast<std::size_t>(p.material)];
                const Material* slot = renderer->ModelSlot(p.material);
                if (own.name == "Coat") {
                    ASSERT_NE(slot, nullptr) << prefab;
                    EXPECT_EQ(slot->name, r.coatName) << prefab;
                    EXPECT_GE(own.baseColorTexture, 0) << "the coat's hair goes under the chosen colour";
                    ++coats;
                } else if (own.name == "Mane") {
                    ASSERT_NE(slot, nullptr) << prefab;
                    EXPECT_EQ(slot->name, r.maneName) << prefab;
                    ++manes;
                } else {
                    EXPECT_EQ(slot, nullptr) << prefab << ": " << own.name << " keeps the model's own";
                }
            }
            EXPECT_EQ(coats, 1);
            EXPECT_EQ(manes, 1);
            Destroy(horse);
            engine->Frame();
        }
    EXPECT_FALSE(Logged("out of range")) << ::testing::PrintToString(Log::Peek());
}

} // namespace
} // namespace patrol::test
