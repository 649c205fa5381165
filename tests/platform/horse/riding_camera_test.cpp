// The camera while riding: behind the horse whichever way it goes, free to
// look round with the look axes, and back behind once the look stops.
#include "platform/character/camera_controller.h"
#include "platform/character/character_fixture.h"
#include "platform/core/mathf.h"
#include "platform/horse/horse_controller.h"
#include "platform/horse/riding_camera.h"

#include <gtest/gtest.h>

namespace patrol::test {
namespace {

class RidingCameraTest : public CharacterTest {
protected:
    void SetUp() override
    {
        CharacterTest::SetUp();
        Ground();
        FromContent("Policeman1", {1.6f, 0, 0});
        horse = FromContent("Horse", {0, 0, 0})->GetComponent<HorseController>();
        GameObject* cam = GameObject::Create("HorseCamera");
        cam->SetActive(false);
        follow = cam->AddComponent<CameraController>();
        follow->character = horse->transform();
        follow->distance = 7;
        riding = cam->AddComponent<RidingCamera>();
        engine->RunFrames(10);
        input().SetButton("Mount", true);
        engine->Frame();
        input().SetButton("Mount", false);
        EXPECT_TRUE(horse->isMounted);
        cam->SetActive(true); // the game shows the riding camera on mounting
        engine->Frame();
    }

    static float Heading(const Transform& t)
    {
        const Vec3 f = t.forward();
        return Mathf::Atan2(f.x, f.z) * Mathf::Rad2Deg;
    }
    // Degrees between the camera's heading and the horse's.
    float OffBehind() const
    {
        return Mathf::Abs(Mathf::DeltaAngle(Heading(*follow->transform()), Heading(*horse->transform())));
    }
    // Where the camera stands, seen from the horse: negative z is behind it.
    Vec3 FromHorse() const
    {
        return horse->transform()->InverseTransformPoint(follow->transform()->position());
    }

    HorseController* horse = nullptr;
    CameraController* follow = nullptr;
    RidingCamera* riding = nullptr;
};

TEST_F(RidingCameraTest, AfterTheHorseTurnsNinetyDegreesTheCameraIsBehindItWithinASecond)
{
    EXPECT_LT(OffBehind(), 0.5f);
    // Full right rein for one second: 90 degrees at the horse's 90 per second.
    input().SetAxis("Horizontal", 1);
    engine->RunFrames(60);
    input().SetAxis("Horizontal", 0);
    EXPECT_NEAR(Mathf::Repeat(Heading(*horse->transform()), 360), 90.0f, 2.0f);
    EXPECT_GT(OffBehind(), 5.0f); // it lags a little while the horse turns
    engine->RunFrames(60);
    EXPECT_LT(OffBehind(), 2.0f);
    EXPECT_LT(FromHorse().z, -5.0f);
    EXPECT_NEAR(FromHorse().x, 0.0f, 0.3f);

    // Riding south it stays north of the horse, looking at its back, not its face.
    input().SetAxis("Horizontal", 1);
    engine->RunFrames(60);
    input().SetAxis("Horizontal", 0);
    engine->RunFrames(60);
    EXPECT_LT(OffBehind(), 2.0f);
    EXPECT_GT(follow->transform()->position().z, horse->transform()->position().z + 5.0f);
    EXPECT_GT(Vec3::Dot(follow->transform()->forward(), Vec3::back()), 0.9f);
}

TEST_F(RidingCameraTest, ATapOfATurningKeyTurnsALittleHoldingItTurnsSteadilyAndTheCameraNeverSwingsPast)
{
    const float start = Heading(*horse->transform());
    // Each frame: the camera's heading may close on the horse's, never pass it.
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            engine->Frame();
            const float gap = Mathf::DeltaAngle(Heading(*follow->transform()), Heading(*horse->transform()));
            ASSERT_GE(gap, -0.05f) << "the camera swung past the horse";
        }
    };
    // A quarter-second tap of D turns the horse a few degrees, not a
    // quarter second at full rein (22.5).
    input().SetKey(KeyCode::D, true);
    run(15);
    input().SetKey(KeyCode::D, false);
    run(90);
    const float tapped = Mathf::DeltaAngle(start, Heading(*horse->transform()));
    EXPECT_GT(tapped, 4.0f);
    EXPECT_LT(tapped, 12.0f);
    EXPECT_LT(OffBehind(), 0.5f);

    // Held, it turns at full rein once the key is in: 90 degrees a second.
    input().SetKey(KeyCode::D, true);
    run(30);
    const float settled = Heading(*horse->transform());
    run(60);
    EXPECT_NEAR(Mathf::DeltaAngle(settled, Heading(*horse->transform())), 90.0f, 1.0f);
    input().SetKey(KeyCode::D, false);
    run(90);
    EXPECT_LT(OffBehind(), 0.5f);
}

TEST_F(RidingCameraTest, MouseXHeldLooksRoundAndTheCameraReturnsBehindWhenTheLookStops)
{
    input().SetAxis("Mouse X", 1);
    engine->RunFrames(30); // 3 degrees a frame
    input().SetAxis("Mouse X", 0);
    EXPECT_NEAR(riding->lookYaw, 90.0f, 1e-3f);
    EXPECT_NEAR(OffBehind(), 90.0f, 0.5f);
    EXPECT_GT(FromHorse().x, -7.5f);
    EXPECT_LT(FromHorse().x, -6.0f); // looking right from its left side

    // Held still for a moment, the look stays where it was put...
    engine->RunFrames(static_cast<int>(riding->returnDelay * 60) - 5);
    EXPECT_NEAR(OffBehind(), 90.0f, 0.5f);
    // ...then it swings back behind the horse.
    engine->RunFrames(60);
    EXPECT_LT(OffBehind(), 0.5f);

    // Mouse Y tilts it within the pitch limits, and that too comes back.
    input().SetAxis("Mouse Y", -1);
    engine->RunFrames(60);
    input().SetAxis("Mouse Y", 0);
    EXPECT_EQ(follow->pitch, follow->maxPitch);
    engine->RunFrames(120);
    EXPECT_NEAR(follow->pitch, riding->restPitch, 1e-3f);
}

} // namespace
} // namespace patrol::test
