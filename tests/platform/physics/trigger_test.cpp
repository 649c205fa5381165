// Trigger volumes: Enter, Stay on every step and Exit within a step, for
// dynamic and kinematic movers, and for colliders that go away inside.
#include "physics_fixture.h"
#include "platform/core/scene.h"

#include <algorithm>
#include <numeric>

namespace patrol::test::physics {
namespace {

class PhysicsTriggers : public PhysicsTest {};

// Moves its object by a fixed step each frame, as game code moves things.
class Mover : public Behaviour {
public:
    Vec3 step{0.1f, 0, 0};
    void Update() override { transform()->Translate(step, Space::World); }
};

// The steps from first to last are consecutive.
bool Consecutive(const std::vector<int>& steps)
{
    std::vector<int> diffs(steps.size());
    std::adjacent_difference(steps.begin(), steps.end(), diffs.begin());
    return std::all_of(diffs.begin() + (diffs.empty() ? 0 : 1), diffs.end(), [](int d) { return d == 1; });
}

TEST_F(PhysicsTriggers, BallRollingThroughGetsEnterStayEveryStepAndExitWithinAStep)
{
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    ContactRecorder* zoneLog = Record(zone);
    // Off the grid of its 0.1 m steps, so no step ends exactly at the edge.
    GameObject* ball = Ball("Ball", {-3.05f, 0, 0});
    ContactRecorder* ballLog = Record(ball);
    Body(ball, false)->SetVelocity({5, 0, 0}); // 0.1 m per step

    // Where the ball stands after each step: touching means |x| <= 1.5.
    std::vector<float> xs{-3.05f};
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        xs.push_back(ball->transform()->position().x);
    }
    ASSERT_EQ(zoneLog->Count("TriggerEnter Ball"), 1);
    ASSERT_EQ(zoneLog->Count("TriggerExit Ball"), 1);
    const int enter = zoneLog->StepsOf("TriggerEnter")[0];
    const int exit = zoneLog->StepsOf("TriggerExit")[0];
    // Contacts are measured where the ball stood as the step began.
    EXPECT_GE(xs[enter - 1], -1.5f);
    EXPECT_LT(xs[enter - 2], -1.5f);
    EXPECT_GT(xs[exit - 1], 1.5f);
    EXPECT_LE(xs[exit - 2], 1.5f);
    const std::vector<int> stays = zoneLog->StepsOf("TriggerStay");
    ASSERT_EQ(static_cast<int>(stays.size()), exit - enter - 1);
    EXPECT_EQ(stays.front(), enter + 1);
    EXPECT_TRUE(Consecutive(stays));
    // The ball hears the same story from its side.
    EXPECT_EQ(ballLog->StepsOf("TriggerEnter Zone"), std::vector<int>{enter});
    EXPECT_EQ(ballLog->StepsOf("TriggerStay Zone"), stays);
    EXPECT_EQ(ballLog->StepsOf("TriggerExit Zone"), std::vector<int>{exit});
}

TEST_F(PhysicsTriggers, KinematicMoverIsSeenByStaticTrigger)
{
    // A solid mover, and one that is a trigger itself (two triggers meeting).
    for (bool moverIsTrigger : {false, true}) {
        SCOPED_TRACE(moverIsTrigger ? "trigger mover" : "solid mover");
        GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
        ContactRecorder* log = Record(zone);
        GameObject* mover = Box("Mover", {-3, 0, 0}, {1, 1, 1}, moverIsTrigger);
        Body(mover, true, true);
        mover->AddComponent<Mover>();
        Steps(80);
        EXPECT_EQ(log->Count("TriggerEnter Mover"), 1);
        EXPECT_EQ(log->Count("TriggerExit Mover"), 1);
        EXPECT_GT(log->Count("TriggerStay Mover"), 10);
        // A kinematic body does not fall.
        EXPECT_EQ(mover->transform()->position().y, 0.0f);
        Destroy(zone);
        Destroy(mover);
    }
}

TEST_F(PhysicsTriggers, BodyAsleepInsideKeepsStaying)
{
    Ground();
    GameObject* zone = Box("Zone", {0, 1, 0}, {4, 2, 4}, true);
    ContactRecorder* log = Record(zone);
    GameObject* crate = Box("Crate", {0, 0.5f, 0});
    Rigidbody* rb = Body(crate);
    Steps(250);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_EQ(log->Count("TriggerEnter Crate"), 1);
    EXPECT_EQ(log->Count("TriggerExit"), 0);
    EXPECT_EQ(log->Count("TriggerStay Crate"), 249);
    // Woken and sent away, it leaves.
    rb->SetVelocity({0, 0, 10});
    Steps(30);
    EXPECT_EQ(log->Count("TriggerExit Crate"), 1);
}

TEST_F(PhysicsTriggers, TwoCollidersEnteringInOneStepGiveTwoEnters)
{
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    ContactRecorder* log = Record(zone);
    GameObject* a = Ball("A", {0, 3, 0.5f});
    GameObject* b = Ball("B", {0, 3, -0.5f});
    Body(a, false)->SetVelocity({0, -10, 0});
    Body(b, false)->SetVelocity({0, -10, 0});
    Steps(12);
    const std::vector<int> enters = log->StepsOf("TriggerEnter");
    ASSERT_EQ(enters.size(), 2u);
    EXPECT_EQ(enters[0], enters[1]);
    // Same step: delivered in the order the balls were enabled.
    EXPECT_EQ(log->entries[0].what, "TriggerEnter A");
    EXPECT_EQ(log->entries[1].what, "TriggerEnter B");
}

TEST_F(PhysicsTriggers, ColliderThatGoesAwayInsideEndsWithExitAtOnce)
{
    enum class Way { DisableCollider, DeactivateObject, DestroyObject };
    for (Way way : {Way::DisableCollider, Way::DeactivateObject, Way::DestroyObject}) {
        SCOPED_TRACE(static_cast<int>(way));
        GameObject* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
        ContactRecorder* log = Record(zone);
        GameObject* ball = Ball("Ball", {0, 0, 0});
        Body(ball, false);
        Steps(3);
        ASSERT_EQ(log->Count("TriggerEnter Ball"), 1);
        switch (way) {
        case Way::DisableCollider:
            ball->GetComponent<SphereCollider>()->enabled = false;
            break;
        case Way::DeactivateObject:
            ball->SetActive(false);
            break;
        case Way::DestroyObject:
            Destroy(ball);
            break;
        }
        EXPECT_EQ(log->Count("TriggerExit Ball"), 1); // before any further step
        const int before = static_cast<int>(log->entries.size());
        Steps(3);
        EXPECT_EQ(static_cast<int>(log->entries.size()), before);
        Destroy(zone);
        if (way != Way::DestroyObject) Destroy(ball);
    }
}

TEST_F(PhysicsTriggers, TriggerOnChildOfBodyReportsToChildAndBody)
{
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    ContactRecorder* zoneLog = Record(zone);
    GameObject* rider = GameObject::Create("Rider");
    rider->transform()->SetPosition({-3, 0, 0});
    ContactRecorder* riderLog = Record(rider);
    Body(rider, false)->SetVelocity({5, 0, 0});
    GameObject* sensor = Box("Sensor", {-3, 0, 0}, {0.5f, 0.5f, 0.5f}, true);
    sensor->transform()->SetParent(rider->transform());
    ContactRecorder* sensorLog = Record(sensor);
    Steps(60);
    EXPECT_EQ(zoneLog->Count("TriggerEnter Sensor"), 1);
    EXPECT_EQ(riderLog->Count("TriggerEnter Zone"), 1);
    EXPECT_EQ(sensorLog->Count("TriggerEnter Zone"), 1);
    EXPECT_EQ(sensorLog->Count("TriggerExit Zone"), 1);
}

TEST_F(PhysicsTriggers, SceneReplacementEndsContactsWithSurvivors)
{
    GameObject* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    ContactRecorder* log = Record(zone);
    DontDestroyOnLoad(zone);
    GameObject* ball = Ball("Ball", {0, 0, 0});
    Body(ball, false);
    Steps(2);
    ASSERT_EQ(log->Count("TriggerEnter Ball"), 1);
    engine->ReplaceActiveScene("Next", 1);
    EXPECT_EQ(log->Count("TriggerExit Ball"), 1);
    // The world carries on with the new scene.
    GameObject* next = Ball("Next", {0, 0, 0});
    Body(next, false);
    Steps(2);
    EXPECT_EQ(log->Count("TriggerEnter Next"), 1);
}

} // namespace
} // namespace patrol::test::physics
