// AI gangsters: health under a lowered maximum, the three death modes and
// the death hook, pursuit over the navigation mesh and shooting in range.
#include "platform/anim/animator.h"
#include "platform/character/character_fixture.h"
#include "platform/character/hitscan_weapon.h"
#include "platform/enemy_ai/ai_enemy_controller.h"
#include "platform/enemy_ai/ai_weapon.h"
#include "platform/nav/nav_mesh_agent.h"

#include <gtest/gtest.h>
#include <vector>

namespace patrol::test {
namespace {

// Builds a gangster by hand from single components, so that each test chooses whether he can walk;
// the world, the policeman and the input come from CharacterTest.
class EnemyAiTest : public CharacterTest {
protected:
    // A gangster standing at `feet`: a capsule on a kinematic body (its agent
    // walks it), an animator, a gun at chest height and its controller.
    AIEnemyController* Gangster(Vec3 feet, bool withAgent)
    {
        GameObject* g = GameObject::Create("Gangster");
        g->tag = "Enemy";
        g->transform()->SetPosition(feet);
        auto* capsule = g->AddComponent<CapsuleCollider>();
        capsule->center = {0, 1, 0};
        capsule->radius = 0.4f;
        auto* body = g->AddComponent<Rigidbody>();
        // Kinematic while alive, so physics does not push him about. The death tests read this
        // flag turning false as the sign that the body has gone limp.
        body->isKinematic = true;
        body->freezeRotation = true;
        // These are the flags the controller sets and the tests read back.
        g->AddComponent<Animator>()->parameters = {"isRun", "isAttack", "isDead"};
        // Without an agent he stays where he was put, which suits the tests of death and of the
        // wall.
        if (withAgent) g->AddComponent<NavMeshAgent>();
        GameObject* gun = GameObject::Create("Gun", g->transform());
        gun->transform()->SetLocalPosition({0.3f, 1.4f, 0.5f});
        gun->AddComponent<AIWeapon>();
        // The controller goes on last, when the animator and the gun are already there; the
        // pursuit test uses `ai->weapon` right after this returns, before any frame has run.
        return g->AddComponent<AIEnemyController>();
    }
    static Animator& AnimatorOf(AIEnemyController& ai) { return *ai.GetComponent<Animator>(); }
    static Rigidbody& BodyOf(AIEnemyController& ai) { return *ai.GetComponent<Rigidbody>(); }
};

TEST_F(EnemyAiTest, LoweringTheMaximumBelowItsHealthKillsInTheChosenModeOnce)
{
    struct Case {
        DeathMode mode;
        bool animationPlays;
        bool limpAtOnce;
        bool limpAfterDelay;
    };
    // Columns after the mode: the isDead animation plays, the body is limp in the frame of death,
    // the body is limp once the delay has passed. Only AnimationThenRagdoll changes between the
    // last two.
    const Case cases[] = {
        {DeathMode::Animation, true, false, false},
        {DeathMode::AnimationThenRagdoll, true, false, true},
        {DeathMode::Ragdoll, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The old engine goes first: assigning alone would build the new one while the old one was
        // still alive.
        engine.reset();
        engine = std::make_unique<Engine>();
        Ground();
        AIEnemyController* ai = Gangster({0, 0, 0}, false);
        ai->deathMode = c.mode;
        ai->ragdollDelay = 1.0f;
        std::vector<DeathMode> deaths;
        ai->onDeath.push_back([&](AIEnemyController& who, DeathMode mode) {
            EXPECT_EQ(&who, ai);
            deaths.push_back(mode);
        });
        engine->Frame();

        ai->SetMaxHealth(60);
        EXPECT_EQ(ai->currentHealth, 60);
        EXPECT_FALSE(ai->isDead);
        // Two lethal values in the same frame, yet `deaths` must hold a single entry: the second
        // call finds him already dead.
        ai->SetMaxHealth(-20);
        ai->SetMaxHealth(-60);
        engine->Frame();
        EXPECT_TRUE(ai->isDead);
        EXPECT_EQ(ai->currentHealth, 0);
        EXPECT_EQ(deaths, std::vector<DeathMode>{c.mode});
        EXPECT_EQ(AnimatorOf(*ai).GetBool("isDead"), c.animationPlays);
        EXPECT_EQ(!BodyOf(*ai).isKinematic, c.limpAtOnce);

        // 70 frames at 60 a second are about 1.17 seconds, just past the ragdollDelay of 1.
        engine->RunFrames(70);
        EXPECT_EQ(!BodyOf(*ai).isKinematic, c.limpAfterDelay);
        // A limp body must not be posed by its animator any more, so the two switch together.
        EXPECT_EQ(!AnimatorOf(*ai).enabled, c.limpAfterDelay);
        EXPECT_EQ(deaths.size(), 1u);
    }
}

TEST_F(EnemyAiTest, AMaximumWrittenAsAFieldCountsTheSame)
{
    AIEnemyController* ai = Gangster({0, 0, 0}, false);
    int deaths = 0;
    ai->onDeath.push_back([&](AIEnemyController&, DeathMode) { ++deaths; });
    engine->Frame();
    // Written straight to the field, past SetMaxHealth, so the controller has to notice it during
    // a frame. Three frames show that it does not count the same death again.
    ai->maxHealth = 0;
    engine->RunFrames(3);
    EXPECT_TRUE(ai->isDead);
    EXPECT_EQ(deaths, 1);
}

TEST_F(EnemyAiTest, PursuesThePlayerOverTheMeshAndShootsHimWithinRange)
{
    Ground();
    ThirdPersonController* cop = Policeman({0, 0, 0});
    auto* health = cop->GetComponent<Health>();
    AIEnemyController* ai = Gangster({0, 0, 18}, true); // the ground's mesh reaches 20 units out
    ai->attackRange = 10;
    ai->weapon->damage.damageValue = 5;

    engine->RunFrames(60);
    const float after1s = Vec3::Distance(ai->transform()->position(), cop->transform()->position());
    // He started 18 units away, so he has walked more than one unit in the first second. He is
    // still outside his range of 10, which is why the policeman's health is untouched.
    EXPECT_LT(after1s, 17.0f);
    EXPECT_TRUE(AnimatorOf(*ai).GetBool("isRun"));
    EXPECT_EQ(health->currentHealth, 100.0f);

    engine->RunFrames(60 * 8);
    const float standing = Vec3::Distance(ai->transform()->position(), cop->transform()->position());
    // After nine seconds he has stopped near attackRange: the half unit above 10 is slack, and the
    // lower bound of 8 shows that he does not keep walking up to the policeman.
    EXPECT_LE(standing, 10.5f);
    EXPECT_GT(standing, 8.0f);
    EXPECT_TRUE(AnimatorOf(*ai).GetBool("isAttack"));
    EXPECT_FALSE(AnimatorOf(*ai).GetBool("isRun"));
    EXPECT_LT(health->currentHealth, 100.0f);
    // The policeman is at the origin and the gangster on the positive z side, so facing him means
    // looking along negative z.
    EXPECT_LT(Vec3::Distance(ai->transform()->forward(), Vec3::back()), 0.05f);

    // A dead gangster stops shooting.
    ai->SetMaxHealth(0);
    const float left = health->currentHealth;
    engine->RunFrames(180);
    EXPECT_EQ(health->currentHealth, left);
}

TEST_F(EnemyAiTest, AWallBetweenThemTakesTheShot)
{
    Ground();
    ThirdPersonController* cop = Policeman({0, 0, 0});
    // Midway between the policeman at z = 0 and the gangster at z = 8.
    Box("Wall", {0, 1.5f, 4}, {6, 3, 0.5f});
    AIEnemyController* ai = Gangster({0, 0, 8}, false);
    engine->RunFrames(180);
    // Without this check the full health below would prove nothing, as a gangster who held his
    // fire would pass too.
    EXPECT_GT(Read<int>(*ai->weapon, "shotsFired"), 1);
    EXPECT_EQ(cop->GetComponent<Health>()->currentHealth, 100.0f);
}

// Uses the people from the game's content instead of the hand-built gangster above, so it also
// covers how those prefabs are put together.
class EnemyAiPrefabTest : public CharacterTest {};

// The policeman takes out his gun and holds the trigger at a gangster; the
// hit rule lowers the gangster's maximum by 40 a shot, as the game's does.
TEST_F(EnemyAiPrefabTest, ShotsThroughAHitHookKillTheGangsterPrefabOnce)
{
    Ground();
    GameObject* cop = FromContent("Policeman1", {0, 0, 0});
    auto* ai = FromContent("Gangster", {0, 0, 15})->GetComponent<AIEnemyController>();
    // The path follows the prefab's bones down to the hand; renaming one of them breaks this
    // lookup.
    auto* gun = cop->transform()
                    ->Find("Look/Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand/Gun")
                    ->gameObject()
                    ->GetComponent<HitscanWeapon>();
    gun->onHit.push_back([](HitscanWeapon&, Transform& struck) {
        // A shot can strike other things, so the hook acts only on objects that carry the
        // controller. From a maximum of 100 the hits would give 60, 20 and -20, so the third
        // kills, in line with the three shots expected at the end.
        if (auto* enemy = struck.gameObject()->GetComponent<AIEnemyController>())
            enemy->SetMaxHealth(enemy->maxHealth - 40);
    });
    int deaths = 0;
    ai->onDeath.push_back([&](AIEnemyController&, DeathMode mode) {
        EXPECT_EQ(mode, DeathMode::Animation);
        ++deaths;
    });
    engine->RunFrames(5);

    // Down for one frame and up again makes a single tap, which brings the gun out.
    input().SetButton("Switch", true);
    engine->Frame();
    input().SetButton("Switch", false);
    ASSERT_TRUE(gun->gameObject()->activeSelf());
    input().SetButton("Attack", true);
    // The trigger stays down for a second and a half, so shots may go on after the death; `deaths`
    // must still be 1.
    engine->RunFrames(90);
    EXPECT_TRUE(ai->isDead);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(ai->GetComponent<Animator>()->GetBool("isDead"));
    EXPECT_GE(Read<int>(*gun, "shotsFired"), 3);
}

} // namespace
} // namespace patrol::test
