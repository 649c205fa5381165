// Looking and aiming on foot: the look axes turn the camera, the crosshair
// reads what the centre of the view meets, and a shot at the crosshair
// strikes it; the policeman faces the view while he attacks.
#include "character_fixture.h"
#include "platform/character/camera_controller.h"
#include "platform/character/camera_handler.h"
#include "platform/character/crosshair.h"
#include "platform/character/damage_indicator.h"
#include "platform/character/hitscan_weapon.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"

#include <cmath>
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

TEST_F(LookTest, EachShotShowsTheGunsMuzzleFlashWithItsTracer)
{
    GameObject* gun = GameObject::Create("Gun", cop->transform());
    auto* weapon = gun->AddComponent<HitscanWeapon>();
    weapon->aimCamera = follow->transform();
    weapon->muzzleFlash = GameObject::Create("Flash", gun->transform());
    weapon->muzzleFlash->SetActive(false);
    engine->Frame();
    ASSERT_TRUE(weapon->Fire());
    EXPECT_TRUE(weapon->muzzleFlash->activeSelf());
    engine->RunFrames(6);
    EXPECT_FALSE(weapon->muzzleFlash->activeSelf());
}

TEST_F(LookTest, BeingShotFlashesTheScreenAndPointsToWhereTheShotCameFrom)
{
    GameObject* hud = GameObject::Create("DamageIndicator");
    auto* indicator = hud->AddComponent<DamageIndicator>();
    indicator->cameraController = follow;
    auto* flash = GameObject::Create("Flash", hud->transform())->AddComponent<Image>();
    auto* pointer = GameObject::Create("Pointer", hud->transform())->AddComponent<Image>();
    indicator->flash = flash;
    indicator->pointer = pointer;
    engine->Frame();
    EXPECT_FALSE(flash->gameObject()->activeSelf());
    EXPECT_FALSE(pointer->gameObject()->activeSelf());

    // Shot from the left of the view (it looks along +z from 4 behind him), then from behind.
    struct Case {
        Vec3 shooter;
        float bearing;
    };
    for (const Case& c : {Case{{-30, 1.5f, -4}, -90.0f}, Case{{0.5f, 1.5f, -15}, 180.0f}}) {
        GameObject* gunman = GameObject::Create("Gunman");
        gunman->transform()->SetPosition(c.shooter);
        Damage shot;
        shot.damageValue = 5;
        shot.sender = gunman;
        cop->GetComponent<Health>()->TakeDamage(shot);
        engine->Frame();
        EXPECT_TRUE(flash->gameObject()->activeSelf());
        EXPECT_GT(flash->color.a, 0.2f);
        ASSERT_TRUE(pointer->gameObject()->activeSelf());
        EXPECT_NEAR(Mathf::DeltaAngle(indicator->hitBearing, c.bearing), 0.0f, 8.0f);
        // On the ring round the crosshair, on the shooter's side.
        const float a = c.bearing * Mathf::Deg2Rad;
        EXPECT_NEAR(pointer->x, 640 + std::sin(a) * indicator->pointerRadius, 30.0f);
        EXPECT_NEAR(pointer->y, 360 + std::cos(a) * indicator->pointerRadius, 30.0f);
        engine->RunFrames(30);
        EXPECT_FALSE(flash->gameObject()->activeSelf()) << "faded";
        engine->RunFrames(40);
        EXPECT_FALSE(pointer->gameObject()->activeSelf());
    }
}

} // namespace
} // namespace patrol::test
