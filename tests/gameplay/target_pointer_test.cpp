// The HUD's pointer on the real gameplay scene: in every level, through each
// stage, it points at what the mission asks for next (the vehicle, the gang
// it released, level 2's barrels and bear, level 5's fires), stays on the
// screen, and moves to the screen's edge, clear of the controls, when its
// target is out of view.
#include "combat/barrel_hit.h"
#include "combat/bear_animator.h"
#include "combat/enemy_ai.h"
#include "combat/enemy_vehicle.h"
#include "combat/my_particle_system.h"
#include "gameplay/destination_point.h"
#include "gameplay/target_pointer.h"
#include "gameplay_fixture.h"
#include "platform/enemy_ai/ai_enemy_controller.h"
#include "platform/scene/object_path.h"
#include "platform/spline/spline_mover.h"
#include "platform/touch/touch_button.h"
#include "platform/ui/pointer_arrow.h"
#include "support/shown_controls.h"

#include <functional>
#include <map>
#include <regex>

namespace patrol::test {
namespace {

class TargetPointerTest : public GameplayTest {
protected:
    void Load(int level)
    {
        GameConstants::activeLevel = level;
        GameConstants::ActiveCar1 = true;
        ASSERT_NO_FATAL_FAILURE(LoadGamePlayContent());
        pointer = FindByPath("HUD/TargetPointer")->GetComponent<TargetPointer>();
        ASSERT_NE(pointer, nullptr);
        CloseDialog();
    }

    bool Active(const char* path) { return FindByPath(path)->activeInHierarchy(); }

    void CloseDialog()
    {
        ASSERT_TRUE(Active("Menus/ObjectiveDialog"));
        ASSERT_TRUE(FindByPath("Menus/ObjectiveDialog/CloseButton")->GetComponent<Button>()->Click());
        RunSeconds(0.1f);
    }

    // Runs the game until the pointer shows a target again, closing the
    // dialogs a stage brings up; false when the level has nothing left to
    // point at.
    bool NextTarget()
    {
        for (int i = 0; i < 60; ++i) {
            if (Active("Menus/LevelCompletePanel")) return false;
            if (Active("Menus/ObjectiveDialog")) CloseDialog();
            // A stage's fade runs on to its dialog first.
            if (pointer->target && Active("HUD/TargetPointer/Arrow") && !Active("FadeCanvas/FadeImage"))
                return true;
            RunSeconds(0.1f);
        }
        return false;
    }

    // What the pointer points at, as the kind of thing it is.
    std::string Kind(GameObject& g)
    {
        if (g.GetComponent<EnemyVehicle>() != nullptr) return "vehicle";
        if (g.GetComponent<EnemyAI>() != nullptr || g.GetComponent<AIEnemyController>() != nullptr)
            return "enemy";
        if (g.GetComponent<barrelHit>() != nullptr) return "barrel";
        if (g.GetComponent<BearAnimator>() != nullptr) return "bear";
        if (g.GetComponent<MyParticleSystem>() != nullptr) return "fire";
        return "other";
    }

    // Does what the player would do about the target, the quick way.
    void DealWith(GameObject& g)
    {
        if (g.GetComponent<EnemyVehicle>() != nullptr) {
            FindByPath("Horse/DestinationZone")->GetComponent<DestinationPoint>()->startScene();
        } else if (auto* soldier = g.GetComponent<EnemyAI>()) {
            soldier->isDead = true;
            ++GameConstants::enemyDeadCount;
        } else if (auto* gangster = g.GetComponent<AIEnemyController>()) {
            gangster->isDead = true;
            ++GameConstants::enemyDeadCount;
        } else if (auto* barrel = g.GetComponent<barrelHit>()) {
            barrel->oneTimeCheck = true;
        } else if (auto* bear = g.GetComponent<BearAnimator>()) {
            bear->bearDead = true;
        } else if (auto* fire = g.GetComponent<MyParticleSystem>()) {
            fire->fireHigh->SetActive(false);
        }
        engine->Frame();
    }

    // Every target the level's pointer shows, in order, checking each time
    // that the mark is shown on the canvas with a label that fits; `each`
    // looks at the screen at every target too.
    std::vector<std::string> PlayThrough(const std::function<void()>& each = {})
    {
        std::vector<std::string> kinds;
        while (NextTarget() && kinds.size() < 30) {
            GameObject& target = *pointer->target;
            const std::string kind = Kind(target);
            SCOPED_TRACE(kind + " " + target.path());
            const PointerArrow* arrow = FindByPath("HUD/TargetPointer/Arrow")->GetComponent<PointerArrow>();
            EXPECT_GE(arrow->x, 0.0f);
            EXPECT_LE(arrow->x, Canvas::referenceWidth);
            EXPECT_GE(arrow->y, 0.0f);
            EXPECT_LE(arrow->y, Canvas::referenceHeight);
            EXPECT_TRUE(Active("HUD/TargetPointer/Label"));
            const std::string text = FindByPath("HUD/TargetPointer/Label")->GetComponent<Text>()->text;
            const std::map<std::string, std::regex> labels{
                {"vehicle", std::regex("[0-9]+ m")},
                {"enemy", std::regex(pointer->left == 1 ? "1 enemy left" : "[0-9]+ enemies left")},
                {"barrel", std::regex("[1-5] barrels? left")},
                {"bear", std::regex("The bear [0-9]+ m")},
                {"fire", std::regex("[12] fires? left")}};
            if (auto it = labels.find(kind); it != labels.end())
                EXPECT_TRUE(std::regex_match(text, it->second)) << text;
            else
                ADD_FAILURE() << "points at " << target.path();
            kinds.push_back(kind);
            if (each) each();
            DealWith(target);
        }
        return kinds;
    }

    TargetPointer* pointer = nullptr;
};

TEST_F(TargetPointerTest, PointsAtEachLevelsTargetsStageByStage)
{
    auto times = [](int n, const char* kind) {
        return std::vector<std::string>(static_cast<std::size_t>(n), kind);
    };
    auto join = [](std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    const std::vector<std::string> expected[8] = {
        join({{"vehicle"}, times(2, "enemy")}),
        join({times(5, "barrel"), {"bear"}}),
        join({{"vehicle"}, times(3, "enemy")}),
        join({{"vehicle"}, times(4, "enemy"), {"vehicle"}, times(1, "enemy")}),
        times(2, "fire"),
        join({{"vehicle"}, times(4, "enemy")}),
        join({{"vehicle"}, times(3, "enemy"), {"vehicle"}, times(2, "enemy")}),
        join(
            {{"vehicle"}, times(3, "enemy"), {"vehicle"}, times(3, "enemy"), {"vehicle"}, times(3, "enemy")}),
    };
    for (int level = 1; level <= 8; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        GameConstants::enemyDeadCount = 0;
        ASSERT_NO_FATAL_FAILURE(Load(level));
        EXPECT_EQ(PlayThrough(), expected[level - 1]);
        // Over the completion panel the pointer shows nothing, though props
        // of the kind the next level counts may still stand about. (Levels 2
        // and 5 end through the bear's and the fire's scenes, which this
        // quick play leaves out.)
        if (level == 2 || level == 5) continue;
        ASSERT_TRUE(Active("Menus/LevelCompletePanel"));
        RunSeconds(0.1f);
        EXPECT_EQ(pointer->target.get(), nullptr);
        EXPECT_FALSE(Active("HUD/TargetPointer/Arrow"));
    }
}

// Through every level, on foot, in the saddle and at each of its targets
// (the gorilla's and the water jet's buttons, the machines' panel, the fight
// after the release), no two controls a player sees lie over one another,
// the pointer among them, and every control is big enough for a thumb.
TEST_F(TargetPointerTest, NoTwoShownControlsOverlapInAnyLevelAndEachFitsAThumb)
{
    auto check = [&](const std::string& stage) {
        SCOPED_TRACE(stage);
        const std::vector<ShownControl> shown = ShownControls();
        EXPECT_EQ(Overlapping(shown), std::vector<std::string>{});
        for (const ShownControl& c : shown) {
            EXPECT_FALSE(c.covered) << c.path;
            if (c.touch) {
                EXPECT_GE(std::min(c.width, c.height), 90.0f) << c.path;
            }
        }
    };
    for (int level = 1; level <= 8; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        GameConstants::enemyDeadCount = 0;
        ASSERT_NO_FATAL_FAILURE(Load(level));
        check("on foot");
        FindByPath("USPoliceMan")
            ->transform()
            ->SetPosition(FindByPath("Horse")->transform()->position() + Vec3{0.5f, 0, 0});
        RunSeconds(0.2f);
        ASSERT_TRUE(Active("HUD/MountButton"));
        check("by the horse");
        TouchButton* mount = FindByPath("HUD/MountButton")->GetComponent<TouchButton>();
        mount->Press();
        engine->Frame();
        mount->Release();
        RunSeconds(0.2f);
        ASSERT_TRUE(Active("HUD/HorseControls"));
        check("mounted");
        int target = 0;
        PlayThrough([&] { check("target " + std::to_string(++target)); });
        TearDown();
        SetUp();
    }
}

TEST_F(TargetPointerTest, OutOfViewTheMarkWaitsAtTheEdgeClearOfTheControls)
{
    ASSERT_NO_FATAL_FAILURE(Load(1));
    const PointerArrow* arrow = FindByPath("HUD/TargetPointer/Arrow")->GetComponent<PointerArrow>();
    const Widget* label = FindByPath("HUD/TargetPointer/Label")->GetComponent<Text>();
    // Straight ahead down the road at the start: over the bike, pointing down.
    EXPECT_TRUE(pointer->onScreen);
    EXPECT_EQ(arrow->angle, 180.0f);
    EXPECT_GT(label->y, arrow->y);

    // The bike to the left, to the right, behind: at the edge on its side.
    GameObject* bike = FindByPath("Levels/Level1/EnemyBike1");
    bike->GetComponent<SplineMover>()->Stop();
    Transform* camera = FindByPath("MainCamera")->transform();
    const struct {
        Vec3 offset; // from the camera, in its own axes
        float side;  // -1 on the left of the screen, +1 on the right
    } cases[] = {{{-60, 0, 5}, -1}, {{60, 0, 5}, 1}, {{40, 0, -60}, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset.x);
        bike->transform()->SetPosition(camera->TransformPoint(c.offset) - Vec3(0, pointer->height, 0));
        engine->Frame();
        EXPECT_FALSE(pointer->onScreen);
        const float margin = pointer->margin;
        const bool atEdge = std::abs(arrow->x - margin) < 0.5f ||
                            std::abs(arrow->x - (1280 - margin)) < 0.5f ||
                            std::abs(arrow->y - margin) < 0.5f || std::abs(arrow->y - (720 - margin)) < 0.5f;
        EXPECT_TRUE(atEdge) << arrow->x << ", " << arrow->y;
        EXPECT_EQ(arrow->transform()->position(), (Vec3{arrow->x, arrow->y, 0}));
        EXPECT_GT((arrow->x - 640) * c.side, 0.0f);
        // Pointing outwards, the way the bike is.
        const float radians = arrow->angle / 57.29578f;
        EXPECT_GT(std::sin(radians) * (arrow->x - 640) + std::cos(radians) * (arrow->y - 360), 0.0f);
        for (const Ref<Widget>& control : pointer->keepClear) {
            if (!control->gameObject()->activeInHierarchy()) continue;
            SCOPED_TRACE(control->gameObject()->path());
            for (const Widget* part : {static_cast<const Widget*>(arrow), label})
                EXPECT_FALSE(std::abs(control->x - part->x) * 2 < control->width + part->width &&
                             std::abs(control->y - part->y) * 2 < control->height + part->height);
        }
    }

    // Nothing left to chase: the pointer goes.
    bike->SetActive(false);
    engine->Frame();
    EXPECT_FALSE(Active("HUD/TargetPointer/Arrow"));
    EXPECT_FALSE(Active("HUD/TargetPointer/Label"));
}

} // namespace
} // namespace patrol::test
