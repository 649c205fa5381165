// The destination trigger: the fill bar while the fleeing vehicle rides
// alongside, the release of the enemy group row by row, the rearming rows,
// and the water zones.
#include "level_flow_fixture.h"

namespace patrol::test {
namespace {

// Turns contact between a vehicle and a destination zone into a filling bar, then checks what a
// full bar, or a fall into water, sets off. A test picks a level, puts a zone and tagged bodies on
// one spot, runs the engine and reads the zone's timer, the HUD, the dialog and the level
// manager's objects. Release tests first fill the manager's fields with vehicles and enemy groups,
// because the release acts on those and not on the body touching the zone. Stage flags must be set
// before the bar fills, since they decide which groups come out.
class DestinationPointTest : public LevelFlowTest {
protected:
    // Far from everything the miniature scene holds.
    static constexpr Vec3 kSpot{500, 0, 0};

    // A catching zone on the rider with the vehicle alongside already, started.
    DestinationPoint* ZoneWithVehicle(const std::string& tag, Vec3 at, int vehicleColliders = 1)
    {
        DestinationPoint* zone = Zone<DestinationPoint>(tag, at);
        Body("Vehicle", at, vehicleColliders);
        // This frame starts the zone before the caller gets it, so a test can write its timer
        // straight away.
        engine->Frame();
        return zone;
    }

    // Every level's fleeing vehicles with their enemy groups riding inside
    // (inactive), and the groups and lookouts that wait on foot. Level 8's
    // three cars ride one inside the other, each carrying its group.
    void BuildConvoy()
    {
        LevelManager& m = *levelManager;
        // Level numbers count from 1 and the list from 0, so level(8) is levels[7].
        auto level = [&](int l) { return m.levels[static_cast<std::size_t>(l - 1)]->transform(); };
        // Stores the object in the manager's field and returns its transform, so a group or
        // another car can be created inside it. The offset adds up through nested cars: EnemyCar3
        // of level 8 ends at x 15, z 6 from its level.
        auto car = [](Ref<GameObject>& field, const char* name, Transform* parent) {
            GameObject* g = GameObject::Create(name, parent);
            g->transform()->SetLocalPosition({5, 0, 2});
            field = g;
            return g->transform();
        };
        // The group starts inactive, so finding it active later proves the release switched it on.
        // Its offset from the parent makes local and world position differ, which exposes a detach
        // that keeps the wrong one.
        auto group = [](Ref<GameObject>& field, const char* name, Transform* parent) {
            GameObject* g = GameObject::Create(name, parent);
            g->transform()->SetLocalPosition({0, 1, -1});
            g->SetActive(false);
            field = g;
        };
        group(m.level1Enemies1, "Enemies1", car(m.level1EnemyBike1, "EnemyBike1", level(1)));
        group(m.level2Enemies1, "Enemies1", car(m.level2EnemyCar, "EnemyCar", level(2)));
        group(m.level3Enemies1, "Enemies1", car(m.level3EnemyCar, "EnemyCar", level(3)));
        // This group hangs on the level itself and not on a car, so its release has nothing to
        // detach it from. The same goes for the first group of level 7.
        group(m.level4Enemies1, "Enemies1", level(4));
        car(m.level4Detector, "Detector", level(4));
        group(m.level4Enemies2, "Enemies2", car(m.level4EnemyCar, "EnemyCar", level(4)));
        group(m.level5Enemies1, "Enemies1", car(m.level5EnemyCar1, "EnemyCar1", level(5)));
        group(m.level5Enemies2, "Enemies2", car(m.level5EnemyCar2, "EnemyCar2", level(5)));
        group(m.level6Enemies1, "Enemies1", car(m.level6EnemyCar1, "EnemyCar1", level(6)));
        group(m.level6Enemies2, "Enemies2", car(m.level6EnemyCar2, "EnemyCar2", level(6)));
        group(m.level7Enemies1, "Enemies1", level(7));
        car(m.level7Detector, "Detector", level(7));
        group(m.level7Enemies2, "Enemies2", car(m.level7EnemyCar, "EnemyCar", level(7)));
        // Switching off a car hides whatever still rides in it. EnemyCar2 therefore has to leave
        // EnemyCar1 before that one goes inactive, and EnemyCar3 likewise has to leave EnemyCar2.
        Transform* car1 = car(m.level8EnemyCar1, "EnemyCar1", level(8));
        group(m.level8Enemies1, "Enemies1", car1);
        Transform* car2 = car(m.level8EnemyCar2, "EnemyCar2", car1);
        group(m.level8Enemies2, "Enemies2", car2);
        group(m.level8Enemies3, "Enemies3", car(m.level8EnemyCar3, "EnemyCar3", car2));
    }
};

TEST_F(DestinationPointTest, BarEmptiesWhenTheVehicleLeavesAndStartsFromZeroOnTheNextVisit)
{
    PlayLevel(1);
    DestinationPoint* zone = Zone<DestinationPoint>("Horse", kSpot);
    GameObject* vehicle = Body("Vehicle", kSpot);
    RunSeconds(1);
    const float firstVisit = zone->timer;
    EXPECT_NEAR(firstVisit, 0.01f, 0.0005f); // 1 % a second for one touching pair
    EXPECT_TRUE(radialBar->activeSelf());
    EXPECT_EQ(loadingBar->fillAmount(), firstVisit);

    // A hundred units away the contact ends. The timer must then drop to exactly zero at once, not
    // drain slowly, or the next visit would start with a head start.
    vehicle->transform()->SetPosition({600, 0, 0});
    RunSeconds(0.1f);
    EXPECT_EQ(zone->timer, 0.0f);
    EXPECT_FALSE(radialBar->activeSelf());
    EXPECT_EQ(loadingBar->fillAmount(), 0.0f);

    vehicle->transform()->SetPosition(kSpot);
    RunSeconds(1);
    // At 0.01 a second, the tolerance of 0.00021 stands for about 0.021 s of contact.
    EXPECT_NEAR(zone->timer, firstVisit, 0.00021f); // within one physics step
    EXPECT_TRUE(hud()->activeSelf());
}

TEST_F(DestinationPointTest, EachTouchingVehicleColliderAddsItsShare)
{
    PlayLevel(2);
    DestinationPoint* one = Zone<DestinationPoint>("Horse", kSpot);
    // The zones stand 200 units apart, so a body touches just its own, and all of them run through
    // the same two seconds. The comparison thus holds whatever the fill rate is.
    DestinationPoint* three = Zone<DestinationPoint>("Horse", {700, 0, 0});
    Body("Vehicle", kSpot, 1);
    Body("Vehicle", {700, 0, 0}, 3);
    // Only colliders tagged "Vehicle" count.
    DestinationPoint* untagged = Zone<DestinationPoint>("Horse", {900, 0, 0});
    // Three colliders, as many as the fastest zone has, so counting them despite the tag would
    // show clearly.
    Body("traffic", {900, 0, 0}, 3);
    RunSeconds(2);
    // Needed before the ratio check, which would also pass with both timers at zero.
    EXPECT_GT(one->timer, 0.0f);
    EXPECT_NEAR(three->timer, 3 * one->timer, 1e-5f);
    EXPECT_EQ(untagged->timer, 0.0f);
}

TEST_F(DestinationPointTest, TenVehicleCollidersFillTheBarInTenSecondsAlongside)
{
    PlayLevel(3);
    ZoneWithVehicle("Horse", kSpot, 10);
    // Ten colliders at 1 % a second each make 10 % a second: about 0.99 after 9.9 s, and past full
    // after 10.1 s. The bar must still read exactly 1 then.
    RunSeconds(9.9f);
    EXPECT_LT(loadingBar->fillAmount(), 1.0f);
    EXPECT_TRUE(hud()->activeSelf());
    RunSeconds(0.2f);
    EXPECT_EQ(loadingBar->fillAmount(), 1.0f);
    EXPECT_FALSE(hud()->activeSelf());
}

TEST_F(DestinationPointTest, FullBarFadesThenReleasesOnceAndNotAgainWithoutRearming)
{
    PlayLevel(1);
    BuildConvoy();
    // World position, taken while the group still rides in the bike; the release must keep it when
    // it cuts the group loose.
    const Vec3 groupAt = levelManager->level1Enemies1->transform()->position();
    // A rider zone on the player; the vehicle alongside is not the one the
    // release takes away, so it keeps staying.
    DestinationPoint* zone = ZoneWithVehicle("Player", kSpot);
    // Leaves 0.0005 to fill, which one collider does in 0.05 s instead of the 100 s a whole bar
    // would take.
    zone->timer = 0.9995f;
    RunSeconds(0.2f);
    EXPECT_FALSE(hud()->activeSelf());
    EXPECT_TRUE(fadeImg->activeSelf()); // the manager's fade is running
    EXPECT_TRUE(zone->IsInvoking("startScene"));
    EXPECT_EQ(LogLines("fillAmountCheck False"), 1);
    EXPECT_GT(LogLines("fillAmountCheck True"), 0);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());

    // Together with the 0.2 s above this covers the filling, the fade and the delay before
    // startScene runs.
    RunSeconds(1.2f);
    EXPECT_TRUE(dialog->gameObject()->activeSelf());
    EXPECT_EQ(dialog->dialogText->text, "Now dismount and execute all the enemies !!");
    EXPECT_EQ(Time::timeScale(), 0.0f);
    GameObject* group = levelManager->level1Enemies1.get();
    EXPECT_TRUE(group->activeInHierarchy());
    EXPECT_EQ(group->transform()->parent(), nullptr);
    EXPECT_EQ(group->transform()->position(), groupAt);
    EXPECT_FALSE(levelManager->level1EnemyBike1->activeSelf());

    // Still alongside with a full bar: no second release.
    CloseDialog();
    // The dialog stopped the clock, so it has to be closed first: with time standing still, the
    // absence of a second release would prove nothing. Three seconds is more than twice what the
    // first release was given.
    RunSeconds(3);
    EXPECT_EQ(loadingBar->fillAmount(), 1.0f);
    EXPECT_FALSE(zone->IsInvoking());
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(DestinationPointTest, TheReleasedMenStandUprightOnTheGroundAtTheirPlacesClearOfTheHorse)
{
    PlayLevel(1);
    LevelManager& m = *levelManager;
    // The ground, and a bike caught leaning over, a little above it, with
    // its two men on its left; the horse stands where the first gets out.
    GameObject* ground = GameObject::Create("Ground");
    // The box is 1 high with its centre at -0.5, so its top lies at kSpot.y, the height the men
    // are checked against.
    ground->transform()->SetPosition(kSpot + Vec3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>()->size = {40, 1, 40};
    GameObject* bike = Body("Vehicle", kSpot + Vec3(0, 0.3f, 0));
    // The lean tilts the men along with their bike, so they can end upright only if the release
    // rights them.
    bike->transform()->SetRotation(Quaternion::Euler(8, 90, 20));
    GameObject* group = GameObject::Create("Enemies1", bike->transform());
    group->SetActive(false);
    std::vector<Transform*> men;
    for (float z : {-1.5f, 1.5f}) {
        GameObject* man = GameObject::Create("Soldier", group->transform());
        man->transform()->SetLocalPosition({-3, 0, z});
        man->AddComponent<BoxCollider>()->center = {0, 0.9f, 0};
        men.push_back(man->transform());
    }
    m.level1Enemies1 = group;
    m.level1EnemyBike1 = bike;
    // Kept from before the release to place the horse and to measure how far the man moved.
    // Crossing the bike takes him from 3 units on one side to 3 on the other, nearly 6 in all and
    // past the 5 checked at the end.
    const Vec3 firstPlace = men[0]->position();
    GameObject* horse = GameObject::Create("Horse");
    horse->transform()->SetPosition({firstPlace.x, kSpot.y, firstPlace.z});
    horse->AddComponent<BoxCollider>()->size = {2.4f, 1.7f, 0.9f};
    DestinationPoint* zone = Zone<DestinationPoint>("Horse", kSpot + Vec3(0, 0, 30));
    engine->Frame();

    // Called directly, without bar, fade or delay. No frame runs before the checks, so the men
    // must be in place when the call returns.
    zone->startScene();
    for (std::size_t i = 0; i < men.size(); ++i) {
        SCOPED_TRACE(i);
        const Transform& man = *men[i];
        EXPECT_LT(Vec3::Distance(man.up(), Vec3::up()), 1e-4f) << "upright";
        EXPECT_NEAR(man.position().y, kSpot.y, 1e-3f) << "on the ground";
        // Seen from above, the lean shortens the 3 units to the side. Dropping a man straight down
        // would leave him short of the expected distance of about 3.354, so his place has to be
        // worked out as if the bike stood level.
        const float fromBike = Vec3::Distance(man.position(), {kSpot.x, 0, kSpot.z});
        EXPECT_NEAR(fromBike, std::hypot(3.0f, 1.5f), 0.05f) << "at his place by the bike";
        // The second man is laid out 3 units along from the first, and so from the horse, which is
        // why he can stay on his side.
        EXPECT_GT(Vec3::Distance(man.position(), horse->transform()->position()), 2.5f)
            << "clear of the horse";
    }
    // The first got out across the bike, the second where he was laid out.
    EXPECT_GT(Vec3::Distance(men[0]->position(), {firstPlace.x, 0, firstPlace.z}), 5.0f);
}

TEST_F(DestinationPointTest, RearmingRowLetsTheNextFullBarReleaseAgain)
{
    PlayLevel(4);
    BuildConvoy();
    DestinationPoint* zone = ZoneWithVehicle("Horse", kSpot);
    zone->timer = 0.9995f;
    RunSeconds(1.5f);
    EXPECT_EQ(LogLines("firstEnemies"), 1);
    EXPECT_EQ(zone->timer, 0.0f);
    EXPECT_EQ(StateOf<bool>(*zone, "oneTimeCheck"), false);

    // The chase goes on: the stage dialog cleared the first stage, and the
    // next full bar runs the second row.
    CloseDialog();
    // Set by hand, as no enemies are fought here. It has to come before the bar fills again, or
    // the first row would run twice.
    GameConstants::firstObjectiveCleared = true;
    zone->timer = 0.9995f;
    RunSeconds(1.5f);
    EXPECT_EQ(LogLines("secondEnemies"), 1);
    EXPECT_TRUE(levelManager->level4Enemies2->activeInHierarchy());
    EXPECT_EQ(StateOf<bool>(*zone, "oneTimeCheck"), true);
}

// One row of the release table: the level, its stage flags, and what the
// row leaves behind.
struct Expect {
    // A pointer to the manager's field and not to an object, because BuildConvoy creates new
    // objects for every row.
    Ref<GameObject> LevelManager::*object;
    bool shown;    // active in the hierarchy (else inactive itself)
    bool detached; // a root object now, where it was carried to
};
struct ReleaseRow {
    int level;
    bool firstCleared;
    bool secondCleared;
    // Whether the row zeroes the timer and reopens the one-time check, so that another full bar
    // can release the next group.
    bool rearms;
    const char* log; // the row's diagnostic line, or empty
    std::vector<Expect> expect;
};

TEST_F(DestinationPointTest, EveryRowOfTheReleaseTable)
{
    using M = LevelManager;
    // A row also lists objects that must stay as they were, such as the level 4 car that drives on
    // after the first stage. Rows do not build on one another: the later stages of level 8 start
    // with all three cars nested again, and just the flags differ.
    const std::vector<ReleaseRow> rows{
        {1,
         false,
         false,
         false,
         "",
         {{&M::level1Enemies1, true, true}, {&M::level1EnemyBike1, false, false}}},
        {2, false, false, false, "", {{&M::level2Enemies1, true, true}, {&M::level2EnemyCar, false, false}}},
        {3, false, false, false, "", {{&M::level3Enemies1, true, true}, {&M::level3EnemyCar, false, false}}},
        {4,
         false,
         false,
         true,
         "firstEnemies",
         {{&M::level4Enemies1, true, false},
          {&M::level4Detector, false, false},
          {&M::level4Enemies2, false, false},
          {&M::level4EnemyCar, true, false}}},
        {4,
         true,
         false,
         false,
         "secondEnemies",
         {{&M::level4Enemies2, true, true},
          {&M::level4EnemyCar, false, false},
          {&M::level4Enemies1, false, false}}},
        {5,
         false,
         false,
         false,
         "",
         {{&M::level5Enemies1, true, true},
          {&M::level5EnemyCar1, false, false},
          {&M::level5Enemies2, true, true},
          {&M::level5EnemyCar2, false, false}}},
        {6,
         false,
         false,
         false,
         "",
         {{&M::level6Enemies1, true, true},
          {&M::level6EnemyCar1, false, false},
          {&M::level6Enemies2, true, true},
          {&M::level6EnemyCar2, false, false}}},
        {7,
         false,
         false,
         true,
         "secondEnemiesLevel7",
         {{&M::level7Enemies1, true, false},
          {&M::level7Detector, false, false},
          {&M::level7Enemies2, false, false}}},
        {7,
         true,
         false,
         false,
         "secondEnemiesLevel7",
         {{&M::level7Enemies2, true, true},
          {&M::level7EnemyCar, false, false},
          {&M::level7Enemies1, false, false}}},
        {8,
         false,
         false,
         true,
         "secondEnemiesLevel7",
         {{&M::level8Enemies1, true, true},
          {&M::level8EnemyCar1, false, false},
          {&M::level8EnemyCar2, true, true},
          {&M::level8Enemies2, false, false}}},
        {8,
         true,
         false,
         true,
         "secondEnemiesLevel7",
         {{&M::level8Enemies2, true, true},
          {&M::level8EnemyCar2, false, false},
          {&M::level8EnemyCar3, true, true},
          {&M::level8Enemies3, false, false}}},
        {8,
         true,
         true,
         false,
         "secondEnemiesLevel7",
         {{&M::level8Enemies3, true, true}, {&M::level8EnemyCar3, false, false}}},
    };
    const std::vector<std::string> diagnostics{"firstEnemies", "secondEnemies", "secondEnemiesLevel7"};
    for (const ReleaseRow& row : rows) {
        SCOPED_TRACE("level " + std::to_string(row.level) + (row.firstCleared ? ", first cleared" : "") +
                     (row.secondCleared ? ", second cleared" : ""));
        // The line counts below are exact, so lines from the previous row must be gone.
        Log::Clear();
        PlayLevel(row.level);
        BuildConvoy();
        GameConstants::firstObjectiveCleared = row.firstCleared;
        GameConstants::secondObjectiveCleared = row.secondCleared;
        // World positions before the release. In level 8, Enemies3 sits at x 15, y 1, z 5 from its
        // level, the sum of three cars and its own offset, and must still be there once it is a
        // root object.
        std::vector<Vec3> before;
        for (const Expect& e : row.expect)
            before.push_back(((*levelManager).*e.object)->transform()->position());

        DestinationPoint* zone = ZoneWithVehicle("Horse", kSpot);
        zone->timer = 0.9995f;
        RunSeconds(1.5f);

        EXPECT_TRUE(dialog->gameObject()->activeSelf());
        EXPECT_EQ(dialog->dialogText->text, "Now dismount and execute all the enemies !!");
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_FALSE(radialBar->activeSelf());
        EXPECT_FALSE(timeImg->activeSelf());
        for (std::size_t i = 0; i < row.expect.size(); ++i) {
            // Read through the field after the release, so a vehicle taken away has to be switched
            // off and not destroyed.
            GameObject* g = ((*levelManager).*row.expect[i].object).get();
            SCOPED_TRACE(g->path());
            // The two cases ask different questions. A shown object needs every parent active too,
            // while a hidden one must be switched off itself; being hidden by its parent does not
            // count.
            if (row.expect[i].shown)
                EXPECT_TRUE(g->activeInHierarchy());
            else
                EXPECT_FALSE(g->activeSelf());
            EXPECT_EQ(g->transform()->parent() == nullptr, row.expect[i].detached);
            EXPECT_EQ(g->transform()->position(), before[i]);
        }
        // Lines must match whole: "secondEnemies" is also the beginning of "secondEnemiesLevel7",
        // and a match on part of a line would count it in the rows of levels 7 and 8.
        for (const std::string& d : diagnostics) EXPECT_EQ(LogLines(d), d == row.log ? 1 : 0) << d;
        EXPECT_EQ(StateOf<bool>(*zone, "oneTimeCheck"), !row.rearms);
        if (row.rearms) {
            EXPECT_EQ(zone->timer, 0.0f);
            EXPECT_EQ(loadingBar->fillAmount(), 0.0f);
        } else {
            // A lower bound, because the step that fills the bar may carry the timer a little past
            // 1.
            EXPECT_GE(zone->timer, 1.0f);
        }
    }
}

TEST_F(DestinationPointTest, WaterFailsTheLevelOnceWhenPlayerAndHorseFallIn)
{
    PlayLevel(2);
    // Reading the events also empties the list, so this drops those from starting the level and
    // the later check sees just the failure.
    Events();
    Zone<DestinationPoint>("water", kSpot);
    engine->Frame();
    Body("Vehicle", kSpot); // a vehicle in the water is no failure
    RunSeconds(0.2f);
    EXPECT_FALSE(failPanel->activeSelf());

    Body("Player", kSpot);
    Body("Horse", kSpot);
    // Both bodies enter within this one frame, yet a single pair of fail events is expected, not
    // one pair for each of them.
    engine->Frame();
    EXPECT_TRUE(failPanel->activeSelf());
    EXPECT_EQ(Events(), (std::vector<std::string>{"progression:fail:2", "LevelFail:levelNumber:2"}));
    // Closing the panel lets time run again; both are still in the water.
    Time::SetTimeScale(1);
    RunSeconds(0.5f);
    EXPECT_TRUE(Events().empty());
}

} // namespace
} // namespace patrol::test
