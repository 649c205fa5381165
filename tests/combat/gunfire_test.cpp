// The enemy gun, attack volumes, the game's rules on the player's weapons and
// the player's death.
#include "combat/aim_script.h"
#include "combat/bullet_enemy_hit.h"
#include "combat/hit_reaction.h"
#include "combat/player_death.h"
#include "combat/player_gun_hits.h"
#include "combat/player_projectile_hits.h"
#include "combat/player_stick_hits.h"
#include "combat/players_health.h"
#include "combat_fixture.h"
#include "platform/anim/mesh_renderer.h"
#include "platform/character/crosshair.h"
#include "platform/character/hitscan_weapon.h"
#include "platform/character/melee_weapon.h"
#include "platform/character/projectile_weapon.h"
#include "platform/character/shooter_projectile.h"
#include "platform/enemy_ai/ai_enemy_controller.h"

namespace patrol::test {
namespace {

// Tests of damage in both directions. Some tests run whole frames, so that guns fire on their own
// cycle and shots travel through the physics; others call a weapon's onHit hooks by hand with a
// chosen target, which leaves aim, range and timing out. Outcomes are read from health values, log
// lines, sound counts and GameConstants::enemyDeadCount. Timings assume 60 frames a second, so 60
// frames span one firing cycle of the enemy gun. Tests that use gpm call Manager() first.
class GunfireTest : public CombatTest {
protected:
    // A gun 6 units in front of the player, aimed at his chest, always allowed to fire.
    MuzzleFire* Gun() { return EnemyGun({0, 1, -6}); }

    // Reads the Health component, which is a different value from the manager's healthBar: the
    // enemy gun's shots are checked here, the attack volumes on the bar.
    float PlayerHealth() const { return player->GetComponent<Health>()->currentHealth; }

    // An enemy run by AIEnemyController instead of EnemyAI. It is given no collider here, so tests
    // hand it to the hit hooks directly rather than shooting at it. Hits on it show in the
    // controller's maxHealth.
    GameObject* Gangster(const char* tag = "Enemy")
    {
        GameObject* g = GameObject::Create("Gangster");
        g->tag = tag;
        g->AddComponent<Animator>()->parameters = {"isRun", "isAttack", "isDead"};
        g->AddComponent<AIEnemyController>()->detectionRange = 0;
        return g;
    }
};

TEST_F(GunfireTest, EnemyGunHitsThePlayerOncePerSecond)
{
    MuzzleFire* gun = Gun();
    gun->damage.damageValue = 7;
    engine->Frame(); // the first show step fires at once
    std::vector<float> health{PlayerHealth()};
    // Half a second of offset puts each later reading midway between shots, so a frame of rounding
    // either way can't change the result.
    engine->RunFrames(30);
    for (int second = 0; second < 3; ++second) {
        health.push_back(PlayerHealth()); // half-way between two show steps
        engine->RunFrames(60);
    }
    // The shots come at 0, 1, 2 and 3 s and the readings at about 0, 0.5, 1.5 and 2.5 s: 100 - 7 =
    // 93, still 93, then 86 and 79. The last 60 frames of the loop take in the fourth shot, which
    // shows in the sound count but not in this list.
    EXPECT_EQ(health, (std::vector<float>{93, 93, 86, 79}));
    EXPECT_EQ(gun->GetComponent<AudioSource>()->playCount(), 4);
    EXPECT_FALSE(gun->GetComponent<LineRenderer>()->enabled); // the tracer shows for 0.07 s only
}

TEST_F(GunfireTest, TheTracerRunsFromTheMuzzleToWhatTheShotMet)
{
    // At the player, then past him into the open when he has stepped aside.
    MuzzleFire* gun = Gun();
    auto* line = gun->GetComponent<LineRenderer>();
    // The tracer has to be checked straight after the frame that fires: at 0.07 s it lasts only
    // about four frames.
    engine->Frame();
    ASSERT_TRUE(line->enabled);
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->WorldPosition(0), (Vec3{0, 1, -6}));
    EXPECT_NEAR(line->WorldPosition(1).z, -0.5f, 0.01f); // his capsule's front
    player->transform()->SetPosition({5, 0, 0});
    // One full cycle, so that this ends on the next shot with its tracer still showing. With the
    // player moved 5 units off the line, the shot meets nothing and the tracer ends at weaponRange
    // from the muzzle.
    engine->RunFrames(60);
    ASSERT_TRUE(line->enabled);
    EXPECT_NEAR(line->WorldPosition(1).z, -6 + gun->weaponRange, 0.01f);
}

TEST_F(GunfireTest, FlashFollowsTheCycleAndAHeldGunStaysQuiet)
{
    MuzzleFire* gun = Gun();
    gun->shouldShow = false;
    // 3.33 s, long enough to span the show steps at 0, 1, 2 and 3 s. The cycle keeps its own time
    // while the gun is held.
    engine->RunFrames(200);
    EXPECT_EQ(PlayerHealth(), 100);
    EXPECT_FALSE(gun->muzzleFire->activeSelf());
    gun->shouldShow = true;
    engine->RunFrames(45); // past the show step at 4.0 s
    EXPECT_TRUE(gun->muzzleFire->activeSelf());
    engine->RunFrames(31);
    EXPECT_FALSE(gun->muzzleFire->activeSelf());
    // One shot's worth of damage: by now 276 frames or 4.6 s have passed, so only the step at 4 s
    // fell after the release. The steps missed while held are not made up.
    EXPECT_EQ(PlayerHealth(), 90);
}

TEST_F(GunfireTest, WallTakesTheShotAndACrateIsPushedAwayFromTheGun)
{
    Gun();
    Box("Wall", {0, 1, -3}, {4, 4, 0.5f});
    // 2.17 s, which covers three shots, each stopped by the wall halfway between the muzzle and
    // the player.
    engine->RunFrames(130);
    EXPECT_EQ(PlayerHealth(), 100);

    Destroy(GameObject::Find("Wall"));
    BoxCollider* crate = Box("Crate", {0, 1, -3}, {1, 1, 1});
    auto* body = crate->gameObject()->AddComponent<Rigidbody>();
    // Without gravity the crate stays in the line of fire until the shot at 3 s.
    body->useGravity = false;
    engine->RunFrames(60); // the next shot: 100 N on 1 kg for one step
    // 100 N on 1 kg over a physics step of 0.02 s gives 100 * 0.02 = 2 units a second, along +z
    // because the gun stands at z = -6.
    EXPECT_NEAR(body->velocity().z, 2.0f, 0.05f);
    EXPECT_NEAR(body->velocity().x, 0.0f, 0.01f);
    EXPECT_EQ(PlayerHealth(), 100);
}

TEST_F(GunfireTest, TwoAttackVolumesInOneFrameCostTwice)
{
    Manager();
    player->AddComponent<Rigidbody>()->isKinematic = true;
    std::vector<GameObject*> volumes;
    // The volumes start 10 units to either side, clear of the player, and are later moved onto him
    // together so that both contacts begin in the same frame.
    for (float x : {-10.0f, 10.0f}) {
        GameObject* g = GameObject::Create("Fist");
        g->tag = "Action";
        g->transform()->SetLocalPosition({x, 1, 0});
        g->AddComponent<SphereCollider>()->isTrigger = true;
        g->AddComponent<PlayersHealth>()->gpm = gpm;
        volumes.push_back(g);
    }
    // The control: the same component and trigger without the "Action" tag. If the tag were not
    // checked, the bar would end at 85 instead of 90.
    GameObject* untagged = GameObject::Create("Elbow");
    untagged->transform()->SetLocalPosition({0, 1, 10});
    untagged->AddComponent<SphereCollider>()->isTrigger = true;
    untagged->AddComponent<PlayersHealth>()->gpm = gpm;
    engine->RunFrames(2);
    for (GameObject* g : volumes) g->transform()->SetLocalPosition({0, 1, 0});
    untagged->transform()->SetLocalPosition({0, 1, 0});
    engine->RunFrames(30); // staying inside costs nothing more
    EXPECT_FLOAT_EQ(gpm->healthBar->value(), 90);
}

TEST_F(GunfireTest, HitscanShotsLowerAGangstersMaximumOrHurtASoldier)
{
    auto* gun = GameObject::Create("Pistol")->AddComponent<HitscanWeapon>();
    gun->gameObject()->AddComponent<PlayerGunHits>();
    GameObject* gangster = Gangster();
    auto* controller = gangster->GetComponent<AIEnemyController>();
    EnemyAI* soldier = Soldier({0, 0, -20});
    engine->Frame();

    // A loop over an empty hook list would pass silently, so the checks after it also prove that
    // PlayerGunHits has registered itself with the weapon.
    for (auto& hook : gun->onHit) hook(*gun, *gangster->transform());
    EXPECT_EQ(controller->maxHealth, 60);
    EXPECT_TRUE(Logged("CheckEnemyBulletHit"));

    // The hook gets the torso, a child, and has to find the soldier it belongs to. He starts at
    // 10, so -30 means a hit of 40: health is not clamped at zero.
    for (auto& hook : gun->onHit) hook(*gun, *soldier->transform()->Find("Torso"));
    EXPECT_EQ(soldier->currentHealth, -30);
    EXPECT_TRUE(soldier->isDead);

    // Clears the line logged by the gangster's hit, which would otherwise make the check on the
    // wall fail.
    Log::Clear();
    GameObject* wall = Box("Wall", {5, 0, 0}, {1, 1, 1})->gameObject();
    for (auto& hook : gun->onHit) hook(*gun, *wall->transform());
    EXPECT_FALSE(Logged("CheckEnemyBulletHit"));
}

TEST_F(GunfireTest, AGunShotAnywhereOnASoldierHurtsHimAndShowsTheHitMarker)
{
    // The crosshair marks his legs and head as it marks his body: a shot
    // at any of them does the gun's damage, and each one that lands
    // flashes the hit marker round the crosshair.
    GameObject* hud = GameObject::Create("Crosshair");
    auto* crosshair = hud->AddComponent<Crosshair>();
    crosshair->hitMarker = GameObject::Create("HitMarker", hud->transform());
    crosshair->hitMarker->SetActive(false);
    auto* gun = GameObject::Create("Pistol")->AddComponent<HitscanWeapon>();
    gun->gameObject()->AddComponent<PlayerGunHits>();
    engine->Frame();
    float x = -6;
    // The empty name stands for the soldier's root, which carries the legs. Each part gets a fresh
    // soldier, 3 units along from the last, because the one before is dead.
    for (const char* part : {"Torso", "", "Head"}) {
        SCOPED_TRACE(*part ? part : "legs");
        EnemyAI* soldier = Soldier({x += 3, 0, -20});
        Transform& struck = *part ? *soldier->transform()->Find(part) : *soldier->transform();
        engine->RunFrames(30); // the last one's marker has gone
        EXPECT_FALSE(crosshair->hitMarker->activeSelf());
        for (auto& hook : gun->onHit) hook(*gun, struck);
        EXPECT_TRUE(soldier->isDead);
        EXPECT_TRUE(crosshair->hitMarker->activeSelf());
    }
    engine->RunFrames(30);
    GameObject* wall = Box("Wall", {5, 0, 0}, {1, 1, 1})->gameObject();
    for (auto& hook : gun->onHit) hook(*gun, *wall->transform());
    EXPECT_FALSE(crosshair->hitMarker->activeSelf()) << "a wall is no hit";
}

TEST_F(GunfireTest, ASoldierFlinchesBackAndFlashesWhenHitThenStandsUpright)
{
    EnemyAI* soldier = Soldier({0, 0, -20});
    // The reaction tilts this child model, so the soldier's own transform can serve as the upright
    // reference below.
    GameObject* model = GameObject::Create("Model", soldier->transform());
    auto* skin = model->AddComponent<MeshRenderer>();
    skin->materials = {"GangsterJacket"};
    auto* flinch = soldier->gameObject()->AddComponent<HitReaction>();
    flinch->body = model->transform();
    soldier->currentHealth = 1000;
    engine->Frame();
    soldier->Damage(5);
    engine->Frame();
    EXPECT_EQ(skin->material(), flinch->flashMaterial);
    // A model leaning back has an up axis with a part against the soldier's forward axis, hence
    // the minus sign. 0.15 is the sine of a lean of about 9 degrees.
    EXPECT_GT(-Vec3::Dot(model->transform()->up(), soldier->transform()->forward()), 0.15f) << "leaning back";
    engine->RunFrames(30);
    EXPECT_EQ(skin->material(), "GangsterJacket");
    EXPECT_LT(Vec3::Distance(model->transform()->up(), soldier->transform()->up()), 1e-4f);
}

TEST_F(GunfireTest, StickBlowsHurtAndSoundTwiceOnASoldier)
{
    Manager(true);
    auto* stick = GameObject::Create("Stick")->AddComponent<MeleeWeapon>();
    stick->gameObject()->AddComponent<PlayerStickHits>();
    GameObject* gangster = Gangster();
    EnemyAI* soldier = Soldier({0, 0, -20});
    engine->Frame();

    for (auto& hook : stick->onHit) hook(*stick, *soldier->transform()->Find("Torso")->gameObject());
    // 10 - 25 = -15. The hurt sound plays twice for this one blow.
    EXPECT_EQ(soldier->currentHealth, -15);
    EXPECT_EQ(gpm->enemyHurt->playCount(), 2);
    EXPECT_TRUE(Logged("CheckStickHitBoss"));

    for (auto& hook : stick->onHit) hook(*stick, *gangster);
    EXPECT_EQ(gangster->GetComponent<AIEnemyController>()->maxHealth, 75);
    // The count runs on from 2: a blow on a gangster adds a single play.
    EXPECT_EQ(gpm->enemyHurt->playCount(), 3);
    EXPECT_TRUE(Logged("CheckStickHit"));
}

TEST_F(GunfireTest, HeadShotKillsAtOnceAndABodyHitDoesTheBulletsDamage)
{
    auto* weapon = GameObject::Create("Rifle")->AddComponent<ProjectileWeapon>();
    weapon->gameObject()->AddComponent<PlayerProjectileHits>();
    auto* bullet = GameObject::Create("Bullet")->AddComponent<ShooterProjectile>();
    bullet->gameObject()->SetActive(false);
    bullet->damage = 3;

    EnemyAI* first = Soldier({0, 0, -20}, "First");
    GameObject* head = GameObject::Create("Head", first->transform());
    head->tag = "HeadShot";
    EnemyAI* second = Soldier({5, 0, -20}, "Second");
    GameObject* body = GameObject::Create("Body", second->transform());
    body->tag = "Enemy";
    engine->Frame();

    for (auto& hook : weapon->onHit) hook(*bullet, *head);
    EXPECT_TRUE(first->isDead);
    // 10 - 100 = -90: a head shot ignores the bullet's damage of 3, while the body hit below uses
    // it, 10 - 3 = 7.
    EXPECT_EQ(first->currentHealth, -90);
    EXPECT_TRUE(Logged("HeadShot"));

    for (auto& hook : weapon->onHit) hook(*bullet, *body);
    EXPECT_EQ(second->currentHealth, 7);
    EXPECT_FALSE(second->isDead);

    // A hit on this tag is logged but takes no health, so the soldier stays at 7.
    GameObject* crouch = GameObject::Create("Crouch", second->transform());
    crouch->tag = "HeadShotCrouch";
    for (auto& hook : weapon->onHit) hook(*bullet, *crouch);
    EXPECT_EQ(second->currentHealth, 7);
    EXPECT_TRUE(Logged("HeadShotCrouch"));
    EXPECT_EQ(GameConstants::enemyDeadCount, 1);
}

TEST_F(GunfireTest, PlayersShotsReachTheSoldiersPartsThroughTheWeapons)
{
    auto standing = [&](Vec3 at, const char* name) {
        EnemyAI* ai = Soldier(at, name);
        // Keeps the soldier from walking out of the line of fire while the rifle's bullets are in
        // flight.
        ai->GetComponent<NavMeshAgent>()->speed = 0;
        return ai;
    };
    EnemyAI* shot = standing({-4, 0, -10}, "Shot");
    EnemyAI* headShot = standing({0, 0, -10}, "HeadShotSoldier");
    EnemyAI* bodyShot = standing({4, 0, -10}, "BodyShot");
    auto aimedFrom = [](Vec3 at, const char* name) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetLocalPosition(at);
        g->transform()->SetRotation(Quaternion::LookRotation({0, 0, -1}));
        return g;
    };
    auto* pistol = aimedFrom({-4, 1, -5}, "Pistol")->AddComponent<HitscanWeapon>();
    pistol->gameObject()->AddComponent<PlayerGunHits>();
    GameObject* rifleObject = aimedFrom({0, 1.75f, -5}, "Rifle");
    auto* bullet = GameObject::Create("Bullet", rifleObject->transform())->AddComponent<ShooterProjectile>();
    bullet->gameObject()->SetActive(false);
    auto* rifle = rifleObject->AddComponent<ProjectileWeapon>();
    rifle->projectile = bullet;
    rifle->damage = 4;
    rifleObject->AddComponent<PlayerProjectileHits>();
    engine->Frame();

    ASSERT_TRUE(pistol->Fire());
    // Checked with no frame run since Fire(): the pistol's hit is settled inside the call, whereas
    // the rifle's bullets need frames to arrive.
    EXPECT_TRUE(shot->isDead); // the gun sees the soldier's torso, "Boss"
    ASSERT_TRUE(rifle->Fire());
    // The rifle can be moved at once, as the bullet already fired does not follow it and still
    // strikes the head.
    rifleObject->transform()->SetLocalPosition({4, 0.5f, -5}); // at the legs, "Enemy"
    engine->RunFrames(30);
    ASSERT_TRUE(rifle->Fire());
    engine->RunFrames(30);
    EXPECT_TRUE(headShot->isDead);
    EXPECT_EQ(headShot->currentHealth, -90);
    // 10 - 4 = 6: the damage comes from the rifle's own setting, since none was set on the bullet
    // template.
    EXPECT_EQ(bodyShot->currentHealth, 6);
    EXPECT_EQ(GameConstants::enemyDeadCount, 2);
}

TEST_F(GunfireTest, AimScriptPointsTheAimingArmAtItsTargetAfterAnimation)
{
    GameObject* shooter = GameObject::Create("Shooter");
    shooter->AddComponent<Animator>();
    GameObject* arm = GameObject::Create("RightLowerArm", shooter->transform());
    arm->transform()->SetLocalPosition({0.3f, 1.4f, 0});
    auto* aim = shooter->AddComponent<AimScript>();
    aim->Target = GameObject::Create("Target")->transform();
    // Level with the arm and 10 units along +x from it, so the direction to the target is exactly
    // +x before Offset is applied.
    aim->Target->SetLocalPosition({10.3f, 1.4f, 0});
    aim->Offset = {0, 90, 0};
    engine->Frame();
    // The test never sets chest: the script finds the arm itself, and despite the field's name it
    // holds the lower arm.
    EXPECT_EQ(aim->chest.get(), arm->transform());
    // Looking along +x, then a further quarter turn about up: facing -z.
    const Vec3 facing = arm->transform()->forward();
    EXPECT_NEAR(facing.z, -1, 1e-4f);
}

// A soldier's gun hangs from his aiming arm. Wired with the manager alone he
// aims at the chest of the policeman in play: with the policeman up on a
// ledge to one side, a gun held straight ahead would miss him.
TEST_F(GunfireTest, GunOnTheAimingArmHitsThePolicemanInPlayWhereverHeStands)
{
    player->transform()->SetLocalPosition({3, 2, 0});
    GameObject::Create("Chest", player->transform())->transform()->SetLocalPosition({0, 1.3f, 0});
    Manager();
    GameObject* shooter = GameObject::Create("Shooter");
    shooter->transform()->SetLocalPosition({0, 0, -6});
    shooter->AddComponent<Animator>();
    GameObject* arm = GameObject::Create("RightLowerArm", shooter->transform());
    arm->transform()->SetLocalPosition({0.25f, 1.3f, 0.15f});
    GameObject* g = GameObject::Create("Gun", arm->transform());
    g->transform()->SetLocalPosition({0, 0, 0.3f});
    g->AddComponent<AudioSource>()->playOnAwake = false;
    g->AddComponent<LineRenderer>();
    auto* gun = g->AddComponent<MuzzleFire>();
    gun->muzzleFire = GameObject::Create("Flash", g->transform());
    gun->gpm = gpm;
    // The gun is its own aiming view, so a shot goes wherever the arm has turned it.
    gun->fpsCam = g;
    gun->shouldShow = true;
    gun->damage.damageValue = 7;
    auto* aim = shooter->AddComponent<AimScript>();
    // Target is left unset on purpose, so that the script has to find the policeman's chest
    // through the manager.
    aim->gpm = gpm;

    // The first shot leaves as the gun starts, before the arm has been raised.
    engine->Frame();
    EXPECT_EQ(aim->Target->gameObject()->name, "Chest");
    EXPECT_EQ(PlayerHealth(), 100);
    engine->RunFrames(130); // the show steps at 1 s and 2 s
    // Two hits, 100 - 2 * 7 = 86; the shot fired on the first frame missed.
    EXPECT_EQ(PlayerHealth(), 86);

    // Aimed at nothing, the arm stays as it was posed, without an error.
    const Quaternion held = arm->transform()->rotation();
    Destroy(player->transform()->Find("Chest")->gameObject());
    // Emptied so that any line found afterwards comes from the three frames run without a target.
    Log::Clear();
    engine->RunFrames(3);
    EXPECT_TRUE(Log::Peek().empty());
    EXPECT_EQ(arm->transform()->rotation(), held);
}

TEST_F(GunfireTest, PlayersDeathRunsTheDeathScenarioOnce)
{
    Manager(true);
    player->AddComponent<PlayerDeath>();
    engine->Frame();
    Damage blow;
    blow.damageValue = 150;
    auto* health = player->GetComponent<Health>();
    health->TakeDamage(blow);
    // The first blow of 150 already exceeds his 100 health; this one lands on a dead player and
    // must not start the scenario again. No frame runs before the checks, so the death is handled
    // within TakeDamage.
    health->TakeDamage(blow);
    const auto lines = Log::Peek();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "deadMan1"), 1);
    EXPECT_TRUE(gpm->oneTimeDeathCheck);
    EXPECT_TRUE(player->GetComponent<Animator>()->GetBool("isDead"));
}

TEST_F(GunfireTest, BulletRuleLowersHealthOnlyFromABulletAndSkipsTheDeathHandling)
{
    EnemyAI* soldier = Soldier({0, 0, -20});
    GameObject* head = GameObject::Create("Head");
    head->tag = "HeadShot";
    head->AddComponent<Animator>()->parameters = {"isHeadShot"};
    auto* headAi = head->AddComponent<EnemyAI>();
    // The component is switched off, yet the rule still finds it and changes its health.
    headAi->enabled = false;
    auto* rule = GameObject::Create("Bullet")->AddComponent<BulletEnemyHit>();

    // The tag that counts here is on the rule's own object, not on the one it touches.
    rule->OnBulletContact(*soldier->gameObject()); // not tagged "bullet" yet
    EXPECT_EQ(soldier->currentHealth, 10);

    rule->gameObject()->tag = "bullet";
    rule->amount = 4;
    rule->OnBulletContact(*soldier->gameObject());
    rule->OnBulletContact(*soldier->gameObject());
    rule->OnBulletContact(*soldier->gameObject());
    // 10 - 3 * 4 = -2. Falling below zero this way neither marks the soldier dead nor adds to the
    // count of dead enemies.
    EXPECT_EQ(soldier->currentHealth, -2);
    EXPECT_TRUE(Logged("CheckBulletHit :-2"));
    EXPECT_FALSE(soldier->isDead);
    EXPECT_EQ(GameConstants::enemyDeadCount, 0);

    rule->OnBulletContact(*head);
    // The target's "HeadShot" tag makes the rule take 100 instead of amount: 10 - 100 = -90.
    EXPECT_EQ(headAi->currentHealth, -90);
    EXPECT_TRUE(head->GetComponent<Animator>()->GetBool("isHeadShot"));
}

} // namespace
} // namespace patrol::test
