// The policeman on foot: walking against the camera's view, the camera that
// follows him, health and death.
#include "character_fixture.h"
#include "platform/anim/animator.h"
#include "platform/character/camera_controller.h"
#include "platform/character/damage.h"
#include "platform/character/death_ability.h"

#include <gtest/gtest.h>

namespace patrol::test {
namespace {

// These scenes place the policeman with the fixture, drive him by the named input axes or by
// direct calls, and compare positions after a counted number of frames. Walking depends on a
// camera for its direction, while the following camera depends on the character for its place, so
// the two are tried both apart and together. The death tests go through Health and its hooks, then
// through the ability that drives the animator and switches the controller off.
TEST_F(CharacterTest, WalksForwardAlongTheCameraViewAndStopsAtAWall)
{
    Ground();
    Box("Wall", {6, 1.5f, 0}, {1, 3, 10});
    ThirdPersonController* cop = Policeman({0, 0, 0});
    GameObject* camera = GameObject::Create("Camera");
    camera->transform()->SetPosition({-4, 2, 0});
    camera->transform()->SetEulerAngles({15, 90, 0}); // looking along +x, a little down
    cop->cameraTransform = camera->transform();

    input().SetAxis("Vertical", 1);
    engine->RunFrames(30);
    const Vec3 halfway = cop->transform()->position();
    EXPECT_NEAR(halfway.x, 2.0f, 0.3f); // 4 units/s for 0.5 s
    EXPECT_NEAR(halfway.z, 0.0f, 0.01f);
    EXPECT_NEAR(halfway.y, 0.0f, 0.05f); // on the ground
    // He turns to face the way he walks; he was created facing +z.
    EXPECT_LT(Vec3::Distance(cop->transform()->forward(), Vec3::right()), 1e-3f);

    // Three seconds at 4 units/s would take him 12 units, far past the wall, so he spends most of
    // this time pressed against it.
    engine->RunFrames(180);
    const Vec3 stopped = cop->transform()->position();
    // The wall's face is at x = 5.5 and the capsule's radius 0.4.
    EXPECT_NEAR(stopped.x, 5.1f, 0.1f);
    EXPECT_NEAR(stopped.z, 0.0f, 0.05f);

    input().SetAxis("Vertical", 0);
    engine->RunFrames(30);
    // With the axis released he must neither be pushed back from the wall nor creep on.
    EXPECT_NEAR(cop->transform()->position().x, stopped.x, 0.05f);
}

// Walking into a loose body he pushes what he could shove on foot and stops
// against what weighs several times as much as he does, which stays where it
// stood: a walk that comes back every step would otherwise shove a parked car
// along.
TEST_F(CharacterTest, WalkingIntoLooseBodiesHePushesTheLightAndStopsAgainstTheHeavy)
{
    Ground();
    struct Row {
        const char* what;
        Vec3 size;
        float mass;
        bool stops;
    };
    const Row rows[] = {
        {"crate", {0.8f, 0.8f, 0.8f}, 20, false},
        {"a box of his own weight", {1.2f, 1, 1.2f}, 80, false},
        {"parked car", {1.9f, 1.5f, 4.2f}, 1200, true},
    };
    float x = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        x += 10; // a fresh lane for each
        const Vec3 at(x, row.size.y / 2, 4 + row.size.z / 2);
        GameObject* thing = Box(row.what, at, row.size, row.mass);
        ThirdPersonController* cop = Policeman({x, 0, 0});
        engine->RunFrames(5);
        input().SetAxis("Vertical", 1); // along +z, no camera of his own
        engine->RunFrames(90);          // 6 m of walk; the near face is 4 m ahead
        input().SetAxis("Vertical", 0);
        engine->RunFrames(60);
        const float moved = Vec3::Distance(thing->transform()->position(), at);
        if (row.stops) {
            EXPECT_LT(moved, 0.03f);
            EXPECT_NEAR(cop->transform()->position().z, 4 - 0.4f, 0.05f); // his capsule against the face
        } else {
            EXPECT_GT(moved, 1.0f);
        }
        thing->SetActive(false);
        cop->gameObject()->SetActive(false);
    }
}

TEST_F(CharacterTest, WithoutACameraOfHisOwnTheFollowingCameraSteers)
{
    Ground();
    ThirdPersonController* cop = Policeman({0, 0, 0});
    // cameraTransform is left unset on the controller, so the direction has to come from the
    // camera that follows him.
    auto* follow = GameObject::Create("MainCam")->AddComponent<CameraController>();
    follow->character = cop->transform();
    follow->yaw = 180; // behind him looking along -z

    input().SetAxis("Vertical", 1);
    engine->RunFrames(30);
    // Full speed for half a second gives 2 units; the bound leaves room for getting up to speed.
    EXPECT_LT(cop->transform()->position().z, -1.5f);
    EXPECT_NEAR(cop->transform()->position().x, 0.0f, 0.01f);
}

TEST_F(CharacterTest, CameraFollowsTheCharacterItWasGiven)
{
    Ground();
    ThirdPersonController* cop = Policeman({0, 0, 0});
    auto* follow = GameObject::Create("MainCam")->AddComponent<CameraController>();
    follow->character = cop->transform();
    follow->anchor = cop->transform();
    // A level view keeps the expected numbers simple: the camera sits 1.6 above the feet and 4
    // behind, with no tilt mixed in.
    follow->pitch = 0;
    engine->Frame();
    Transform& cam = *follow->transform();
    EXPECT_LT(Vec3::Distance(cam.position(), {0, 1.6f, -4}), 1e-3f);

    cop->transform()->SetPosition({3, 0, 7});
    engine->RunFrames(120);
    // The same offset from the new place: 7 - 4 = 3 along z.
    EXPECT_LT(Vec3::Distance(cam.position(), {3, 1.6f, 3}), 0.01f);
    EXPECT_LT(Vec3::Distance(cam.forward(), Vec3::forward()), 1e-4f);

    // Aiming: the view's centre line runs through the point looked at.
    const Vec3 point{-6, 0.5f, 15};
    follow->LookAt(point);
    // Measured from the camera's position after LookAt, since turning the view also swings the
    // camera round the character. No frame runs in between, so LookAt has to move the transform
    // itself.
    const Vec3 toPoint = (point - cam.position()).normalized();
    EXPECT_LT(Vec3::Distance(cam.forward(), toPoint), 1e-3f);
}

TEST_F(CharacterTest, CameraComesInFrontOfAWallBehindTheCharacter)
{
    Ground();
    ThirdPersonController* cop = Policeman({0, 0, 0});
    Box("Wall", {0, 2, -2.5f}, {10, 4, 1});
    auto* follow = GameObject::Create("MainCam")->AddComponent<CameraController>();
    follow->character = cop->transform();
    follow->pitch = 0;
    engine->Frame();
    // The wall's near face is at z = -2, the camera keeps its clearance in front of it.
    EXPECT_NEAR(follow->transform()->position().z, -2.0f + follow->clearance, 0.03f);
}

TEST_F(CharacterTest, DamageToZeroKillsOnceAndLaterDamageChangesNothing)
{
    ThirdPersonController* cop = Policeman({0, 0, 0});
    auto* health = cop->GetComponent<Health>();
    GameObject* shooter = GameObject::Create("Gangster");
    int deaths = 0;
    const GameObject* killer = nullptr;
    health->onDeath.push_back([&](Health& h, const Damage& blow) {
        ++deaths;
        killer = blow.sender.get();
        // Health is already at zero when the hooks run, so a hook can rely on the final state.
        EXPECT_EQ(h.currentHealth, 0.0f);
    });
    // Placed between two good hooks to show that an exception from one does not keep the later
    // ones from running.
    health->onDeath.push_back([](Health&, const Damage&) { throw NullReferenceError("test"); });
    health->onDeath.push_back([&](Health&, const Damage&) { ++deaths; });

    Damage shot;
    shot.damageValue = 40;
    shot.sender = shooter;
    health->TakeDamage(shot);
    health->TakeDamage(shot);
    // 100 - 2 * 40 = 20, still alive, and no hook has run.
    EXPECT_EQ(health->currentHealth, 20.0f);
    EXPECT_EQ(deaths, 0);
    EXPECT_TRUE(cop->CanAct());

    // The third shot takes 40 from the remaining 20 and stops at 0 instead of -20. The fourth
    // meets a dead character and must not run the hooks again.
    health->TakeDamage(shot);
    health->TakeDamage(shot);
    EXPECT_EQ(deaths, 2); // both good hooks, once each, past the one that threw
    EXPECT_EQ(killer, shooter);
    EXPECT_TRUE(health->isDead);
    EXPECT_EQ(health->currentHealth, 0.0f);
    EXPECT_FALSE(cop->CanAct());
}

TEST_F(CharacterTest, DeathAbilityPlaysTheDeathStateAndStopsTheController)
{
    ThirdPersonController* cop = Policeman({0, 0, 0});
    auto* animator = cop->gameObject()->AddComponent<Animator>();
    // The ability can only set a parameter that the animator knows, so the scene lists them by
    // hand in place of a loaded controller.
    animator->parameters = {"isRun", "isDead"};
    auto* death = cop->gameObject()->AddComponent<DeathAbility>();
    // Gives the new components a first frame before the ability is started.
    engine->Frame();

    death->StartAbility();
    engine->Frame();
    EXPECT_TRUE(animator->GetBool("isDead"));
    EXPECT_EQ(animator->currentState(), "isDead");
    EXPECT_FALSE(cop->enabled);
}

} // namespace
} // namespace patrol::test
