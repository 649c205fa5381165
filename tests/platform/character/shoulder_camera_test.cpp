// The on-foot camera over the shoulder: the centre of the view (where the
// crosshair is and the gun's shots go) passes beside the policeman however
// the view is turned, the camera stays out of the horse and of walls, and
// it only turns when the player looks.
#include "character_fixture.h"
#include "platform/character/camera_controller.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

#include <gtest/gtest.h>

namespace patrol::test {
namespace {

class ShoulderCameraTest : public CharacterTest {
protected:
    void SetUp() override
    {
        CharacterTest::SetUp();
        Ground();
        cop = Policeman({0, 0, 0});
        follow = GameObject::Create("MainCamera")->AddComponent<CameraController>();
        follow->character = cop->transform();
        follow->distance = 3.2f;
        follow->pivotHeight = 1.7f;
        follow->shoulder = 0.75f;
        follow->lift = 1.0f;
        cop->cameraTransform = follow->transform();
    }

    // What the centre of the view meets first, his own colliders included.
    Collider* OnCentreLine() const
    {
        const Transform& cam = *follow->transform();
        RaycastHit hit;
        return Physics::Raycast(cam.position(), cam.forward(), hit, 50) ? hit.collider : nullptr;
    }
    // A collider other than his within the camera's clearance.
    Collider* AroundCamera() const
    {
        for (Collider* c : Physics::OverlapSphere(follow->transform()->position(), follow->clearance * 0.9f))
            if (!c->transform()->IsChildOf(*cop->transform())) return c;
        return nullptr;
    }

    ThirdPersonController* cop = nullptr;
    CameraController* follow = nullptr;
};

TEST_F(ShoulderCameraTest, TheCentreOfTheViewNeverLiesOnHimAndTheCameraNeverInAnything)
{
    // The horse stands at his right, as it does after a dismount, and a wall behind.
    Box("Horse", {1.3f, 0.85f, 0}, {0.9f, 1.7f, 2.4f});
    Box("Wall", {0, 2, -3.5f}, {12, 4, 1});
    engine->Frame();
    for (float pitch : {-40.0f, -10.0f, 0.0f, 15.0f, 45.0f, 70.0f})
        for (float yaw = 0; yaw < 360; yaw += 15) {
            follow->yaw = yaw;
            follow->pitch = pitch;
            engine->Frame();
            SCOPED_TRACE(testing::Message() << "yaw " << yaw << ", pitch " << pitch);
            const Collider* met = OnCentreLine();
            EXPECT_TRUE(met == nullptr || !met->transform()->IsChildOf(*cop->transform()))
                << "the crosshair lies on him";
            const Collider* inside = AroundCamera();
            EXPECT_EQ(inside, nullptr) << "the camera is in " << (inside ? inside->gameObject()->name : "");
        }
    // Looking the way the horse faces it stands on his right: the camera
    // takes his left shoulder rather than squeeze in beside the horse.
    follow->yaw = 0;
    follow->pitch = 10;
    engine->RunFrames(30);
    EXPECT_LT(follow->transform()->position().x, -0.5f);
    // Looking away from the horse it stands right behind him: the camera
    // rises over its back rather than crowd in at his shoulder.
    follow->yaw = 270;
    follow->pitch = 10;
    engine->RunFrames(30);
    const Vec3 cam = follow->transform()->position();
    EXPECT_GT(cam.y, 1.7f + 0.7f);
    EXPECT_GT(cam.x, 1.0f) << "behind him, over the horse";
    EXPECT_EQ(AroundCamera(), nullptr);
}

TEST_F(ShoulderCameraTest, LookingAtAPointPutsItOnTheCentreLineFromBesideHim)
{
    engine->Frame();
    for (const Vec3 point : {Vec3(-6, 0.5f, 15), Vec3(8, 1.2f, 6), Vec3(0, 1, -12), Vec3(3, 4, 3)}) {
        follow->LookAt(point);
        const Transform& cam = *follow->transform();
        const Vec3 toPoint = (point - cam.position()).normalized();
        EXPECT_LT(Vec3::Distance(cam.forward(), toPoint), 1e-3f) << point.x << " " << point.z;
    }
}

TEST_F(ShoulderCameraTest, WalkingTurnsNothingButTheLook)
{
    follow->yaw = 30;
    engine->Frame();
    const Vec3 facing = follow->transform()->forward();
    // He walks right across the view and back towards it, past a parked car.
    Box("Car", {2.5f, 0.75f, -1}, {1.8f, 1.5f, 4});
    for (auto [h, v] : {std::pair{1.0f, 0.0f}, {0.0f, -1.0f}, {-1.0f, 0.5f}}) {
        input().SetAxis("Horizontal", h);
        input().SetAxis("Vertical", v);
        for (int i = 0; i < 40; ++i) {
            engine->Frame();
            ASSERT_LT(Vec3::Distance(follow->transform()->forward(), facing), 1e-4f);
            ASSERT_EQ(AroundCamera(), nullptr);
        }
    }
}

// The level is won: the camera leaves his shoulder and the horse right
// behind him, and looks down on him from a clear side, with him standing in
// the free band left of the completion panel; looks turn it no more.
TEST_F(ShoulderCameraTest, TheOverviewLooksDownOnHimFromAClearSideBesideThePanel)
{
    Box("Horse", {0, 0.85f, -1.3f}, {2.4f, 1.7f, 0.9f});
    follow->gameObject()->AddComponent<Camera>();
    follow->yaw = 0;
    engine->RunFrames(10);
    follow->Overview();
    engine->Frame();
    const Vec3 subject = cop->transform()->position() + Vec3::up() * (follow->pivotHeight / 2);
    const Vec3 cam = follow->transform()->position();
    EXPECT_NEAR(Vec3::Distance(cam, subject), follow->overviewDistance, 0.05f);
    EXPECT_GT(cam.y - subject.y, 3.5f) << "looking down";
    Vec3 away = cam - subject;
    away.y = 0;
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(subject, away.normalized(), hit, 4)) << "the horse is between";
    EXPECT_EQ(AroundCamera(), nullptr);
    const Vec3 seen = follow->GetComponent<Camera>()->WorldToScreenPoint(subject);
    EXPECT_GT(seen.z, 0);
    EXPECT_GT(seen.x, 0);
    EXPECT_LT(seen.x, 0.22f * 1280) << "left of the panel";
    EXPECT_GT(seen.y, 0.25f * 720);
    EXPECT_LT(seen.y, 0.75f * 720);
    follow->Rotate(40, 10);
    engine->RunFrames(5);
    EXPECT_LT(Vec3::Distance(follow->transform()->position(), cam), 1e-4f);
}

} // namespace
} // namespace patrol::test
