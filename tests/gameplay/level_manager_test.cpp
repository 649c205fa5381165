// Turning the one gameplay scene into the chosen level, and showing the
// chosen character on the objects that carry him.
#include "gameplay/load_player.h"
#include "gameplay_fixture.h"
#include "platform/anim/skinned_mesh_renderer.h"

namespace patrol::test {
namespace {

// The scene is built first and the manager sets up the level in the first frame, so anything a
// test wants to influence is changed between the two. The tests then read the level roots, the
// placed objects, the dialog and the clock. The character tests further down use the same fixture
// but build their own small objects instead of the scene.
class LevelManagerTest : public GameplayTest {};

TEST_F(LevelManagerTest, PlacesThePlayerCameraAndHorseAndPausesBehindTheBriefing)
{
    // One level from each side of the limit at 5, from which the switch button is shown.
    for (int level : {2, 6}) {
        BuildScene(level);
        cameraController->enabled = false; // the camera stays where the setup puts it
        // Switched on beforehand, so that finding it off later is the work of the setup.
        hud()->SetActive(true);
        engine->Frame();
        const std::size_t i = static_cast<std::size_t>(level - 1);
        for (std::size_t l = 0; l < 8; ++l) {
            EXPECT_EQ(levelManager->levels[l]->activeSelf(), l == i) << level;
            EXPECT_EQ(levelManager->trafficLevelBased[l]->activeSelf(), l == i) << level;
        }
        // The expected start depends on the level: level 2 gives x 20 and level 6 gives x 60, with
        // the horse 3 further along x.
        const Vec3 start{10.0f * level, 0, 5};
        EXPECT_EQ(us->transform()->position(), start);
        EXPECT_EQ(mainCam->transform()->position(), start);
        EXPECT_EQ(horse->transform()->position(), (Vec3{10.0f * level + 3, 0, 5}));
        EXPECT_NEAR(horse->transform()->eulerAngles().y, 90, 1e-3f);
        EXPECT_EQ(switchBtn->activeSelf(), level >= 5);
        EXPECT_FALSE(hud()->activeSelf());
        EXPECT_TRUE(dialog->gameObject()->activeSelf());
        EXPECT_EQ(Time::timeScale(), 0.0f);
        // Each pass needs a fresh scene. The pair ends with a set-up because the test framework
        // still runs its own tear-down after the body.
        TearDown();
        SetUp();
    }
}

TEST_F(LevelManagerTest, LevelOneFacesThePlayerHalfWayRound)
{
    BuildLevel(1);
    const Quaternion r = us->transform()->rotation();
    EXPECT_NEAR(r.x, 0, 1e-6f);
    // A half turn about y has y at 1 or -1 with the rest at 0, and both signs mean the same
    // rotation, so only the size is checked.
    EXPECT_NEAR(std::abs(r.y), 1, 1e-6f);
    EXPECT_NEAR(r.z, 0, 1e-6f);
    EXPECT_NEAR(r.w, 0, 1e-6f);
    const Vec3 facing = us->transform()->forward();
    EXPECT_NEAR(facing.z, -1, 1e-5f);
    EXPECT_TRUE(levelManager->trafficLevelBased[0]->activeSelf());
}

TEST_F(LevelManagerTest, ALevelOutsideOneToEightChangesNothing)
{
    // The nearest values on either side of the valid range, where a wrong bound or an index one
    // off would show first.
    for (int level : {0, 9}) {
        BuildLevel(level);
        for (std::size_t l = 0; l < 8; ++l) {
            EXPECT_FALSE(levelManager->levels[l]->activeSelf());
            EXPECT_FALSE(levelManager->trafficLevelBased[l]->activeSelf());
        }
        EXPECT_FALSE(dialog->gameObject()->activeSelf());
        EXPECT_TRUE(hud()->activeSelf());
        EXPECT_EQ(Time::timeScale(), 1.0f);
        // Still at the origin, so the player was not moved to any level's start.
        EXPECT_EQ(us->transform()->position(), Vec3{});
        TearDown();
        SetUp();
    }
}

TEST_F(LevelManagerTest, TheTestOverridePlaysItsLevelAndCharacter)
{
    GameConstants::activeCharacter = 3;
    BuildScene(2);
    // The override has to be in place before the first frame, when the manager reads it. Level 7
    // and character 2 differ from the 2 and 3 set above, so neither result can come from the old
    // values.
    levelManager->levelTest = true;
    levelManager->level = 7;
    levelManager->character = 2;
    engine->Frame();
    // The override is written back to the shared constants, so other code that reads them sees the
    // same level.
    EXPECT_EQ(GameConstants::activeLevel, 7);
    EXPECT_EQ(GameConstants::activeCharacter, 2);
    EXPECT_TRUE(levelManager->levels[6]->activeSelf());
    EXPECT_FALSE(levelManager->levels[1]->activeSelf());
    EXPECT_EQ(dialog->dialogText->text, "Ride Horse go to location and execute enemies !!");
    EXPECT_EQ(timerText->text, "5:20");
}

TEST_F(LevelManagerTest, AtCreationTheChosenVariantBecomesThePlayer)
{
    GameConstants::ActiveCar3 = true;
    BuildScene(1);
    // No frame has run yet: the variant is already chosen while the scene is being created, so the
    // flag must be set before the build.
    EXPECT_EQ(gpm->player.get(), uk);
}

class LevelManagerLoadPlayerTest : public GameplayTest {};

TEST_F(LevelManagerLoadPlayerTest, ShowsOnlyTheChosenCharactersObject)
{
    GameConstants::activeCharacter = 2;
    GameObject* holder = GameObject::Create("Rider");
    std::vector<GameObject*> models;
    for (const char* name : {"US", "Canadian", "UK"})
        models.push_back(GameObject::Create(name, holder->transform()));
    auto* load = holder->AddComponent<LoadPlayer>();
    // Filled after the component is added but before the first frame, when it makes its choice.
    // Characters count from 1, so character 2 is the entry at index 1.
    for (GameObject* m : models) load->objectsToRender.push_back(m);
    engine->Frame();
    EXPECT_FALSE(models[0]->activeSelf());
    EXPECT_TRUE(models[1]->activeSelf());
    EXPECT_FALSE(models[2]->activeSelf());
    EXPECT_TRUE(Logged("Start:character: 2"));
}

TEST_F(LevelManagerLoadPlayerTest, PutsTheChosenCharactersMaterialIntoItsSlot)
{
    GameConstants::activeCharacter = 3;
    GameObject* skinned = GameObject::Create("Skinned");
    skinned->AddComponent<SkinnedMeshRenderer>()->materials = {"skin", "uniform", "boots"};
    GameObject* rigid = GameObject::Create("Rigid");
    rigid->AddComponent<MeshRenderer>()->materials = {"badge"};
    // The two cases cover both kinds of renderer and two different slots; the skinned one uses a
    // middle slot so that a wrong index would damage a neighbour.
    for (auto [g, skin, slot] : {std::tuple{skinned, true, 1}, std::tuple{rigid, false, 0}}) {
        auto* load = g->AddComponent<LoadPlayer>();
        load->isMaterial = true;
        load->isSkinMesh = skin;
        load->MaterialLayerNumber = slot;
        load->materialToRender = {"us", "canadian", "uk"};
    }
    engine->Frame();
    // Character 3 takes the third material, and only slot 1 changes; the entries around it must
    // survive.
    EXPECT_EQ(skinned->GetComponent<SkinnedMeshRenderer>()->materials,
              (std::vector<std::string>{"skin", "uk", "boots"}));
    EXPECT_EQ(rigid->GetComponent<MeshRenderer>()->materials, std::vector<std::string>{"uk"});
}

} // namespace
} // namespace patrol::test
