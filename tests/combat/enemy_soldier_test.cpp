// Enemy soldiers: pursuit, engagement, damage and death, the lookout, the
// runners, the enemy vehicles' arrows and the gangsters' kill count.
#include "combat/ai_enemy_death_count.h"
#include "combat/enemy_script.h"
#include "combat/enemy_vehicle.h"
#include "combat/player_detect.h"
#include "combat/runner_death.h"
#include "combat_fixture.h"
#include "platform/enemy_ai/ai_enemy_controller.h"
#include "platform/spline/spline_mover.h"
#include "platform/spline/waypoint_path.h"
#include "world/my_look_at.h"

namespace patrol::test {
namespace {

// Plays out small fights frame by frame and reads back what the enemies did: the animator's flags,
// the gun's shouldShow, the agent, the log and the counters in GameConstants. Frame counts stand
// for time at 60 a second, so waits are written as frames on either side of a deadline.
// GameConstants is static and shared: SetUp resets it once per test, so a test that loops over
// several cases resets what it reads and destroys its actors before the next case. RunnerTest
// builds on the same fixture for enemies that follow a path instead of hunting the player.
class EnemySoldierTest : public CombatTest {
protected:
    // Dereferences without a check, so the soldier must have its Animator on the root object,
    // where Soldier() puts it.
    static Animator& AnimatorOf(const EnemyAI& ai) { return *ai.gameObject()->GetComponent<Animator>(); }
};

// One soldier goes through walking, standing and walking again. Animator flag, gun, hand IK and
// the kinematic body have to switch together at each change, so each stage checks them as a set.
TEST_F(EnemySoldierTest, WalksFromAfarStopsAndShootsWithinRangeAndResumesBeyond)
{
    EnemyAI* ai = Soldier({0, 0, -30});
    engine->RunFrames(30);
    EXPECT_TRUE(ai->playerDetected);
    EXPECT_TRUE(AnimatorOf(*ai).GetBool("playerDetected"));
    EXPECT_FALSE(AnimatorOf(*ai).GetBool("isClose"));
    EXPECT_FALSE(ai->muzzleFire->shouldShow);
    EXPECT_FALSE(ai->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_LT(ai->distance, 30.0f); // walking towards him

    // The cap keeps a soldier that never arrives from hanging the run: it has 20 units to cover in
    // about 15 s, and the ASSERT below fails if it has not.
    for (int i = 0; i < 900 && !AnimatorOf(*ai).GetBool("isClose"); ++i) engine->Frame();
    ASSERT_TRUE(AnimatorOf(*ai).GetBool("isClose"));
    EXPECT_LE(ai->distance, 10.0f);
    EXPECT_TRUE(ai->muzzleFire->shouldShow);
    EXPECT_TRUE(ai->GetComponent<IKHandling>()->enabled);
    EXPECT_TRUE(ai->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_FLOAT_EQ(ai->GetComponent<NavMeshAgent>()->stoppingDistance, 10.0f);
    engine->RunFrames(60);
    EXPECT_GT(ai->distance, 9.0f); // it stands off rather than closing in
    EXPECT_FLOAT_EQ(AnimatorOf(*ai).GetIKPositionWeight(AvatarIKGoal::RightHand), 1);
    // The fixture uses the soldier's own root as both IK targets, so a hand that follows its
    // target ends up exactly at the root position.
    EXPECT_EQ(AnimatorOf(*ai).GetIKPosition(AvatarIKGoal::LeftHand), ai->transform()->position());

    // The soldier stands near z = -10, so this puts the player about 35 units away, far past the
    // limit of 10. Two frames are enough for the change and too few to walk back into range.
    player->transform()->SetLocalPosition({0, 0, 25});
    engine->RunFrames(2);
    EXPECT_FALSE(AnimatorOf(*ai).GetBool("isClose"));
    EXPECT_FALSE(ai->muzzleFire->shouldShow);
    EXPECT_FALSE(ai->GetComponent<IKHandling>()->enabled);
    EXPECT_FLOAT_EQ(AnimatorOf(*ai).GetIKPositionWeight(AvatarIKGoal::RightHand), 0);
    EXPECT_FALSE(ai->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_FLOAT_EQ(ai->GetComponent<NavMeshAgent>()->stoppingDistance, 10.0f); // kept from the stand
}

// The limit is inclusive: at 10.0 the soldier stops and shoots, at 10.05 it does not.
TEST_F(EnemySoldierTest, EngagementDistanceCountsItsEdgeAsInside)
{
    for (float away : {10.0f, 10.05f}) {
        SCOPED_TRACE(away);
        EnemyAI* ai = Soldier({0, 0, -away});
        // At speed 0 the soldier cannot walk the last 0.05 during the frame and turn the far case
        // into a near one.
        ai->GetComponent<NavMeshAgent>()->speed = 0;
        engine->Frame();
        EXPECT_EQ(AnimatorOf(*ai).GetBool("isClose"), away <= 10.0f);
        EXPECT_EQ(ai->muzzleFire->shouldShow, away <= 10.0f);
        Destroy(ai->gameObject());
    }
}

// Health starts at 10 and death comes at 1, not 0: a hit of 8 leaves 2 and it lives, 9 leaves 1
// and it dies.
TEST_F(EnemySoldierTest, DiesWhenTheBarReadsOneOrLess)
{
    struct Case {
        int hit;
        bool dies;
    };
    for (Case c : {Case{8, false}, Case{9, true}, Case{25, true}}) {
        SCOPED_TRACE(c.hit);
        GameConstants::enemyDeadCount = 0;
        // The log outlives a case, so an "isDead" line from an earlier death would otherwise be
        // found here.
        Log::Clear();
        EnemyAI* ai = Soldier({0, 0, -20});
        engine->Frame();
        ai->Damage(c.hit);
        // Health is not clamped at zero: the hit of 25 leaves -15.
        EXPECT_EQ(ai->currentHealth, 10 - c.hit);
        EXPECT_EQ(ai->isDead, c.dies);
        EXPECT_EQ(GameConstants::enemyDeadCount, c.dies ? 1 : 0);
        EXPECT_EQ(Logged("isDead"), c.dies);
        EXPECT_EQ(AnimatorOf(*ai).GetBool("isDead"), c.dies);
        // The flinch flag goes up on every hit, the killing one included.
        EXPECT_TRUE(AnimatorOf(*ai).GetBool("isHit"));
        EXPECT_EQ(ai->enemyHealthbar->gameObject()->activeSelf(), !c.dies);
        EXPECT_EQ(ai->GetComponent<NavMeshAgent>()->enabled, !c.dies);
        Destroy(ai->gameObject());
    }
}

TEST_F(EnemySoldierTest, FlinchEndsAfterOnePointTwoSecondsAndTheGunComesBack)
{
    EnemyAI* ai = Soldier({0, 0, -20});
    engine->Frame();
    ai->Damage(2);
    EXPECT_FALSE(ai->muzzleFire->shouldShow);
    // 1.2 s is 72 frames. The flag must still be up after 70 and down after 73, which pins the
    // delay to within a few frames.
    engine->RunFrames(70); // 1.17 s
    EXPECT_TRUE(AnimatorOf(*ai).GetBool("isHit"));
    engine->RunFrames(3);
    EXPECT_FALSE(AnimatorOf(*ai).GetBool("isHit"));
}

// No frame runs between the hits, so the second lands on a soldier already dead but not yet
// removed. Health goes 10, 1, -8; the kill counts once while the hurt sound plays for both.
TEST_F(EnemySoldierTest, TwoKillingHitsInOneFrameCountOneKill)
{
    EnemyAI* ai = Soldier({0, 0, -20});
    engine->Frame();
    ai->Damage(9);
    ai->Damage(9);
    EXPECT_EQ(GameConstants::enemyDeadCount, 1);
    EXPECT_EQ(gpm->enemyHurt->playCount(), 2);
}

TEST_F(EnemySoldierTest, HitsOnTheDeadFlinchAndSoundButTheBodyGoesFiveSecondsAfterTheFirstDeath)
{
    EnemyAI* ai = Soldier({0, 0, -20});
    // A Ref tests false once its object is destroyed, which is how the end of the test sees the
    // body go.
    Ref<GameObject> body(ai->gameObject());
    engine->Frame();
    ai->Damage(10);
    engine->RunFrames(180); // 3 s
    EXPECT_FALSE(ai->muzzleFire->shouldShow);
    EXPECT_FALSE(AnimatorOf(*ai).GetBool("isHit"));
    // This hit comes 3 s after the death. If it restarted the removal timer, the body would last
    // until 8 s instead of 5.
    ai->Damage(10);
    EXPECT_TRUE(AnimatorOf(*ai).GetBool("isHit"));
    EXPECT_EQ(ai->currentHealth, -10);
    EXPECT_EQ(gpm->enemyHurt->playCount(), 2);
    EXPECT_EQ(GameConstants::enemyDeadCount, 1);
    engine->RunFrames(115); // 4.92 s after the death
    ASSERT_TRUE(body);
    // 180 + 115 + 6 is 301 frames, just past 5 s.
    engine->RunFrames(6);
    EXPECT_FALSE(body);
}

TEST_F(EnemySoldierTest, LookoutSeesThePlayerUnlessSomethingStandsBetween)
{
    for (bool blocked : {false, true}) {
        SCOPED_TRACE(blocked);
        GameConstants::isAlert = false;
        EnemyAI* ai = Soldier({0, 0, -20});
        // Holds the soldier at exactly 20 units, since the hit distance below is checked to within
        // 0.05.
        ai->GetComponent<NavMeshAgent>()->speed = 0;
        GameObject* probeObject = GameObject::Create("Probe", ai->transform());
        probeObject->transform()->SetLocalPosition({0, 1, 0});
        auto* probe = probeObject->AddComponent<PlayerDetect>();
        probe->sphereRadius = 0.5f;
        probe->maxDistance = 30;
        // The truck's near face is at z = -11, and it reaches from the ground to height 2 across
        // the probe's line at height 1, so the sweep meets it before the player.
        BoxCollider* truck = blocked ? Box("Truck", {0, 1, -10}, {3, 2, 2}) : nullptr;
        // Starts the frame with a soldier that has not noticed the player.
        ai->playerDetected = false;
        engine->Frame();
        EXPECT_EQ(GameConstants::isAlert, !blocked);
        EXPECT_EQ(probe->currentHitObject.get(), blocked ? nullptr : player);
        if (!blocked) {
            EXPECT_NEAR(probe->currentHitDistance, 19.0f, 0.05f); // 20 less both radii
        }
        if (truck != nullptr) Destroy(truck->gameObject());
        Destroy(ai->gameObject());
    }
}

// This probe has no soldier above it in the hierarchy. Code that took one for granted would show
// up as an exception in the log, which is why the log is checked as well as the alert.
TEST_F(EnemySoldierTest, LookoutWithoutSoldierOnlyRaisesTheAlert)
{
    GameObject* g = GameObject::Create("Tower");
    g->transform()->SetLocalPosition({0, 1, -10});
    auto* probe = g->AddComponent<PlayerDetect>();
    probe->sphereRadius = 0.3f;
    probe->maxDistance = 20;
    engine->Frame();
    EXPECT_TRUE(GameConstants::isAlert);
    EXPECT_FALSE(Logged("Exception"));
}

class RunnerTest : public EnemySoldierTest {
protected:
    // Builds a runner at the start of a straight 50-unit path along +z, at speed 1. With `moving`
    // false it has its path but StartMove is not called, so only the alert can set it off.
    SplineMover* Runner(float x, bool moving)
    {
        GameObject* path = GameObject::Create("Path");
        auto* route = path->AddComponent<WaypointPath>();
        route->points = {{x, 0, 0}, {x, 0, 50}};
        route->curved = false;
        GameObject* g = GameObject::Create("Runner");
        g->transform()->SetLocalPosition({x, 0, 0});
        g->AddComponent<Animator>()->parameters = {"isRun", "isDead"};
        auto* mover = g->AddComponent<SplineMover>();
        mover->pathContainer = route;
        mover->speed = 1;
        g->AddComponent<EnemyScript>();
        if (moving) mover->StartMove();
        return mover;
    }
};

TEST_F(RunnerTest, AlertStartsEveryRunnerInLevelThreeButOnlySpeedsThemUpInLevelFour)
{
    struct Case {
        int level;
        bool startsStill; // a runner that was standing moves off
        float speed;
    };
    // Level 3 starts the standing runner and leaves the speed at 1, level 4 raises the speed to 3
    // but leaves it standing, and level 6 does both.
    for (Case c : {Case{3, true, 1}, Case{4, false, 3}, Case{6, true, 3}}) {
        SCOPED_TRACE(c.level);
        GameConstants::activeLevel = c.level;
        GameConstants::isAlert = false;
        SplineMover* still = Runner(-5, false);
        SplineMover* moving = Runner(5, true);
        engine->RunFrames(2);
        const float stillZ = still->transform()->position().z;
        GameConstants::isAlert = true;
        // One second at speed 1 covers about 1 unit, so the 0.5 threshold separates a runner that
        // set off from one that stayed, even at the slowest speed.
        engine->RunFrames(60);
        EXPECT_EQ(still->transform()->position().z > stillZ + 0.5f, c.startsStill);
        EXPECT_FLOAT_EQ(still->speed, c.speed);
        EXPECT_FLOAT_EQ(moving->speed, c.speed);
        EXPECT_GT(moving->transform()->position().z, 0.5f);
        // Holds in level 4 too, where the standing runner plays its run without leaving its place.
        EXPECT_TRUE(still->GetComponent<Animator>()->GetBool("isRun"));
        EXPECT_TRUE(still->GetComponent<EnemyScript>()->alertCheck);
        Destroy(still->gameObject());
        Destroy(moving->gameObject());
    }
}

TEST_F(RunnerTest, RunnerShotDeadStaysStoppedAndIgnoresTheAlert)
{
    // In level 3 the alert sets even a standing runner moving, so one that stays put here is held
    // by its death.
    GameConstants::activeLevel = 3;
    SplineMover* mover = Runner(0, true);
    auto* runner = mover->GetComponent<EnemyScript>();
    auto* health = mover->gameObject()->AddComponent<Health>();
    health->maxHealth = health->currentHealth = 10;
    mover->gameObject()->AddComponent<RunnerDeath>();
    engine->RunFrames(10);
    Damage shot;
    // Two shots of 6 against 10 health: the first leaves 4 and it runs on, the second kills.
    shot.damageValue = 6;
    health->TakeDamage(shot);
    EXPECT_FALSE(runner->isDead);
    health->TakeDamage(shot);
    engine->Frame();
    // Taken a frame after the death, so that the stop has reached the mover before positions are
    // compared exactly.
    const Vec3 at = mover->transform()->position();
    GameConstants::isAlert = true;
    engine->RunFrames(30);
    EXPECT_EQ(mover->transform()->position(), at);
    EXPECT_TRUE(runner->isDead);
    EXPECT_TRUE(mover->GetComponent<Animator>()->GetBool("isDead"));
    EXPECT_FALSE(mover->GetComponent<Animator>()->GetBool("isRun"));
    EXPECT_EQ(GameConstants::enemyDeadCount, 0); // runners are not kills
}

TEST_F(EnemySoldierTest, ArrowsPointAtTheLastEnemyVehicleToStartUntilItIsCaught)
{
    // Enabled because the vehicles are not handed a manager here; they have to find it themselves,
    // as the check on the car's gpm confirms.
    Manager(true);
    for (int i = 0; i < 3; ++i) {
        GameObject* arrow = GameObject::Create("Arrow", player->transform());
        arrow->AddComponent<MyLookAt>();
        gpm->arrow.push_back(arrow);
    }
    GameObject* first = GameObject::Create("Car");
    first->AddComponent<EnemyVehicle>();
    // A frame between the two vehicles makes the car start first and the truck last.
    engine->Frame();
    GameObject* second = GameObject::Create("Truck");
    // The player and his arrows are at the origin, so an arrow turned to the truck faces +x, while
    // the car at the origin gives no such direction.
    second->transform()->SetLocalPosition({20, 0, 0});
    second->AddComponent<EnemyVehicle>();
    engine->Frame();
    for (const Ref<GameObject>& arrow : gpm->arrow) {
        EXPECT_EQ(arrow->GetComponent<MyLookAt>()->target.get(), second->transform());
        EXPECT_GT(arrow->transform()->forward().x, 0.99f);
    }
    EXPECT_EQ(first->GetComponent<EnemyVehicle>()->gpm.get(), gpm);

    // The truck is caught: the car still on the road takes the arrows back.
    second->SetActive(false);
    engine->Frame();
    for (const Ref<GameObject>& arrow : gpm->arrow)
        EXPECT_EQ(arrow->GetComponent<MyLookAt>()->target.get(), first->transform());
}

TEST_F(EnemySoldierTest, GangstersCountOnceAndOnlyInAnimatedDeaths)
{
    for (DeathMode mode : {DeathMode::Animation, DeathMode::AnimationThenRagdoll, DeathMode::Ragdoll}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Without this the second animated mode would bring the count to 2.
        GameConstants::enemyDeadCount = 0;
        GameObject* g = GameObject::Create("Gangster");
        g->AddComponent<Animator>()->parameters = {"isRun", "isAttack", "isDead"};
        auto* gangster = g->AddComponent<AIEnemyController>();
        gangster->deathMode = mode;
        auto* rule = g->AddComponent<AIEnemyDeathCount>();
        engine->Frame();
        gangster->SetMaxHealth(0);
        // A second drop below zero on a gangster already dead: oneTimeKilled has to keep it from
        // counting again.
        gangster->SetMaxHealth(-5);
        engine->Frame();
        const bool counts = mode != DeathMode::Ragdoll;
        EXPECT_EQ(GameConstants::enemyDeadCount, counts ? 1 : 0);
        EXPECT_EQ(rule->oneTimeKilled, counts);
        if (counts) {
            EXPECT_TRUE(Logged("Enemy killed: 1"));
        }
        Destroy(g);
    }
}

} // namespace
} // namespace patrol::test
