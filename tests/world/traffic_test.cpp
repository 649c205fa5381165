// Traffic that stops for people and for standing vehicles, on the real frame
// loop with physics: queues forming and draining, people coming back, and the
// exits that must schedule nothing.
#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/spline/spline_mover.h"
#include "platform/spline/waypoint_path.h"
#include "platform/touch/auto_rotator.h"
#include "support/engine_fixture.h"
#include "world/traffic.h"

#include <array>

namespace patrol::test {
namespace {

class TrafficTest : public EngineTest {
protected:
    // A car on the straight road along +z at x = 0, driving at 5 m/s: a solid
    // body 4 m long, a trigger volume over the 4 m ahead of its nose and a
    // spinning wheel.
    Traffic* Car(const std::string& name, float z)
    {
        GameObject* road = GameObject::Create(name + "Road");
        road->AddComponent<WaypointPath>()->points = {{0, 0, z}, {0, 0, z + 400}};
        road->GetComponent<WaypointPath>()->curved = false;

        GameObject* car = GameObject::Create(name);
        car->tag = "traffic";
        auto* rb = car->AddComponent<Rigidbody>();
        rb->isKinematic = true;
        rb->useGravity = false;
        auto* body = car->AddComponent<BoxCollider>();
        body->center = {0, 0.75f, 0};
        body->size = {2, 1.5f, 4};
        auto* volume = car->AddComponent<BoxCollider>();
        volume->isTrigger = true;
        volume->center = {0, 0.75f, 4};
        volume->size = {2, 1.5f, 4};
        auto* mover = car->AddComponent<SplineMover>();
        mover->pathContainer = road->GetComponent<WaypointPath>();
        mover->speed = 5;
        mover->onStart = true;
        GameObject::Create("Wheel", car->transform())->AddComponent<AutoRotator>()->rotationSpeed = {360, 0,
                                                                                                     0};
        return car->AddComponent<Traffic>();
    }

    // Someone standing in the road: a static solid box with a tag.
    static GameObject* Person(const char* tag, float z, float x = 0)
    {
        GameObject* p = GameObject::Create(tag);
        p->tag = tag;
        p->transform()->SetPosition({x, 0, z});
        auto* box = p->AddComponent<BoxCollider>();
        box->center = {0, 0.9f, 0};
        box->size = {0.6f, 1.8f, 0.6f};
        return p;
    }

    static void MoveAway(GameObject* g)
    {
        g->transform()->SetPosition({50, 0, g->transform()->position().z});
    }

    // Runs frames for `seconds` of game time, noting the game time at which
    // each car last started moving again (negative while it has not).
    template <std::size_t N>
    void Run(float seconds, const std::array<Traffic*, N>& cars, std::array<float, N>& resumed)
    {
        const float end = Time::time() + seconds;
        while (Time::time() < end) {
            std::array<bool, N> before{};
            for (std::size_t i = 0; i < N; ++i) before[i] = cars[i]->isStopped;
            engine->Frame();
            for (std::size_t i = 0; i < N; ++i)
                if (before[i] && !cars[i]->isStopped) resumed[i] = Time::time();
        }
    }

    static float z(const Traffic* car) { return car->transform()->position().z; }
    static bool wheelTurns(const Traffic* car)
    {
        return car->gameObject()->GetComponentInChildren<AutoRotator>()->enabled;
    }
};

TEST_F(TrafficTest, AQueueOfThreeFormsBehindTheCarThePlayerStopsAndDrainsOneCarAfterAnother)
{
    const std::array<Traffic*, 3> cars{Car("First", 20), Car("Second", 10), Car("Third", 0)};
    GameObject* player = Person("Player", 27);
    std::array<float, 3> resumed{-1, -1, -1};

    Run(4, cars, resumed);
    for (Traffic* c : cars) EXPECT_TRUE(c->isStopped) << c->gameObject()->name;
    EXPECT_FALSE(wheelTurns(cars[0]));
    // Each stands where its volume met the one ahead: the queue is closed up.
    EXPECT_NEAR(z(cars[0]), 20.5f, 0.3f);
    EXPECT_NEAR(z(cars[0]) - z(cars[1]), 8, 0.3f);
    EXPECT_NEAR(z(cars[1]) - z(cars[2]), 8, 0.3f);
    const float standing = z(cars[2]);
    Run(2, cars, resumed);
    EXPECT_EQ(z(cars[2]), standing);

    MoveAway(player);
    const float left = Time::time();
    Run(14, cars, resumed);
    for (Traffic* c : cars) EXPECT_FALSE(c->isStopped) << c->gameObject()->name;
    EXPECT_TRUE(wheelTurns(cars[0]));
    // The first 5 s after the player left; each follower 3 s after the car
    // ahead drove out of its volume (a step or two after that car set off).
    EXPECT_NEAR(resumed[0] - left, 5, 0.05f);
    EXPECT_NEAR(resumed[1] - resumed[0], 3, 0.1f);
    EXPECT_NEAR(resumed[2] - resumed[1], 3, 0.1f);
}

TEST_F(TrafficTest, HorseAndRiderBothStopTheCarAndItMovesFiveSecondsAfterTheFirstLeaves)
{
    const std::array<Traffic*, 1> cars{Car("Car", 0)};
    GameObject* horse = Person("Horse", 7, -0.5f);
    GameObject* rider = Person("Player", 7.5f, 0.5f);
    std::array<float, 1> resumed{-1};
    Run(2, cars, resumed);
    ASSERT_TRUE(cars[0]->isStopped);

    MoveAway(horse);
    const float left = Time::time();
    Run(7, cars, resumed);
    EXPECT_NEAR(resumed[0] - left, 5, 0.05f);
    (void)rider; // still standing in the volume: the resume does not look
}

TEST_F(TrafficTest, APersonComingBackWithinFiveSecondsStopsItAgainAndTheEarlierResumeStillRuns)
{
    const std::array<Traffic*, 1> cars{Car("Car", 0)};
    GameObject* player = Person("Player", 7);
    std::array<float, 1> resumed{-1};
    Run(2, cars, resumed);
    ASSERT_TRUE(cars[0]->isStopped);

    const Vec3 spot = player->transform()->position();
    MoveAway(player);
    const float left = Time::time();
    Run(2, cars, resumed);
    player->transform()->SetPosition(spot);
    Run(1, cars, resumed);
    EXPECT_TRUE(cars[0]->isStopped);
    EXPECT_EQ(resumed[0], -1);
    Run(3, cars, resumed);
    EXPECT_NEAR(resumed[0] - left, 5, 0.05f);
}

TEST_F(TrafficTest, ExitsThatScheduleNothingAndResumesThatFindNothingLeaveTheCarStanding)
{
    struct Case {
        const char* what;
        bool destroyPerson; // else: a standing vehicle drives out
    };
    for (Case c : {Case{"a standing car drives out of the volume", false},
                   Case{"the person who stopped it is gone when the resume runs", true}}) {
        SCOPED_TRACE(c.what);
        const std::array<Traffic*, 1> cars{Car("Car", 0)};
        GameObject* other = nullptr;
        if (c.destroyPerson) {
            other = Person("Enemy", 7);
        } else {
            other = Person("traffic", 7);
            other->AddComponent<Traffic>()->isStopped = true;
        }
        std::array<float, 1> resumed{-1};
        Run(2, cars, resumed);
        ASSERT_TRUE(cars[0]->isStopped);

        if (c.destroyPerson) {
            Destroy(other);
        } else {
            MoveAway(other);
        }
        Run(1, cars, resumed);
        EXPECT_EQ(cars[0]->IsInvoking(), c.destroyPerson);
        Run(7, cars, resumed);
        EXPECT_TRUE(cars[0]->isStopped);
        EXPECT_FALSE(cars[0]->IsInvoking());

        Destroy(cars[0]->gameObject());
        if (!c.destroyPerson) Destroy(other);
        engine->Frame();
    }
}

TEST_F(TrafficTest, ACarDoesNotStopForTheStandingCarBehindItsRear)
{
    // The car behind stands for the player at its nose; then a car turns in
    // ahead of it, its rear inside the standing car's volume: it drives on.
    Traffic* behind = Car("Behind", 0);
    Person("Player", 3.5f, 0.7f);
    engine->RunFrames(2);
    ASSERT_TRUE(behind->isStopped);
    Traffic* ahead = Car("Ahead", 7);
    engine->RunFrames(60);
    EXPECT_FALSE(ahead->isStopped);
    EXPECT_GT(z(ahead), 10);
}

TEST_F(TrafficTest, OnlyTrafficStopsAndOnlyForWhatItMustNotRunInto)
{
    struct Case {
        const char* ownTag;
        const char* otherTag;
        bool stops;
    };
    for (Case c : {Case{"traffic", "Enemy", true}, Case{"traffic", "Vehicle", false},
                   Case{"traffic", "traffic", false}, Case{"Untagged", "Player", false}}) {
        SCOPED_TRACE(std::string(c.ownTag) + " meets " + c.otherTag);
        Traffic* car = Car("Car", 0);
        car->gameObject()->tag = c.ownTag;
        GameObject* other = Person(c.otherTag, 7); // a "traffic" box without Traffic counts as moving
        engine->RunFrames(60);
        EXPECT_EQ(car->isStopped, c.stops);
        Destroy(car->gameObject());
        Destroy(other);
        engine->Frame();
    }
}

} // namespace
} // namespace patrol::test
