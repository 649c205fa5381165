// The camera and look-at helpers, driven by the real frame loop.
#include "platform/app/input_system.h"
#include "platform/app/key_code.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "support/engine_fixture.h"
#include "support/expect_near.h"
#include "world/camera_movement.h"
#include "world/my_look_at.h"
#include "world/orbit_cam.h"
#include "world/smooth_mouse_look.h"
#include "world/target_follow_cam.h"

namespace patrol::test {
namespace {

class CamerasTest : public EngineTest {
protected:
    void SetUp() override { EngineTest::SetUp(); }

    // The object has no parent, so the local pose set here is also its world pose.
    static GameObject* At(const char* name, Vec3 position, Vec3 euler = {})
    {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetLocalPosition(position);
        g->transform()->SetLocalEulerAngles(euler);
        return g;
    }

    InputSystem& input() { return InputSystem::Of(*engine); }
};

struct PitchCase {
    float startPitch; // degrees, as set
    float heldPitch;  // degrees after the clamp
};

// Each case builds its own target and camera and destroys both at the end, so no camera of an
// earlier pitch is left running.
TEST_F(CamerasTest, OrbitCamClampsTheStartingPitchOnceAndKeepsItsOffset)
{
    // A camera tilted 10 degrees up reads 350 and lands on the upper limit.
    for (PitchCase c : {PitchCase{85, 80}, PitchCase{-10, 80}, PitchCase{30, 30}}) {
        SCOPED_TRACE(c.startPitch);
        GameObject* target = At("Target", {1, 0, 2});
        auto* cam = At("Camera", {0, 3, -4}, {c.startPitch, 20, 0})->AddComponent<OrbitCam>();
        cam->target = target->transform();
        engine->Frame();
        const Quaternion held = Quaternion::Euler(c.heldPitch, 20, 0);
        EXPECT_TRUE(cam->transform()->rotation() == held);
        // The camera sits five units behind the target along the held view, although it was placed
        // about 6.8 units away. For a pitch of 30 that puts it 5 * sin(30) = 2.5 above the target.
        ExpectNear(cam->transform()->position(), held * Vec3(0, 0, -5) + Vec3(1, 0, 2));

        // The target jumps ten units along x; the camera must shift by the same amount with its
        // rotation unchanged.
        target->transform()->SetLocalPosition({11, 0, 2});
        engine->RunFrames(3);
        EXPECT_TRUE(cam->transform()->rotation() == held);
        ExpectNear(cam->transform()->position(), held * Vec3(0, 0, -5) + Vec3(11, 0, 2));
        Destroy(target);
        Destroy(cam->gameObject());
    }
}

TEST_F(CamerasTest, OrbitCamWithoutTargetLeavesItsObjectAlone)
{
    // A pitch of 85 is beyond the upper limit of 80, so finding it unchanged shows that the clamp
    // is skipped as well as the move.
    auto* cam = At("Camera", {0, 3, -4}, {85, 0, 0})->AddComponent<OrbitCam>();
    engine->RunFrames(3);
    EXPECT_EQ(cam->transform()->position(), Vec3(0, 3, -4));
    EXPECT_TRUE(cam->transform()->rotation() == Quaternion::Euler(85, 0, 0));
}

TEST_F(CamerasTest, OrbitCamClampAngleWrapsOneTurnThenClamps)
{
    // -370 + 360 = -10 and 370 - 360 = 10, both inside the range. 350 is less than a full turn, so
    // it is not read as -10 but cut to 80.
    EXPECT_FLOAT_EQ(OrbitCam::ClampAngle(-370, -20, 80), -10);
    EXPECT_FLOAT_EQ(OrbitCam::ClampAngle(370, -20, 80), 10);
    EXPECT_FLOAT_EQ(OrbitCam::ClampAngle(350, -20, 80), 80);
    EXPECT_FLOAT_EQ(OrbitCam::ClampAngle(-30, -20, 80), -20);
}

TEST_F(CamerasTest, TargetFollowCamSettlesBehindAndAboveItsTarget)
{
    GameObject* target = At("Target", {0, 1, 0}, {0, 90, 0});
    auto* cam = At("Camera", {0, 0, 0})->AddComponent<TargetFollowCam>();
    cam->target = target->transform();
    // Ten seconds at 60 frames a second, enough for the smoothed motion to come to rest ten units
    // behind the target and five above it.
    engine->RunFrames(600);
    // Heading 90: behind means towards -x.
    ExpectNear(cam->transform()->position(), {-10, 6, 0}, 0.05f);
    // From (-10, 6, 0) a look straight at the target has an x part of 10 / 11.2, about 0.89, so
    // the bound leaves room for the downward tilt.
    EXPECT_GT(Vec3::Dot(cam->transform()->forward(), Vec3(1, 0, 0)), 0.8f);
}

TEST_F(CamerasTest, CameraMovementWheelRisesAndAdvancesAlongTheWorld)
{
    auto* cam = At("Camera", {0, 2, 0}, {0, 90, 0})->AddComponent<CameraMovement>();
    input().SetAxis("Mouse ScrollWheel", 0.1f);
    engine->Frame();
    // One frame of 0.1 on the wheel gives 0.2 up and 0.2 along world z, though the camera is
    // turned 90 degrees and faces +x.
    ExpectNear(cam->transform()->position(), {0, 2.2f, 0.2f});

    // An axis keeps its value across frames, so the wheel must be zeroed or it would add to the
    // key's movement.
    input().SetAxis("Mouse ScrollWheel", 0);
    input().SetKey(KeyCode::UpArrow, true); // the world's forward, whatever the camera faces
    // Sixty frames are one second, in which the key moves the camera two units: z goes from 0.2 to
    // 2.2.
    engine->RunFrames(60);
    ExpectNear(cam->transform()->position(), {0, 2.2f, 2.2f}, 0.01f);
}

TEST_F(CamerasTest, CameraMovementDragLimitsThePitchButNotTheTurn)
{
    auto* cam = At("Camera", {0, 2, 0})->AddComponent<CameraMovement>();
    input().SetMouseButton(0, true);
    input().SetAxis("Mouse Y", 60);   // 100 degrees a frame upwards
    input().SetAxis("Mouse X", 3.6f); // 6 degrees a frame sideways
    engine->RunFrames(50);
    const Vec3 angles = cam->transform()->localEulerAngles();
    // Angles read back as 0 to 360, so 45 degrees upwards appears as 360 - 45 = 315.
    EXPECT_NEAR(angles.x, 315, 0.01f); // 45 degrees above the horizon
    // 50 frames * 6 degrees = 300, far past the pitch limit, so the turn is not clamped.
    EXPECT_NEAR(angles.y, 300, 0.05f);

    input().SetAxis("Mouse Y", -60);
    engine->RunFrames(5);
    EXPECT_NEAR(cam->transform()->localEulerAngles().x, 45, 0.01f);

    input().SetMouseButton(0, false);
    engine->RunFrames(5);
    EXPECT_NEAR(cam->transform()->localEulerAngles().x, 45, 0.01f); // released: held as it was
}

TEST_F(CamerasTest, SmoothMouseLookTurnsItsObjectBackEveryFrame)
{
    for (auto axes : {SmoothMouseLook::RotationAxes::MouseXAndY, SmoothMouseLook::RotationAxes::MouseX,
                      SmoothMouseLook::RotationAxes::MouseY}) {
        SCOPED_TRACE(static_cast<int>(axes));
        // The parent's turn makes local and world rotation differ, so a pose read in one space and
        // written in the other would fail the check.
        GameObject* parent = At("Parent", {}, {0, 45, 0});
        GameObject* head = GameObject::Create("Head", parent->transform());
        head->transform()->SetLocalEulerAngles({10, 30, 0});
        auto* look = head->AddComponent<SmoothMouseLook>();
        look->axes = axes;
        // Lets the component take its starting pose before Rotate disturbs it; that pose is what
        // the next frame must bring back.
        engine->Frame();
        head->transform()->Rotate(Vec3(20, 50, 5));
        engine->Frame();
        EXPECT_TRUE(head->transform()->localRotation() == Quaternion::Euler(10, 30, 0));
        Destroy(parent);
    }
}

TEST_F(CamerasTest, MyLookAtFollowsItsTargetAndWaitsWithoutOne)
{
    GameObject* target = At("Target", {10, 0, 0});
    auto* arrow = At("Arrow", {0, 0, 0})->AddComponent<MyLookAt>();
    // With no target yet, the arrow must keep its direction and the frame must log no exception.
    engine->Frame();
    ExpectNear(arrow->transform()->forward(), {0, 0, 1});
    EXPECT_FALSE(Logged("Exception in "));
    arrow->target = target->transform();
    engine->Frame();
    ExpectNear(arrow->transform()->forward(), {1, 0, 0});
    target->transform()->SetLocalPosition({0, 0, -10});
    engine->Frame();
    ExpectNear(arrow->transform()->forward(), {0, 0, -1});
    // A destroyed target counts as none: the arrow keeps the last direction it had.
    Destroy(target);
    engine->Frame();
    ExpectNear(arrow->transform()->forward(), {0, 0, -1});
    EXPECT_FALSE(Logged("Exception in "));
}

} // namespace
} // namespace patrol::test
