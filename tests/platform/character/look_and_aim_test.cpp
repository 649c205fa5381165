// Looking and aiming on foot: the look axes turn the camera, the crosshair
// reads what the centre of the view meets, and a shot at the crosshair
// strikes it; the policeman faces the view while he attacks.
#include "character_fixture.h"
#include "platform/character/camera_controller.h"
#include "platform/character/camera_handler.h"
#include "platform/character/crosshair.h"
#include "platform/character/hitscan_weapon.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"

#include <gtest/gtest.h>

namespace patrol::test {
namespace {

class LookTest : public CharacterTest {
protected:
    void SetUp() override
    {
        CharacterTest::SetUp();
        Ground();
        cop = Policeman({0, 0, 0});
        GameObject* cam = GameObject::Create("MainCamera");
        follow = cam->AddComponent<CameraController>();
        follow->character = cop->transform();
        follow->pitch = 0;
        handler = cam->AddComponent<CameraHandler>();
        cop->cameraTransform = cam->transform();
        engine->Frame();
    }

    ThirdPersonController* cop = nullptr;
    CameraController* follow = nullptr;
    CameraHandler* handler = nullptr;
};

TEST_F(LookTest, MouseXHeldTurnsTheCameraAndMouseYTiltsItWithinItsLimits)
{
    input().SetAxis("Mouse X", 0.5f);
    engine->RunFrames(20);
    EXPECT_NEAR(follow->yaw, 20 * 0.5f * handler->sensitivity, 1e-3f);
    // The camera itself faces the new way, not only its number.
    const Vec3 f = follow->transform()->forward();
    EXPECT_NEAR(Mathf::Atan2(f.x, f.z) * Mathf::Rad2Deg, 30.0f, 0.1f);

    input().SetAxis("Mouse X", 0);
    input().SetAxis("Mouse Y", 1); // up looks up, down to the lower limit
    engine->RunFrames(60);
    EXPECT_EQ(follow->pitch, follow->minPitch);
    input().SetAxis("Mouse Y", -1);
    engine->RunFrames(60);
    EXPECT_EQ(follow->pitch, follow->maxPitch);
    EXPECT_NEAR(follow->yaw, 30.0f, 1e-3f);
}

TEST_F(LookTest, NoLookTurnsTheCameraWhileTheGameIsPaused)
{
    Time::SetTimeScale(0);
    input().SetAxis("Mouse X", 1);
    engine->RunFrames(10);
    EXPECT_EQ(follow->yaw, 0.0f);
    Time::SetTimeScale(1);
    engine->RunFrames(1);
    EXPECT_NEAR(follow->yaw, handler->sensitivity, 1e-4f);
}

TEST_F(LookTest, TheCrosshairMarksWhatTheViewMeetsAndAShotThereStrikesIt)
{
    // A target off to the right: the view has to be turned onto it.
    GameObject* soldier = Box("Soldier", {6, 1.2f, 6}, {0.7f, 2.4f, 0.5f});
    soldier->tag = "Boss";
    auto* soldierHealth = soldier->AddComponent<Health>();
    GameObject* wall = Box("Wall", {-6, 1.5f, 6}, {1, 3, 1});

    GameObject* hud = GameObject::Create("Crosshair");
    hud->AddComponent<Image>();
    auto* crosshair = hud->AddComponent<Crosshair>();
    crosshair->cameras = {follow->transform()};
    GameObject* gun = GameObject::Create("Gun", cop->transform());
    auto* weapon = gun->AddComponent<HitscanWeapon>();
    weapon->aimCamera = follow->transform();
    weapon->damage.damageValue = 30;
    engine->Frame();
    EXPECT_FALSE(crosshair->onTarget); // straight ahead: open ground
    EXPECT_EQ(crosshair->target.get(), nullptr);

    // 45 degrees to the right puts the soldier's middle on the centre line
    // through the pivot (1.6 up, so a little high, still on his body).
    input().SetAxis("Mouse X", 45.0f / (15 * handler->sensitivity));
    engine->RunFrames(15);
    input().SetAxis("Mouse X", 0);
    engine->Frame();
    EXPECT_TRUE(crosshair->onTarget);
    EXPECT_EQ(crosshair->target.get(), soldier);
    EXPECT_EQ(hud->GetComponent<Image>()->color, crosshair->onTargetColor);
    ASSERT_TRUE(weapon->Fire());
    EXPECT_EQ(soldierHealth->currentHealth, 70.0f);

    // Onto the wall: marked, but not as a target.
    input().SetAxis("Mouse X", -90.0f / (15 * handler->sensitivity));
    engine->RunFrames(15);
    input().SetAxis("Mouse X", 0);
    engine->Frame();
    EXPECT_EQ(crosshair->target.get(), wall);
    EXPECT_FALSE(crosshair->onTarget);
    EXPECT_EQ(hud->GetComponent<Image>()->color, crosshair->color);

    // No camera in use: no crosshair.
    follow->gameObject()->SetActive(false);
    engine->Frame();
    EXPECT_FALSE(hud->GetComponent<Image>()->enabled);
}

TEST_F(LookTest, AttackHeldTurnsHimToFaceTheViewSoTheStickGoesWhereTheCameraLooks)
{
    follow->yaw = 90; // the view looks along +x; he faces +z
    engine->Frame();
    EXPECT_LT(Vec3::Distance(cop->transform()->forward(), Vec3::forward()), 1e-3f);
    input().SetButton("Attack", true);
    engine->RunFrames(15); // 720 degrees a second
    EXPECT_LT(Vec3::Distance(cop->transform()->forward(), Vec3::right()), 1e-3f);
    // Walking forward meanwhile goes along the view, facing it.
    input().SetAxis("Horizontal", -1);
    engine->RunFrames(30);
    EXPECT_LT(Vec3::Distance(cop->transform()->forward(), Vec3::right()), 1e-3f);
    EXPECT_GT(cop->transform()->position().z, 1.5f); // stepped to his left, along +z
}

} // namespace
} // namespace patrol::test
