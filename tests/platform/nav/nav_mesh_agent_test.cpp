// Agents walking the navigation mesh on the game clock.
#include "nav_test.h"
#include "platform/core/time.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/rigidbody.h"

#include <cmath>

namespace patrol::test {
namespace {

// A wall across the straight line from (0, 0, -5) to (0, 0, 5).
constexpr Vec3 kWallAt{0, 1, 0};
// Centred on kWallAt it covers x -4 to 4 and z -0.5 to 0.5, with its foot at y = 0.
constexpr Vec3 kWallSize{8, 2, 1};
constexpr Vec3 kStart{0, 0, -5};
constexpr Vec3 kGoal{0, 0, 5};

// Tests only x and z, against half the wall's size around the origin, so it holds just while
// kWallAt has x = z = 0. A point on a face counts as outside.
bool InsideWall(Vec3 p)
{
    return std::fabs(p.x) < kWallSize.x / 2 && std::fabs(p.z) < kWallSize.z / 2;
}

// The ground box from NavTest is the only collider at the start; a test that needs the wall adds
// it before the first SetDestination.
class NavAgentTest : public NavTest {};

TEST_F(NavAgentTest, WalksAroundABoxAndStopsWithinStoppingDistance)
{
    Box("Wall", kWallAt, kWallSize);
    NavMeshAgent* agent = Agent(kStart);
    agent->stoppingDistance = 0.5f;
    ASSERT_TRUE(agent->SetDestination(kGoal));
    EXPECT_TRUE(agent->hasPath());
    EXPECT_FALSE(agent->pathPending());
    // Even hugging the wall the way is about 6 m to the corner (4, -0.5), 1 m along the end and 6
    // m to the goal: 13 m in all.
    EXPECT_GT(agent->remainingDistance(), 12.0f); // round the wall's end, not through it (10 m)

    Transform* t = agent->transform();
    float fastest = 0;
    int frames = 0;
    // The 600 frames only bound the loop, so that an agent that never arrives fails the frame
    // count below instead of hanging the test.
    for (; frames < 600 && agent->remainingDistance() > agent->stoppingDistance; ++frames) {
        const Quaternion before = t->rotation();
        engine->Frame();
        ASSERT_FALSE(InsideWall(t->position())) << "frame " << frames;
        EXPECT_NEAR(t->position().y, 0, 0.05f);
        // The angular speed is in degrees per second and a frame is a sixtieth of one, so this
        // limits the turn made in a single frame.
        EXPECT_LE(Quaternion::Angle(before, t->rotation()), agent->angularSpeed / 60 + 0.01f);
        fastest = std::max(fastest, agent->velocity().magnitude());
    }
    EXPECT_LT(frames, 300); // about 13 m at 3.5 m/s after speeding up
    EXPECT_LE(fastest, agent->speed + 0.01f);
    engine->RunFrames(60); // and it stays stopped there
    EXPECT_LE(Vec3::Distance(t->position(), kGoal), agent->stoppingDistance + 0.05f);
    // The lower bound shows that the agent stopped short on purpose: with a stopping distance of
    // 0.5 it must rest between 0.4 and 0.55 m from the goal.
    EXPECT_GT(Vec3::Distance(t->position(), kGoal), agent->stoppingDistance - 0.1f);
    EXPECT_EQ(agent->velocity(), Vec3());
    // The last leg, from the wall's end back to x = 0, has a forward z of roughly 0.7, so 0.5
    // leaves some room for the turn.
    EXPECT_GT(t->forward().z, 0.5f); // faces the way it last walked
}

TEST_F(NavAgentTest, DisabledAgentLeavesItsObjectAlone)
{
    NavMeshAgent* agent = Agent(kStart);
    ASSERT_TRUE(agent->SetDestination(kGoal));
    engine->RunFrames(10);
    const Vec3 stoppedAt = agent->transform()->position();
    // Makes sure the agent was really walking, or standing still later would prove nothing.
    EXPECT_GT(stoppedAt.z, kStart.z);
    agent->enabled = false;
    // The path is gone at once, before another frame runs.
    EXPECT_FALSE(agent->hasPath());
    engine->RunFrames(60);
    EXPECT_EQ(agent->transform()->position(), stoppedAt);
    EXPECT_FALSE(agent->SetDestination(kGoal));
    EXPECT_TRUE(Logged("SetDestination on \"Soldier\" needs an active and enabled NavMeshAgent"));

    agent->enabled = true;
    // Enabling does not bring the dropped path back, so the destination is set again.
    ASSERT_TRUE(agent->SetDestination(kGoal));
    engine->RunFrames(240);
    EXPECT_LT(Vec3::Distance(agent->transform()->position(), kGoal), 0.05f);
}

TEST_F(NavAgentTest, AgentFarFromTheMeshLogsOnceAndStaysPut)
{
    NavMeshAgent* far = Agent({100, 0, 100}, "Lost");
    NavMeshAgent* near = Agent(kStart);
    ASSERT_TRUE(near->SetDestination(kGoal));
    EXPECT_FALSE(far->SetDestination(kGoal));
    engine->RunFrames(60);
    EXPECT_EQ(far->transform()->position(), (Vec3{100, 0, 100}));
    EXPECT_FALSE(far->isOnNavMesh());
    EXPECT_GT(near->transform()->position().z, kStart.z + 2); // the others walk on
    // The whole log must be one line: the refused SetDestination and the 60 frames after it share
    // a single message.
    auto lines = Log::Drain();
    EXPECT_EQ(lines,
              (std::vector<std::string>{"NavMeshAgent on \"Lost\" is not close enough to the NavMesh"}));

    // Brought within reach by code, it is put on the mesh.
    far->transform()->SetPosition({3, 0.5f, 3});
    // One frame is enough for the agent to find the mesh and drop from y = 0.5 to the ground, with
    // no call on the agent itself.
    engine->Frame();
    EXPECT_TRUE(far->isOnNavMesh());
    EXPECT_NEAR(far->transform()->position().y, 0, 0.05f);
}

TEST_F(NavAgentTest, PausedGameFreezesAgents)
{
    NavMeshAgent* agent = Agent(kStart);
    ASSERT_TRUE(agent->SetDestination(kGoal));
    engine->RunFrames(20);
    const Vec3 at = agent->transform()->position();
    // Frames still run at scale 0, but no game time passes in them.
    Time::SetTimeScale(0);
    engine->RunFrames(120);
    EXPECT_EQ(agent->transform()->position(), at);
    Time::SetTimeScale(1);
    // A single frame at normal scale must already move it, since the path outlived the pause.
    engine->Frame();
    EXPECT_GT(agent->transform()->position().z, at.z);
}

TEST_F(NavAgentTest, IsStoppedBrakesAndResumesTheSamePath)
{
    NavMeshAgent* agent = Agent(kStart);
    ASSERT_TRUE(agent->SetDestination(kGoal));
    engine->RunFrames(60);
    agent->isStopped = true;
    engine->RunFrames(60); // 3.5 m/s brakes to rest within half a second at 8 m/s²
    const Vec3 held = agent->transform()->position();
    EXPECT_EQ(agent->velocity(), Vec3());
    engine->RunFrames(30);
    EXPECT_EQ(agent->transform()->position(), held);
    // Stopping keeps the path, which is why the agent can walk on below without a new
    // SetDestination.
    EXPECT_TRUE(agent->hasPath());
    agent->isStopped = false;
    engine->RunFrames(240);
    EXPECT_LT(Vec3::Distance(agent->transform()->position(), kGoal), 0.05f);
}

TEST_F(NavAgentTest, WarpAndMovesByCodePutTheAgentDownAtTheNewPlace)
{
    NavMeshAgent* agent = Agent(kStart);
    ASSERT_TRUE(agent->SetDestination(kGoal));
    engine->RunFrames(5);
    ASSERT_TRUE(agent->Warp({10, 1.5f, 10})); // dropped to the ground below
    EXPECT_FALSE(agent->hasPath());
    EXPECT_NEAR(agent->transform()->position().y, 0, 0.05f);
    EXPECT_NEAR(agent->transform()->position().x, 10, 1e-3f);
    // No ground lies near this point, so the warp is refused.
    EXPECT_FALSE(agent->Warp({100, 0, 100}));

    // Moved by code mid-walk, it goes on to its destination from there.
    ASSERT_TRUE(agent->SetDestination(kGoal));
    engine->RunFrames(5);
    agent->transform()->SetPosition({-10, 0, 5});
    // The new place is 10 m from the goal, about 3 s of walking; 300 frames give it 5 s.
    engine->RunFrames(300);
    EXPECT_LT(Vec3::Distance(agent->transform()->position(), kGoal), 0.05f);
}

// Which colliders make the mesh: a wall of each kind stands across the path.
TEST_F(NavAgentTest, MeshComesFromStaticSolidCollidersActiveOrNot)
{
    // The function changes the finished wall or its parent before the mesh is built; blocks tells
    // whether the agent must then go round.
    struct Case {
        const char* what;
        bool blocks;
        void (*setUp)(BoxCollider& wall);
    };
    const Case cases[] = {
        {"plain wall", true, [](BoxCollider&) {}},
        {"wall on an inactive level root", true,
         [](BoxCollider& w) { w.transform()->parent()->gameObject()->SetActive(false); }},
        {"trigger", false, [](BoxCollider& w) { w.isTrigger = true; }},
        {"disabled collider", false, [](BoxCollider& w) { w.enabled = false; }},
        {"wall under a rigid body", false,
         [](BoxCollider& w) {
             // The body sits on the parent, so this also shows that a collider is left out for a
             // rigid body above it, even a kinematic one.
             w.transform()->parent()->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* level = GameObject::Create("Level");
        BoxCollider* wall = Box("Wall", kWallAt, kWallSize, level->transform());
        c.setUp(*wall);
        // The mesh built for the case before would otherwise still be used, with the old wall in
        // it or missing.
        NavMesh::Invalidate();
        NavMeshAgent* agent = Agent(kStart);
        ASSERT_TRUE(agent->SetDestination(kGoal));
        // The straight way is 10 m and the way round about 13 m, so 10.5 m tells them apart.
        EXPECT_EQ(agent->remainingDistance() > 10.5f, c.blocks) << agent->remainingDistance();
        // The wall and the agent must be gone before the next case puts its own in the same
        // places.
        Destroy(level);
        Destroy(agent->gameObject());
        engine->Frame();
    }
}

TEST_F(NavAgentTest, InvalidateAndNewScenesRebuildTheMesh)
{
    NavMeshAgent* agent = Agent(kStart);
    ASSERT_TRUE(agent->SetDestination(kGoal));
    // This first request builds the mesh while no wall stands, which the next steps rely on.
    EXPECT_NEAR(agent->remainingDistance(), 10, 0.1f);
    Box("Wall", kWallAt, kWallSize);
    ASSERT_TRUE(agent->SetDestination(kGoal));
    EXPECT_NEAR(agent->remainingDistance(), 10, 0.1f); // the built mesh stands until asked
    NavMesh::Invalidate();
    ASSERT_TRUE(agent->SetDestination(kGoal));
    EXPECT_GT(agent->remainingDistance(), 12.0f);

    // A new scene with ground only in the far corner: the old mesh is gone.
    engine->ReplaceActiveScene("Next", 1);
    // This ground covers 45 to 55 in x and z, with its top at y = 0.
    Box("Ground", {50, -0.5f, 50}, {10, 1, 10});
    NavMeshAgent* newcomer = Agent({50, 0, 50}, "Newcomer");
    ASSERT_TRUE(newcomer->SetDestination({53, 0, 50}));
    EXPECT_NEAR(newcomer->remainingDistance(), 3, 0.1f);
    // The starting point had ground in the old scene only, so success here would mean that the old
    // mesh was still in use.
    EXPECT_FALSE(Agent(kStart, "Stranded")->SetDestination(kGoal));
}

} // namespace
} // namespace patrol::test
