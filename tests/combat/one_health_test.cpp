// One health for the player: the HUD's bar and his character's health move
// together whatever hurts him (an enemy's gun through the damage entry, an
// attack volume or a missile lowering the bar), and he dies once, when
// either reaches its minimum.
#include "combat/homing_missile.h"
#include "combat/muzzle_fire.h"
#include "combat/player_death.h"
#include "combat/players_health.h"
#include "combat_fixture.h"
#include "gameplay/game_play_manager.h"
#include "platform/anim/line_renderer.h"
#include "platform/audio/audio_source.h"
#include "platform/character/health.h"
#include "platform/character/health_bar.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/content.h"
#include "platform/scene/prefab.h"
#include "platform/ui/slider.h"

#include <filesystem>

namespace patrol::test {
namespace {

class OneHealthTest : public CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        Manager();
        player->AddComponent<Rigidbody>()->isKinematic = true; // so the missile's contact registers
        player->AddComponent<PlayerDeath>()->gpm = gpm;
        health = player->GetComponent<Health>();
        health->onDeath.push_back([this](Health&, const Damage&) { ++deaths; });
        auto* view = gpm->healthBar->gameObject()->AddComponent<HealthBar>();
        view->health = health;
        engine->Frame();
    }

    // The enemy's gun 6 units in front of him, firing once a second.
    MuzzleFire* Gun(float damage)
    {
        MuzzleFire* gun = EnemyGun({0, 1, -6});
        gun->damage.damageValue = damage;
        return gun;
    }
    // An enemy's attack volume swung into him.
    void Blow(float amount)
    {
        GameObject* g = GameObject::Create("Fist");
        g->tag = "Action";
        g->transform()->SetLocalPosition({0, 1, 10});
        g->AddComponent<SphereCollider>()->isTrigger = true;
        auto* volume = g->AddComponent<PlayersHealth>();
        volume->gpm = gpm;
        volume->hitAmount = amount;
        engine->RunFrames(2);
        g->transform()->SetLocalPosition({0, 1, 0});
        engine->RunFrames(2);
        Destroy(g);
    }
    // The game's homing missile, fired at him from 30 units out.
    void Missile()
    {
        Content::SetRoot((std::filesystem::path(PATROL_SOURCE_DIR) / "content").string());
        std::string error;
        const Vec3 at{0, 1, -30};
        const Quaternion facing;
        GameObject* m = InstantiatePrefab("HomingMissile", &at, &facing, nullptr, error);
        Content::SetRoot("content");
        ASSERT_NE(m, nullptr) << error;
        auto* missile = m->GetComponent<HomingMissile>();
        missile->target = player->transform();
        missile->gpm = gpm;
        // Up to its first blast only: it flies on, and may come round again.
        const float before = health->currentHealth;
        for (int i = 0; i < 120 && health->currentHealth == before; ++i) engine->Frame();
    }
    float Bar() const { return gpm->healthBar->value(); }

    Health* health = nullptr;
    int deaths = 0;
};

TEST_F(OneHealthTest, TheBarIsTheHealthAfterGunfireAnAttackVolumeAndAMissile)
{
    MuzzleFire* gun = Gun(7);
    engine->Frame(); // its first shot
    Destroy(gun->gameObject());
    engine->Frame();
    EXPECT_EQ(health->currentHealth, 93.0f);
    EXPECT_EQ(Bar(), 93.0f);

    Blow(5);
    EXPECT_EQ(health->currentHealth, 88.0f);
    EXPECT_EQ(Bar(), 88.0f);

    ASSERT_NO_FATAL_FAILURE(Missile());
    EXPECT_EQ(health->currentHealth, 83.0f);
    EXPECT_EQ(Bar(), 83.0f);
    EXPECT_EQ(deaths, 0);
}

TEST_F(OneHealthTest, HeDiesOnceWhenTheBarOrTheHealthRunsOut)
{
    struct Case {
        const char* name;
        bool byTheBar;
    };
    for (const Case c :
         {Case{"attack volumes empty the bar", true}, Case{"gunfire empties the health", false}}) {
        SCOPED_TRACE(c.name);
        health->isDead = false;
        health->currentHealth = 8;
        deaths = 0;
        player->GetComponent<PlayerDeath>()->oneTimeDeath = false;
        Log::Clear();
        engine->Frame();
        if (c.byTheBar) {
            Blow(5);
            EXPECT_EQ(Bar(), 3.0f);
            Blow(5);
        } else {
            MuzzleFire* gun = Gun(10);
            engine->Frame();
            Destroy(gun->gameObject());
            engine->Frame();
        }
        EXPECT_TRUE(health->isDead);
        EXPECT_EQ(health->currentHealth, 0.0f);
        EXPECT_EQ(Bar(), 0.0f);
        EXPECT_EQ(deaths, 1);
        EXPECT_TRUE(Logged("deadMan1"));
        Blow(5); // nothing more after death
        EXPECT_EQ(deaths, 1);
        EXPECT_EQ(Bar(), 0.0f);
    }
}

} // namespace
} // namespace patrol::test
