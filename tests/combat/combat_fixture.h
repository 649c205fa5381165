#pragma once
// A small fight built in code: flat ground, the player (tagged "Player", with
// his health) and a gameplay manager holding him, his health bar and the
// enemy-hurt sound, and soldiers laid out as the level content lays them out.
#include "combat/enemy_ai.h"
#include "combat/ik_handling.h"
#include "combat/muzzle_fire.h"
#include "gameplay/game_play_manager.h"
#include "platform/anim/animator.h"
#include "platform/anim/line_renderer.h"
#include "platform/audio/audio_source.h"
#include "platform/character/death_ability.h"
#include "platform/character/health.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/ui/slider.h"
#include "state/game_constants.h"
#include "support/engine_fixture.h"

#include <string>

namespace patrol::test {

class CombatTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        GameConstants::activeLevel = 6;
        GameConstants::enemyDeadCount = 0;
        GameConstants::isAlert = false;
        Box("Ground", {0, -0.5f, 0}, {60, 1, 60});
        MakePlayer({0, 0, 0});
    }

    void TearDown() override
    {
        // No combat callback may have failed. The manager's own creation and
        // start need the riders and the ad services, which these scenes leave out.
        for (const std::string& line : Log::Peek()) {
            if (line.find("Exception in ") != std::string::npos) {
                EXPECT_TRUE(line.find("GamePlayManager.Start") != std::string::npos ||
                            line.find("GamePlayManager.Awake") != std::string::npos)
                    << line;
            }
        }
        EngineTest::TearDown();
    }

    static BoxCollider* Box(const char* name, Vec3 at, Vec3 size)
    {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetLocalPosition(at);
        auto* box = g->AddComponent<BoxCollider>();
        box->size = size;
        return box;
    }

    void MakePlayer(Vec3 at)
    {
        player = GameObject::Create("Player");
        player->tag = "Player";
        player->transform()->SetLocalPosition(at);
        auto* capsule = player->AddComponent<CapsuleCollider>();
        capsule->center = {0, 1, 0};
        player->AddComponent<Health>();
        player->AddComponent<Animator>()->parameters = {"isDead"};
        player->AddComponent<DeathAbility>();
    }

    // An enemy's gun at `at`, aimed along +z, always allowed to fire.
    MuzzleFire* EnemyGun(Vec3 at)
    {
        if (gpm == nullptr) Manager();
        GameObject* g = GameObject::Create("Gun");
        g->transform()->SetLocalPosition(at);
        g->AddComponent<AudioSource>()->playOnAwake = false;
        g->AddComponent<LineRenderer>();
        auto* gun = g->AddComponent<MuzzleFire>();
        gun->muzzleFire = GameObject::Create("Flash", g->transform());
        gun->gpm = gpm;
        gun->fpsCam = g;
        gun->shouldShow = true;
        return gun;
    }

    // The manager the combat code talks to. Enabled only where a behaviour has
    // to find it; otherwise it stays out of the way of the level rules.
    GamePlayManager* Manager(bool enabled = false)
    {
        GameObject* music = GameObject::Create("Music");
        music->tag = "Music";
        music->AddComponent<AudioSource>()->playOnAwake = false;
        GameObject* g = GameObject::Create("GamePlayManager");
        gpm = g->AddComponent<GamePlayManager>();
        gpm->enabled = enabled;
        gpm->player = player;
        gpm->horse = GameObject::Create("Horse");
        auto* hurt = GameObject::Create("EnemyHurt")->AddComponent<AudioSource>();
        hurt->playOnAwake = false;
        gpm->enemyHurt = hurt;
        auto* bar = GameObject::Create("HealthBar")->AddComponent<Slider>();
        bar->maxValue = 100;
        bar->SetValue(100);
        gpm->healthBar = bar;
        return gpm;
    }

    // A soldier facing +z, laid out like the Soldier prefab: its root (tagged
    // "Enemy", what bullets and grenades see) walks on the mesh with its gun,
    // hands and health bar (0 to 10), and its box covers the legs. The torso
    // above it is tagged "Boss" (what the gun and stick see) and has a
    // kinematic body of its own, so that a ray reports the torso rather than
    // the root; the head ("HeadShot") is a collider of the root's body.
    EnemyAI* Soldier(Vec3 at, const char* name = "Soldier")
    {
        if (gpm == nullptr) Manager();
        GameObject* root = GameObject::Create(name);
        root->tag = "Enemy";
        root->transform()->SetLocalPosition(at);
        root->AddComponent<Animator>()->parameters = {"playerDetected", "isClose", "isHit", "isDead"};
        root->AddComponent<NavMeshAgent>();
        auto* body = root->AddComponent<Rigidbody>();
        body->freezeRotation = true;
        body->useGravity = false;
        auto* legs = root->AddComponent<BoxCollider>();
        legs->center = {0, 0.45f, 0};
        legs->size = {0.6f, 0.9f, 0.5f};
        GameObject* torso = GameObject::Create("Torso", root->transform());
        torso->tag = "Boss";
        torso->transform()->SetLocalPosition({0, 1.25f, 0});
        torso->AddComponent<BoxCollider>()->size = {0.7f, 0.66f, 0.5f};
        auto* torsoBody = torso->AddComponent<Rigidbody>();
        torsoBody->isKinematic = true;
        torsoBody->useGravity = false;
        GameObject* head = GameObject::Create("Head", root->transform());
        head->tag = "HeadShot";
        head->transform()->SetLocalPosition({0, 1.75f, 0});
        head->AddComponent<SphereCollider>()->radius = 0.15f;
        auto* hands = root->AddComponent<IKHandling>();
        hands->IKTarget = root->transform();
        hands->IKTarget1 = root->transform();

        GameObject* gun = GameObject::Create("Gun", root->transform());
        gun->transform()->SetLocalPosition({0, 1.5f, 0.6f});
        gun->AddComponent<AudioSource>()->playOnAwake = false;
        gun->AddComponent<LineRenderer>();
        auto* fire = gun->AddComponent<MuzzleFire>();
        fire->muzzleFire = GameObject::Create("Flash", gun->transform());
        fire->gpm = gpm;
        fire->fpsCam = gun;

        auto* bar = GameObject::Create("EnemyHealthBar", root->transform())->AddComponent<Slider>();
        bar->maxValue = 10;
        bar->SetValue(10);

        auto* ai = root->AddComponent<EnemyAI>();
        ai->gpm = gpm;
        ai->muzzleFire = fire;
        ai->enemyHealthbar = bar;
        return ai;
    }

    GameObject* player = nullptr;
    GamePlayManager* gpm = nullptr;
};

} // namespace patrol::test
