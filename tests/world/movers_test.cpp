// The small movers and pose helpers of the level scenery: the waypoint walker
// in its three modes, the upright keepers, the follower and the jump dust.
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "support/engine_fixture.h"
#include "support/expect_near.h"
#include "world/jump_effect.h"
#include "world/my_way_point.h"
#include "world/straight_traffic.h"
#include "world/straight_tram.h"
#include "world/update_position.h"

#include <set>
#include <vector>

namespace patrol::test {
namespace {

// Builds the waypoint route and records the walker's choices; the pose and dust tests use just the
// engine from the base fixture.
class MoversTest : public EngineTest {
protected:
    // A walker at the origin on a square route of four children.
    MyWayPoint* Walker(bool reverse, bool random = false)
    {
        // The walker follows the children of this object, so their order of creation is their
        // waypoint index.
        GameObject* route = GameObject::Create("Route");
        for (Vec3 p : {Vec3{0, 0, 5}, Vec3{5, 0, 5}, Vec3{5, 0, 0}, Vec3{0, 0, -5}})
            GameObject::Create("Point", route->transform())->transform()->SetPosition(p);
        auto* w = GameObject::Create("Walker")->AddComponent<MyWayPoint>();
        w->path = route;
        w->speed = 10;
        w->minDistance = 0.5f;
        w->reverse = reverse;
        w->rand = random;
        return w;
    }
    // Reads num by name through the type registry. Both results are dereferenced directly, so num
    // must stay registered as an int.
    static int num(const MyWayPoint* w) { return *w->type().FindField("num")->get(w).get<int>(); }

    // The points headed for, in order, each change noted once, over `frames`.
    std::vector<int> Visits(MyWayPoint* w, int frames)
    {
        std::vector<int> seen;
        for (int i = 0; i < frames; ++i) {
            engine->Frame();
            // Noted after the frame has run, so the first entry is the target as it stands after
            // one frame. Equal neighbours merge, which means a random walker picking the same
            // point twice in a row shows one entry.
            if (seen.empty() || seen.back() != num(w)) seen.push_back(num(w));
        }
        return seen;
    }
};

TEST_F(MoversTest, MyWayPointForwardVisitsEachChildOnceAndStopsAtTheLast)
{
    MyWayPoint* w = Walker(false);
    // 5 + 5 + 5 + ~11 m at 10 m/s: well within 4 s.
    EXPECT_EQ(Visits(w, 240), (std::vector<int>{0, 1, 2, 3, 0}));
    // The last 0 in the list is num after child 3 was reached; the walker has stopped by then and
    // does not head back to child 0.
    EXPECT_FALSE(w->go);
    EXPECT_TRUE(Logged("outside"));
    const Vec3 end = w->transform()->position();
    // Arrival means coming within minDistance, so the walker halts short of the point and not
    // exactly on it.
    EXPECT_LT(Vec3::Distance(end, {0, 0, -5}), 0.5f);
    engine->RunFrames(60);
    EXPECT_EQ(w->transform()->position(), end);
}

TEST_F(MoversTest, MyWayPointReverseStartsAtTheLastChildAndLoopsForEver)
{
    MyWayPoint* w = Walker(true);
    // The num of this first frame is left out of the list.
    engine->Frame();
    const std::vector<int> seen = Visits(w, 600);
    // Must stop the test on failure, since the next line takes the first nine elements. The ninth
    // target is chosen after about 49 m: 5 to reach child 3, 17 on to child 0, then a lap of 27.
    // At 10 m/s, 600 frames cover 100 m.
    ASSERT_GE(seen.size(), 9u);
    EXPECT_EQ(std::vector<int>(seen.begin(), seen.begin() + 9),
              (std::vector<int>{3, 2, 1, 0, 3, 2, 1, 0, 3}));
    EXPECT_TRUE(w->go);
    EXPECT_FALSE(Logged("outside"));
}

TEST_F(MoversTest, MyWayPointRandomPicksOnlyWithinTheCountOfWaypoints)
{
    MyWayPoint* w = Walker(false, true);
    // The entries may be null because their number alone limits the pick; the positions come from
    // the children of path.
    w->waypoints = {nullptr, nullptr}; // two entries: only children 0 and 1
    const std::vector<int> seen = Visits(w, 1200);
    // Comparing sets ignores order and repeats but still demands that both children were picked
    // during the 20 seconds.
    EXPECT_EQ(std::set<int>(seen.begin(), seen.end()), (std::set<int>{0, 1}));
    EXPECT_TRUE(w->go);
}

TEST_F(MoversTest, MyWayPointPastTheChildrenOfItsPathStopsWithALogLine)
{
    MyWayPoint* w = Walker(false, true);
    // Picks of 0 to 3 have a child, while 4 to 8 have none, and the first of those stops the
    // walker.
    w->waypoints.assign(9, nullptr); // more entries than the path has children
    engine->RunFrames(1200);
    EXPECT_FALSE(w->go);
    EXPECT_TRUE(Logged("does not exist; it stops"));
}

TEST_F(MoversTest, UprightKeepersAndTheFollowerHoldTheirPoseAgainstAnythingElse)
{
    GameObject* car = GameObject::Create("Car");
    car->AddComponent<StraightTraffic>();
    car->transform()->SetLocalEulerAngles({20, 75, 10});
    GameObject* tram = GameObject::Create("Tram");
    tram->AddComponent<StraightTram>();
    tram->transform()->SetLocalEulerAngles({5, 10, 15});
    GameObject* anchor = GameObject::Create("Anchor");
    anchor->transform()->SetPosition({3, 1, -2});
    anchor->transform()->SetEulerAngles({0, 45, 30});
    GameObject* carrier = GameObject::Create("Carrier");
    // The rider's parent stands at x = 10, so an anchor position written as a local one would put
    // the rider at x = 13.
    carrier->transform()->SetPosition({10, 0, 0});
    GameObject* rider = GameObject::Create("Rider", carrier->transform());
    rider->AddComponent<UpdatePosition>()->Anchor = anchor->transform();

    engine->Frame();
    // The car loses pitch and roll but keeps its own heading of 75, whereas the tram is turned to
    // a fixed heading of 90 from 10.
    ExpectNear(car->transform()->localEulerAngles(), {0, 75, 0}, 1e-2f);
    ExpectNear(tram->transform()->localEulerAngles(), {0, 90, 0}, 1e-2f);
    ExpectNear(rider->transform()->position(), {3, 1, -2});
    // Measures the angle between the rotations, because different Euler triples can describe the
    // same pose.
    EXPECT_LT(Quaternion::Angle(rider->transform()->rotation(), anchor->transform()->rotation()), 0.01f);

    anchor->transform()->SetPosition({-4, 2, 8});
    engine->Frame();
    ExpectNear(rider->transform()->position(), {-4, 2, 8});
}

TEST_F(MoversTest, JumpDustShowsOncePerArmingForOneAndAHalfSeconds)
{
    GameObject* ground = GameObject::Create("Rock");
    ground->tag = "environment";
    ground->transform()->SetPosition({0, 0, 10});
    ground->AddComponent<BoxCollider>()->size = {4, 2, 4};

    GameObject* jumper = GameObject::Create("JumpTrigger");
    jumper->tag = "JumpOver";
    auto* rb = jumper->AddComponent<Rigidbody>();
    // Kinematic and without gravity, the jumper stays exactly where SetPosition puts it.
    rb->isKinematic = true;
    rb->useGravity = false;
    jumper->AddComponent<BoxCollider>()->isTrigger = true;
    GameObject* dust = GameObject::Create("Dust");
    dust->SetActive(false);
    auto* effect = jumper->AddComponent<jumpEffect>();
    effect->Particles = dust;

    // Moves the jumper into the rock and runs three frames so that the physics can report the
    // contact.
    const auto touch = [&] {
        jumper->transform()->SetPosition({0, 0, 10});
        engine->RunFrames(3);
    };
    // Goes 20 units away from the rock, so that the next touch counts as a new contact.
    const auto leave = [&] {
        jumper->transform()->SetPosition({0, 0, -10});
        engine->RunFrames(3);
    };

    touch(); // not armed: nothing
    EXPECT_FALSE(dust->activeSelf());
    leave();

    // Arms the effect for one contact; the touch that shows the dust clears showParticles again.
    effect->jumpCheck();
    touch();
    EXPECT_TRUE(dust->activeSelf());
    EXPECT_FALSE(effect->showParticles);
    leave();
    // Read after the frames of touch and leave, so the dust has already been on for a moment; the
    // tolerance of 0.1 s, six frames, covers this. The three second bound ends the loop if the
    // dust stays on.
    const float shown = Time::time();
    while (dust->activeSelf() && Time::time() < shown + 3) engine->Frame();
    EXPECT_NEAR(Time::time() - shown, 1.5f, 0.1f);

    touch(); // used up
    EXPECT_FALSE(dust->activeSelf());
}

} // namespace
} // namespace patrol::test
