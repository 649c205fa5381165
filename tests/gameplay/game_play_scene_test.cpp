// The gameplay scene as content lays it out: it loads clean, briefs level 1
// with the clock at 2:00, and plays a chosen level with the chosen rider.
#include "gameplay_fixture.h"
#include "platform/app/input_system.h"
#include "platform/scene/object_path.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/scene_load_system.h"
#include "world/my_look_at.h"

namespace patrol::test {
namespace {

// Runs the real GamePlay scene from the content folder instead of the miniature one, to catch
// wiring that the code-built scene cannot. A test sets its GameConstants, calls Load, which also
// runs the first frame, and then looks objects up by path and presses their buttons. The fixture's
// own scene pointers stay null here because BuildScene is not called, so `manager` and the path
// helpers take their place.
class GamePlaySceneTest : public GameplayTest {
protected:
    void SetUp() override
    {
        GameplayTest::SetUp();
        // Has to follow the base SetUp, which points the content root at a temporary folder of
        // empty scenes. The base TearDown puts the root back.
        Content::SetRoot((std::filesystem::path(PATROL_SOURCE_DIR) / "content").string());
    }

    // Loads content/scenes/GamePlay.json and runs its first frame.
    void Load()
    {
        // A fatal assertion leaves just the function it is in. This wrapper stops Load as well,
        // and the callers wrap Load for the same reason.
        ASSERT_NO_FATAL_FAILURE(LoadGamePlayContent());
        manager = FindByPath("GamePlayManager")->GetComponent<GamePlayManager>();
        ASSERT_NE(manager, nullptr);
    }

    // Null when either the object or the component is missing.
    template <class T> T* At(const char* path)
    {
        GameObject* g = FindByPath(path);
        return g == nullptr ? nullptr : g->GetComponent<T>();
    }
    // Asks for activity through the parents, so an object under a hidden parent counts as inactive
    // even if its own flag is set.
    bool Active(const char* path) { return FindByPath(path)->activeInHierarchy(); }

    // Belongs to the loaded scene and is valid from Load until the scene goes.
    GamePlayManager* manager = nullptr;
};

TEST_F(GamePlaySceneTest, LevelOneBriefsWithTheClockStandingAtTwoMinutes)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    EXPECT_TRUE(Active("Levels/Level1"));
    EXPECT_TRUE(Active("Levels/Level1/Traffic"));
    EXPECT_FALSE(Active("Levels/Level2"));
    EXPECT_TRUE(Active("Menus/ObjectiveDialog"));
    EXPECT_EQ(At<Text>("Menus/ObjectiveDialog/DialogText")->text,
              "Ride on Horse to stop thieves running on bike !!");
    EXPECT_FALSE(Active("HUD"));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // The text is set although the HUD is hidden, and it stays at the full time because the
    // briefing holds the time scale at 0.
    EXPECT_EQ(At<Text>("HUD/TimerText")->text, "2:00");
    EXPECT_FALSE(Active("Menus/PausePanel") || Active("Menus/LevelFailPanel") ||
                 Active("Menus/LevelCompletePanel") || Active("Menus/ConfirmPanel") ||
                 Active("Menus/RateUsPanel") || Active("FadeCanvas/FadeImage"));
    EXPECT_EQ(At<AudioSource>("Music")->volume(), 0.05f);
}

TEST_F(GamePlaySceneTest, EveryLevelSetupReferenceIsWired)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    const TypeInfo& type = TypeRegistry::Get().Of<LevelManager>();
    LevelManager* lm = manager->lm.get();
    ASSERT_NE(lm, nullptr);
    // Walks the reflected fields, so a reference added to the registered type later is checked
    // without touching this test. Lists must have eight filled entries, one per level.
    for (const FieldInfo& f : type.fields) {
        const Value v = f.get(lm);
        if (const ValueList* list = v.get<ValueList>()) {
            EXPECT_EQ(list->size(), 8u) << f.name;
            for (const Value& item : *list) EXPECT_NE(*item.get<Object*>(), nullptr) << f.name;
        } else if (Object* const* o = v.get<Object*>()) {
            EXPECT_NE(*o, nullptr) << f.name;
        }
    }
    // For the manager just the single references are checked; its list fields, such as `arrow`,
    // pass through unexamined.
    for (const FieldInfo& f : TypeRegistry::Get().Of<GamePlayManager>().fields) {
        const Value v = f.get(manager);
        if (Object* const* o = v.get<Object*>()) {
            EXPECT_NE(*o, nullptr) << f.name;
        }
    }
}

TEST_F(GamePlaySceneTest, EveryDialogOfEveryLevelDrawsAboveTheFadeAndTheHud)
{
    // The canvas a widget is drawn on: its nearest ancestor with a Canvas.
    auto canvasOf = [](GameObject& g) {
        for (Transform* t = g.transform(); t != nullptr; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<Canvas>()) return c;
        return static_cast<Canvas*>(nullptr);
    };
    const char* dialogs[] = {"Menus/ObjectiveDialog", "Menus/PausePanel",         "Menus/LevelFailPanel",
                             "Menus/ConfirmPanel",    "Menus/LevelCompletePanel", "Menus/RateUsPanel"};
    for (int level = 1; level <= 8; ++level) {
        GameConstants::activeLevel = level;
        ASSERT_NO_FATAL_FAILURE(Load());
        // Every other canvas of the level, shown or not: the fade, the HUD,
        // the set pieces' controls, the cross-promotion panel.
        std::vector<Canvas*> others;
        ForEachLoadedObject(true, [&](GameObject& g) {
            if (auto* c = g.GetComponent<Canvas>()) others.push_back(c);
            return true;
        });
        // The settings, opened from the pause panel, draw over the dialogs too.
        Canvas* settings = FindByPath("SettingsCanvas")->GetComponent<Canvas>();
        for (Canvas* other : others)
            if (other != settings) {
                EXPECT_GT(settings->sortingOrder, other->sortingOrder) << UniquePath(*other->gameObject());
            }
        for (const char* path : dialogs) {
            Canvas* own = canvasOf(*FindByPath(path));
            ASSERT_NE(own, nullptr) << path;
            for (Canvas* other : others) {
                if (other == own || other == settings) continue;
                EXPECT_GT(own->sortingOrder, other->sortingOrder)
                    << "level " << level << ": " << path << " under " << UniquePath(*other->gameObject());
            }
        }
        TearDown();
        SetUp();
    }
}

TEST_F(GamePlaySceneTest, TheChosenRiderPlaysTheChosenLevel)
{
    GameConstants::ActiveCar2 = true;
    // Rider and level are chosen before the load because the scene reads them while it starts.
    GameConstants::activeLevel = 5;
    ASSERT_NO_FATAL_FAILURE(Load());
    GameObject* rider = FindByPath("CanadianPoliceMan");
    EXPECT_EQ(manager->player.get(), rider);
    EXPECT_TRUE(rider->activeSelf());
    EXPECT_FALSE(FindByPath("USPoliceMan")->activeSelf());
    EXPECT_TRUE(Active("Horse"));
    EXPECT_LT(Vec3::Distance(rider->transform()->position(),
                             FindByPath("Levels/Level5/PlayerStart")->transform()->position()),
              1e-3f);
    // The manager starts after the level setup, so its yaw is the one that stays.
    EXPECT_NEAR(rider->transform()->localEulerAngles().y, 360 - 14.152f, 1e-3f);
    // activeSelf, since the HUD above the button is still hidden by the briefing.
    EXPECT_TRUE(FindByPath("HUD/MainControls/SwitchButton")->activeSelf());
    EXPECT_EQ(At<Text>("HUD/TimerText")->text, "5:20");

    ASSERT_TRUE(At<Button>("Menus/ObjectiveDialog/CloseButton")->Click());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(Active("HUD"));
    EXPECT_TRUE(Active("Menus/Tutorial"));
    ASSERT_TRUE(At<Button>("HUD/PauseButton")->Click());
    EXPECT_TRUE(Active("Menus/PausePanel"));
    ASSERT_TRUE(At<Button>("Menus/PausePanel/ResumeButton")->Click());
    EXPECT_FALSE(Active("Menus/PausePanel"));
    // Two seconds of running time take the clock from 5:20 to 5:18. The time spent in the briefing
    // and the pause panel costs nothing.
    RunSeconds(2);
    EXPECT_EQ(At<Text>("HUD/TimerText")->text, "5:18");
}

TEST_F(GamePlaySceneTest, MountingTheHorseSwitchesToTheRidingControls)
{
    GameConstants::ActiveCar1 = true;
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_TRUE(At<Button>("Menus/ObjectiveDialog/CloseButton")->Click());
    GameObject* rider = FindByPath("USPoliceMan");
    // Half a unit beside the horse, near enough for the mount button to appear after the short run
    // below.
    rider->transform()->SetPosition(FindByPath("Horse")->transform()->position() + Vec3{0.5f, 0, 0});
    RunSeconds(0.2f);
    ASSERT_TRUE(Active("HUD/MountButton"));

    // Holds the button for one frame so that per-frame input sees it down, then gives the switch
    // 12 frames to finish.
    auto press = [&](const char* path) {
        TouchButton* b = At<TouchButton>(path);
        b->Press();
        engine->Frame();
        b->Release();
        RunSeconds(0.2f);
    };
    press("HUD/MountButton");
    EXPECT_TRUE(manager->changeWeapon);
    EXPECT_TRUE(Active("HorseCamera"));
    EXPECT_TRUE(Active("HUD/HorseControls"));
    EXPECT_FALSE(Active("HUD/MainControls"));
    // The second arrow has one local position for riding and another on foot; the check after
    // dismounting expects the second, so the move must be undone exactly.
    EXPECT_EQ(manager->arrow[1]->transform()->localPosition(), (Vec3{0.04f, 1.346f, -0.18f}));

    press("HUD/HorseControls/DismountButton");
    EXPECT_FALSE(manager->changeWeapon);
    EXPECT_FALSE(Active("HorseCamera"));
    EXPECT_TRUE(Active("MainCamera"));
    // After dismounting, the main camera must hang under no other object.
    EXPECT_EQ(FindByPath("MainCamera")->transform()->parent(), nullptr);
    EXPECT_TRUE(Active("HUD/MainControls"));
    EXPECT_EQ(manager->arrow[1]->transform()->localPosition(), (Vec3{-0.069f, 2.004f, 0.095f}));
}

// The mount button is there wherever the policeman stands within reach of
// the horse, on either side, and stays while he walks along its flank.
TEST_F(GamePlaySceneTest, TheMountButtonShowsWithinReachOnEitherSideOfTheHorse)
{
    GameConstants::ActiveCar1 = true;
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_TRUE(At<Button>("Menus/ObjectiveDialog/CloseButton")->Click());
    Transform& horse = *FindByPath("Horse")->transform();
    Transform& rider = *FindByPath("USPoliceMan")->transform();
    // Spots in the horse's own frame: its flanks, shoulders and quarters.
    for (const Vec3 spot : {Vec3(-1.3f, 0, 0), Vec3(1.3f, 0, 0), Vec3(-1.1f, 0, 1.0f), Vec3(1.1f, 0, 1.0f),
                            Vec3(-1.1f, 0, -1.0f), Vec3(1.1f, 0, -1.0f)}) {
        SCOPED_TRACE(testing::Message() << "at " << spot.x << ", " << spot.z);
        rider.SetPosition(horse.TransformPoint({0, 0, 12}));
        RunSeconds(0.2f);
        EXPECT_FALSE(Active("HUD/MountButton"));
        // He stands with his right hand, and the stick in it, away from the horse.
        rider.SetPosition(horse.TransformPoint(spot));
        rider.SetRotation(horse.rotation() * Quaternion::Euler(0, spot.x < 0 ? 180.0f : 0.0f, 0));
        RunSeconds(0.2f);
        EXPECT_TRUE(Active("HUD/MountButton"));
        // A step along the flank, towards the other end.
        rider.SetPosition(horse.TransformPoint(spot + Vec3(0, 0, spot.z > 0 ? -0.6f : 0.6f)));
        RunSeconds(0.2f);
        EXPECT_TRUE(Active("HUD/MountButton"));
    }
}

// In level 1 the policeman walks across and then up into his parked horse's
// quarters and lets go: the horse stays where it stood, so its mount zone
// and the Mount button stay with him.
TEST_F(GamePlaySceneTest, WalkingIntoTheParkedHorseLeavesItAndTheMountButtonWhereTheyWere)
{
    GameConstants::ActiveCar1 = true;
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_TRUE(At<Button>("Menus/ObjectiveDialog/CloseButton")->Click());
    RunSeconds(0.1f);
    const Transform& horse = *FindByPath("Horse")->transform();
    const Vec3 parked = horse.position();
    InputSystem& input = InputSystem::Of(*engine);
    input.SetAxis("Horizontal", 1);
    RunSeconds(0.5f);
    input.SetAxis("Horizontal", 0);
    input.SetAxis("Vertical", 1);
    RunSeconds(0.3f);
    input.SetAxis("Vertical", 0);
    RunSeconds(0.1f);
    EXPECT_TRUE(Active("HUD/MountButton"));
    RunSeconds(1.0f);
    EXPECT_LT(Vec3::Distance(horse.position(), parked), 0.03f);
    EXPECT_TRUE(Active("HUD/MountButton"));
}

// Each rider carries his own three arrows; whichever was chosen, his point at
// the fleeing vehicle and ride at the saddle's height once he mounts.
TEST_F(GamePlaySceneTest, EveryRidersArrowsPointAtTheFleeingVehicle)
{
    const struct {
        bool* flag;
        const char* rider;
    } riders[] = {{&GameConstants::ActiveCar1, "USPoliceMan"},
                  {&GameConstants::ActiveCar2, "CanadianPoliceMan"},
                  {&GameConstants::ActiveCar3, "UKPoliceMan"}};
    for (const auto& r : riders) {
        SCOPED_TRACE(r.rider);
        GameConstants::ActiveCar1 = GameConstants::ActiveCar2 = GameConstants::ActiveCar3 = false;
        *r.flag = true;
        ASSERT_NO_FATAL_FAILURE(Load());
        ASSERT_TRUE(At<Button>("Menus/ObjectiveDialog/CloseButton")->Click());
        RunSeconds(0.1f);
        const Transform* bike = FindByPath("Levels/Level1/EnemyBike1")->transform();
        for (const char* name : {"Arrow0", "Arrow1", "Arrow2"}) {
            SCOPED_TRACE(name);
            const Transform* arrow = FindByPath((std::string(r.rider) + "/" + name).c_str())->transform();
            const MyLookAt* look = arrow->gameObject()->GetComponent<MyLookAt>();
            ASSERT_NE(look, nullptr);
            EXPECT_EQ(look->target.get(), bike);
            const Vec3 toBike = (bike->position() - arrow->position()).normalized();
            EXPECT_GT(Vec3::Dot(arrow->forward(), toBike), 0.999f);
        }
        GameObject* rider = FindByPath(r.rider);
        const Transform* last = FindByPath((std::string(r.rider) + "/Arrow2").c_str())->transform();
        rider->transform()->SetPosition(FindByPath("Horse")->transform()->position() + Vec3{0.5f, 0, 0});
        RunSeconds(0.2f);
        TouchButton* mount = At<TouchButton>("HUD/MountButton");
        ASSERT_TRUE(mount->gameObject()->activeInHierarchy());
        mount->Press();
        engine->Frame();
        mount->Release();
        RunSeconds(0.2f);
        EXPECT_EQ(last->localPosition(), (Vec3{0.04f, 1.346f, -0.18f}));
    }
}

// The fill bar and its caption stand under the timer: off the crosshair in
// the middle of the screen and above the rider, whose head reaches about
// 430 canvas units up on foot and in the saddle.
TEST_F(GamePlaySceneTest, TheFillBarLeavesTheRiderAndTheCrosshairClear)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    const Widget* crosshair = At<Image>("HUD/Crosshair");
    const Widget* timer = At<Text>("HUD/TimerText");
    for (const Widget* part : {static_cast<const Widget*>(At<Image>("HUD/RadialBar")),
                               static_cast<const Widget*>(At<Text>("HUD/RadialBar/Label"))}) {
        SCOPED_TRACE(part->gameObject()->path());
        EXPECT_GT(part->y - part->height / 2, 450.0f);
        EXPECT_LT(part->y + part->height / 2, timer->y - timer->height / 2);
        EXPECT_GT(part->y - part->height / 2, crosshair->y + crosshair->height / 2);
    }
}

} // namespace
} // namespace patrol::test
