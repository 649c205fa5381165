// Movers along waypoint paths: reaching the end, pausing, speed changes,
// loop modes, all on the game clock.
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/spline/spline_mover.h"
#include "platform/spline/spline_path.h"
#include "platform/spline/waypoint_path.h"
#include "support/engine_fixture.h"

#include <cstring>
#include <gtest/gtest.h>

namespace patrol::test {
namespace {

// Drives a SplineMover along waypoint paths by running engine frames, 60 to the second of game
// time, and compares its position and facing with values worked out from speed and path length.
// MakeMover builds the path and the mover but does not start it, so a test can still change the
// path before calling StartMove. The moving and distance state is read through the type registry
// by field name. Tests that loop over cases build a new engine for each one.
class SplineTest : public EngineTest {
protected:
    void SetUp() override { EngineTest::SetUp(); }

    // A straight path of `points` made of child objects, and a mover on it.
    SplineMover* MakeMover(std::vector<Vec3> points, float speed, SplineLoopType loop)
    {
        GameObject* pathObject = GameObject::Create("Path");
        // The points are the path's child objects, so the order of creation is the order of
        // travel.
        for (Vec3 p : points)
            GameObject::Create("Point", pathObject->transform())->transform()->SetPosition(p);
        auto* path = pathObject->AddComponent<WaypointPath>();
        path->curved = false;
        mover = GameObject::Create("Car")->AddComponent<SplineMover>();
        mover->pathContainer = path;
        mover->speed = speed;
        mover->loopType = loop;
        return mover;
    }
    Vec3 position() const { return mover->transform()->position(); }
    // Both lookups dereference their result unchecked, so renaming the registered field or
    // changing its type breaks the helper itself, not just an expectation.
    bool moving() const { return *mover->type().FindField("moving")->get(mover).get<bool>(); }
    float distance() const { return *mover->type().FindField("distance")->get(mover).get<float>(); }

    SplineMover* mover = nullptr;
};

TEST_F(SplineTest, ReachesTheEndOfThePathFacingAlongItAndStops)
{
    MakeMover({{0, 0, 0}, {0, 0, 6}, {6, 0, 6}}, 6.0f, SplineLoopType::Once);
    mover->StartMove();
    EXPECT_EQ(position(), Vec3(0, 0, 0));
    EXPECT_LT(Vec3::Distance(mover->transform()->forward(), Vec3::forward()), 1e-4f);

    // The two legs are 6 units each. After 60 frames the mover has gone 6 and stands on the
    // corner; after 150 it would have gone 15 of 12, so it must be held at the last point.
    engine->RunFrames(60); // 1 s at 6 units/s: the corner
    EXPECT_LT(Vec3::Distance(position(), {0, 0, 6}), 1e-3f);
    engine->RunFrames(90); // past the end
    EXPECT_EQ(position(), Vec3(6, 0, 6));
    EXPECT_LT(Vec3::Distance(mover->transform()->forward(), Vec3::right()), 1e-4f);
    EXPECT_FALSE(moving());
}

TEST_F(SplineTest, CurvedPathPassesThroughEveryPoint)
{
    MakeMover({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 20}}, 4.0f, SplineLoopType::Once);
    mover->pathContainer->curved = true;
    mover->StartMove();
    float nearest = 1e9f;
    // 600 frames at 4 units/s allow 40 units, while the straight legs add up to 30, which leaves
    // room for the longer curve. One frame covers about 0.067 units, so some frame falls well
    // within 0.1 of a point the curve passes through.
    for (int i = 0; i < 600; ++i) {
        engine->Frame();
        nearest = std::min(nearest, Vec3::Distance(position(), {10, 0, 10}));
    }
    EXPECT_LT(nearest, 0.1f);
    EXPECT_EQ(position(), Vec3(10, 0, 20));
}

TEST_F(SplineTest, PauseWithNoDelayStandsUntilResumed)
{
    MakeMover({{0, 0, 0}, {0, 0, 100}}, 6.0f, SplineLoopType::Once);
    mover->StartMove();
    engine->RunFrames(30);
    // A delay of 0 means no time limit, not an immediate restart: 10 s of frames must not move it,
    // and only Resume does.
    mover->Pause(0);
    const Vec3 stoppedAt = position();
    engine->RunFrames(600);
    EXPECT_EQ(position(), stoppedAt);
    mover->Resume();
    engine->RunFrames(60);
    EXPECT_NEAR(position().z, stoppedAt.z + 6.0f, 1e-3f);
}

TEST_F(SplineTest, PauseWithADelayMovesOnByItselfOnTheGameClock)
{
    MakeMover({{0, 0, 0}, {0, 0, 100}}, 6.0f, SplineLoopType::Once);
    mover->StartMove();
    mover->Pause(1.0f);
    engine->RunFrames(30);
    Time::SetTimeScale(0); // a paused game holds the delay too
    engine->RunFrames(300);
    Time::SetTimeScale(1);
    // Only frames at time scale 1 count towards the delay: 30 + 29 = 59, one short of the full
    // second. The 61 that follow leave about one second of travel, roughly 6 units, and the bounds
    // allow for a few frames either way.
    engine->RunFrames(29);
    EXPECT_EQ(position(), Vec3(0, 0, 0));
    engine->RunFrames(61);
    EXPECT_GT(position().z, 5.0f);
    EXPECT_LT(position().z, 6.5f);
}

TEST_F(SplineTest, ChangeSpeedMidPathTakesEffectAtOnce)
{
    MakeMover({{0, 0, 0}, {0, 0, 100}}, 2.0f, SplineLoopType::Once);
    mover->StartMove();
    engine->RunFrames(60);
    EXPECT_NEAR(position().z, 2.0f, 1e-3f);
    // The new speed applies from here on and does not rescale the way already covered: 1 s at 2
    // plus 1 s at 8 gives 10.
    mover->ChangeSpeed(8.0f);
    engine->RunFrames(60);
    EXPECT_NEAR(position().z, 10.0f, 1e-3f);
}

TEST_F(SplineTest, StopEndsTheMoveAndStartMoveBeginsAgain)
{
    MakeMover({{0, 0, 0}, {0, 0, 100}}, 6.0f, SplineLoopType::Once);
    mover->StartMove();
    engine->RunFrames(30);
    mover->Stop();
    const Vec3 stoppedAt = position();
    engine->RunFrames(30);
    EXPECT_EQ(position(), stoppedAt);
    EXPECT_FALSE(moving());
    // StartMove places the mover at the first point itself, before any frame runs, and does not
    // carry on from where Stop left it.
    mover->StartMove();
    EXPECT_EQ(position(), Vec3(0, 0, 0));
}

// 3 s at 4 units/s along a 10-unit path: where each loop mode has taken the mover.
struct LoopCase {
    SplineLoopType loop;
    // The mover travels 12 units. Once is held at 10; Loop goes 2 units into the closing leg and
    // PingPong 2 units back, so both stand at 10 - 2 = 8.
    Vec3 after3s;
    Vec3 facing;
};

TEST_F(SplineTest, LoopModesAtTheEndOfThePath)
{
    // Loop closes the path: 0 → 10 along z, then back along the closing leg.
    const LoopCase cases[] = {
        {SplineLoopType::Once, {0, 0, 10}, Vec3::forward()},
        {SplineLoopType::Loop, {0, 0, 8}, Vec3::back()},
        {SplineLoopType::PingPong, {0, 0, 8}, Vec3::back()},
    };
    for (const LoopCase& c : cases) {
        // Assigning alone would construct the new engine while the old one still lived, so the old
        // one is destroyed first.
        engine.reset();
        engine = std::make_unique<Engine>();
        MakeMover({{0, 0, 0}, {0, 0, 10}}, 4.0f, c.loop);
        mover->StartMove();
        engine->RunFrames(180);
        EXPECT_LT(Vec3::Distance(position(), c.after3s), 1e-3f) << static_cast<int>(c.loop);
        EXPECT_LT(Vec3::Distance(mover->transform()->forward(), c.facing), 1e-4f) << static_cast<int>(c.loop);
    }
}

TEST_F(SplineTest, ListedPointsAreLocalToThePathObject)
{
    GameObject* pathObject = GameObject::Create("Path");
    pathObject->transform()->SetPosition({5, 0, 0});
    auto* path = pathObject->AddComponent<WaypointPath>();
    // Listed points replace child objects here. With the path object at x = 5, the local end (0,
    // 0, 3) becomes (5, 0, 3) in the world.
    path->points = {{0, 0, 0}, {0, 0, 3}};
    path->curved = false;
    mover = GameObject::Create("Runner")->AddComponent<SplineMover>();
    mover->pathContainer = path;
    // No StartMove call follows: the flag alone must set the mover going. Speed is left at its
    // default, which has to cover the 3 units within 120 frames.
    mover->onStart = true;
    engine->RunFrames(120);
    EXPECT_EQ(position(), Vec3(5, 0, 3));
}

// Compares bytes because float comparison would let 0 and -0 pass as equal, and the facing is
// meant to match to the last bit.
static bool SameBits(Quaternion a, Quaternion b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Frame by frame, along a curve of many samples and at a speed that crosses
// several of them in one frame: the mover stands exactly where its route
// puts the distance travelled, facing exactly along it.
TEST_F(SplineTest, EveryFramePutsTheMoverExactlyWhereItsRouteSays)
{
    for (SplineLoopType loop : {SplineLoopType::Once, SplineLoopType::Loop, SplineLoopType::PingPong})
        for (float speed : {3.0f, 400.0f}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(loop)) + " at " + std::to_string(speed));
            engine.reset();
            engine = std::make_unique<Engine>();
            MakeMover({{0, 0, 0}, {0, 0, 10}, {10, 0, 12}, {14, 0, 30}, {0, 0, 25}}, speed, loop);
            mover->pathContainer->curved = true;
            SplinePath route;
            // The reference route has to be built from the same world points and flags as the
            // mover's own, closed only for Loop, or equal distances would mean different places.
            route.Build(mover->pathContainer->WorldPoints(), true, loop == SplineLoopType::Loop);
            mover->StartMove();
            // At speed 400 a frame covers about 6.7 units and the run about 2,667, enough for many
            // laps or reversals; at speed 3 the run covers 20 units and stays on the first part of
            // the route.
            for (int frame = 0; frame < 400; ++frame) {
                engine->Frame();
                const float d = distance();
                ASSERT_EQ(position(), route.PositionAt(d)) << "frame " << frame;
                const Quaternion facing = mover->transform()->rotation();
                const Vec3 along = route.DirectionAt(d);
                const bool ahead = SameBits(facing, Quaternion::LookRotation(along));
                // Only PingPong may face against the route's direction, on its way back; distance
                // then still names a place on the route, but the facing is reversed.
                const bool back =
                    loop == SplineLoopType::PingPong && SameBits(facing, Quaternion::LookRotation(-along));
                ASSERT_TRUE(ahead || back) << "frame " << frame;
            }
        }
}

// A mover that stands (a paused game) is put back on its route by its next
// step when something else moved it or its carrier meanwhile.
TEST_F(SplineTest, AStandingMoverMovedBySomethingElseIsPutBackOnItsRoute)
{
    struct Case {
        const char* what;
        bool moveCarrier; // else the mover itself
    };
    for (Case c : {Case{"the mover is pushed", false}, Case{"its carrier turns and moves", true}}) {
        SCOPED_TRACE(c.what);
        engine.reset();
        engine = std::make_unique<Engine>();
        MakeMover({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}}, 4.0f, SplineLoopType::Once);
        GameObject* carrier = GameObject::Create("Carrier");
        mover->transform()->SetParent(carrier->transform());
        mover->StartMove();
        engine->RunFrames(30);
        Time::SetTimeScale(0);
        // Time already stands still, so the pose recorded after this frame is the one the mover
        // must return to. It is 2 units along the first leg.
        engine->Frame();
        const Vec3 at = position();
        const Vec3 facing = mover->transform()->forward();
        if (c.moveCarrier) {
            carrier->transform()->SetPosition({3, 1, -2});
            carrier->transform()->SetEulerAngles({0, 40, 0});
        } else {
            mover->transform()->SetPosition({7, 0, 7});
        }
        // Still at time scale 0: the step adds no distance but must write the pose again. In the
        // carrier case that means a new local pose, since the expected one is in world space.
        engine->Frame();
        EXPECT_LT(Vec3::Distance(position(), at), 1e-4f);
        EXPECT_LT(Vec3::Distance(mover->transform()->forward(), facing), 1e-4f);
        // The next case needs its first 30 frames to run at full rate.
        Time::SetTimeScale(1);
    }
}

TEST_F(SplineTest, APathOfOnePointIsRefusedWithALogLine)
{
    MakeMover({{1, 0, 1}}, 6.0f, SplineLoopType::Once);
    // One point gives no direction to travel in, so the start is refused: the mover never counts
    // as moving, and the log says why.
    mover->StartMove();
    engine->RunFrames(10);
    EXPECT_FALSE(moving());
    EXPECT_TRUE(Logged("fewer than two distinct points"));
}

} // namespace
} // namespace patrol::test
