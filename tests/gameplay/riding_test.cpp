// Riding and fighting on foot: cameras, overlays and arrows follow the mode,
// the weapon switch locks itself for a while, and the mount button shows in
// the horse's mount zone.
#include "gameplay_fixture.h"
#include "platform/character/third_person_controller.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"

namespace patrol::test {
namespace {

// Compares by distance rather than exact equality, since moving a transform between parents
// recomputes its local position and can leave rounding error in the world position. A failure
// prints only the actual point `a`.
void ExpectNear(Vec3 a, Vec3 b)
{
    EXPECT_LT(Vec3::Distance(a, b), 1e-4f) << a.x << "," << a.y << "," << a.z;
}

class GamePlayRidingTest : public GameplayTest {
protected:
    void SetUp() override
    {
        GameplayTest::SetUp();
        // Set after the base fixture's own set-up and before any test here builds its level or
        // scene.
        GameConstants::ActiveCar1 = true;
    }
};

TEST_F(GamePlayRidingTest, MountingAndDismountingSwitchCamerasOverlaysAndArrows)
{
    BuildLevel(2);
    GameObject* rig = GameObject::Create("CameraRig");
    // The camera starts under a rig of its own, so the test can tell that mounting takes it from
    // there to the horse, and that dismounting leaves it with no parent at all rather than back on
    // the rig.
    mainCam->transform()->SetParent(rig->transform());
    mainCam->transform()->SetPosition({1, 2, 3});
    CloseDialog();

    gpm->changeController(); // mounted
    EXPECT_TRUE(gpm->changeWeapon);
    EXPECT_TRUE(horseCamera->activeSelf());
    EXPECT_TRUE(horseCanvas->activeSelf());
    EXPECT_FALSE(mainCanvas->activeSelf());
    EXPECT_FALSE(mainCam->activeSelf());
    EXPECT_EQ(mainCam->transform()->parent(), horse->transform());
    // The parent has changed but the world position has not: the move to the horse must keep the
    // camera where it stood.
    ExpectNear(mainCam->transform()->position(), {1, 2, 3});
    EXPECT_FALSE(us->GetComponent<AimIK>()->enabled);
    for (GameObject* a : arrows) EXPECT_EQ(a->transform()->localPosition(), (Vec3{0.04f, 1.346f, -0.18f}));

    mainCam->transform()->SetPosition({4, 5, 6}); // carried by the horse meanwhile
    gpm->changeController();                      // dismounted
    EXPECT_FALSE(gpm->changeWeapon);
    EXPECT_FALSE(horseCamera->activeSelf());
    EXPECT_FALSE(horseCanvas->activeSelf());
    EXPECT_TRUE(mainCanvas->activeSelf());
    EXPECT_TRUE(mainCam->activeSelf());
    EXPECT_EQ(mainCam->transform()->parent(), nullptr);
    ExpectNear(mainCam->transform()->position(), {4, 5, 6});
    EXPECT_TRUE(us->GetComponent<AimIK>()->enabled);
    for (GameObject* a : arrows) EXPECT_EQ(a->transform()->localPosition(), (Vec3{-0.069f, 2.004f, 0.095f}));
}

TEST_F(GamePlayRidingTest, TheSwitchIsDeadForTwoSecondsAndItsWidgetForTwoAndAHalf)
{
    BuildLevel(5);
    CloseDialog();
    ASSERT_TRUE(switchBtn->activeSelf());
    std::vector<std::string> icons;
    // An odd number of presses shows the icon alternating and coming round again: gun, stick, gun.
    // Each pass runs 2.55 s in all, so the next press finds both locks released.
    for (int press = 0; press < 3; ++press) {
        gpm->changeSprite();
        icons.push_back(shootBtn->sprite);
        EXPECT_FALSE(switchButton->interactable);
        EXPECT_FALSE(switchInput->enabled);
        // The waits bracket each limit by 0.05 s. At 1.95 s both are locked, at 2.05 s the input
        // is back, at 2.45 s the button still refuses and at 2.55 s it accepts.
        RunSeconds(1.95f);
        EXPECT_FALSE(switchButton->interactable);
        EXPECT_FALSE(switchInput->enabled);
        RunSeconds(0.1f);
        EXPECT_FALSE(switchButton->interactable);
        EXPECT_TRUE(switchInput->enabled);
        RunSeconds(0.4f);
        EXPECT_FALSE(switchButton->interactable);
        RunSeconds(0.1f);
        EXPECT_TRUE(switchButton->interactable);
    }
    EXPECT_EQ(icons, (std::vector<std::string>{"gun_icon", "stick_icon", "gun_icon"}));
    EXPECT_TRUE(Logged("test7"));
}

TEST_F(GamePlayRidingTest, TheLockoutDoesNotRunOutWhilePaused)
{
    BuildLevel(5);
    CloseDialog();
    gpm->changeSprite();
    gpm->pauseGame();
    // Twice the longer lock of 2.5 s, so both would have been released by now had the game not
    // been paused.
    RunSeconds(5);
    EXPECT_FALSE(switchInput->enabled);
    EXPECT_FALSE(switchButton->interactable);
}

TEST_F(GamePlayRidingTest, TheMountButtonShowsWhileThePlayerStandsInTheMountZone)
{
    BuildScene(2);
    BoxCollider* zone = mountZone->gameObject()->AddComponent<BoxCollider>();
    zone->isTrigger = true;
    zone->size = {4, 4, 4};
    us->AddComponent<BoxCollider>();
    // Kinematic, so gravity and contacts don't move him and he stays where the test puts him.
    us->AddComponent<Rigidbody>()->isKinematic = true;
    us->AddComponent<ThirdPersonController>(); // the zone knows him as its rider
    GameObject* dog = GameObject::Create("Dog");
    dog->AddComponent<BoxCollider>();
    dog->AddComponent<Rigidbody>()->isKinematic = true;
    // Starts away from the horse, so the first showing of the button is owed to the player alone.
    dog->transform()->SetPosition({0, 0, 100});
    engine->Frame();
    CloseDialog();
    // A copy taken once, so every later move goes to the same spot.
    const Vec3 nearHorse = horse->transform()->position();

    us->transform()->SetPosition(nearHorse);
    // Gives physics time to step and report the overlap, as setting a position does not itself
    // raise trigger events.
    RunSeconds(0.1f);
    EXPECT_TRUE(horseMount->activeSelf());
    dog->transform()->SetPosition(nearHorse);
    RunSeconds(0.1f);
    dog->transform()->SetPosition({0, 0, 100});
    RunSeconds(0.1f);
    EXPECT_TRUE(horseMount->activeSelf()); // another leaving leaves him within reach
    us->transform()->SetPosition({0, 0, -100});
    RunSeconds(0.1f);
    EXPECT_FALSE(horseMount->activeSelf());

    // Something else walking in does not show it.
    dog->transform()->SetPosition(nearHorse);
    RunSeconds(0.1f);
    EXPECT_FALSE(horseMount->activeSelf());
}

TEST_F(GamePlayRidingTest, TheHorseTurnPlaysItsSound)
{
    BuildLevel(2);
    auto* sound = horse->AddComponent<AudioSource>();
    // Without this the source could start by itself, and the count of one would no longer prove
    // that the turn played it.
    sound->playOnAwake = false;
    gpm->horseUturnSound = sound;
    gpm->horseTurn();
    EXPECT_EQ(sound->playCount(), 1);
}

} // namespace
} // namespace patrol::test
