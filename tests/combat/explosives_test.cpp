// The rocket launcher, homing missiles and grenades.
#include "combat/grenade.h"
#include "combat/grenade_thrower.h"
#include "combat/gun_shooting.h"
#include "combat/homing_missile.h"
#include "combat/impact_fuse.h"
#include "combat_fixture.h"
#include "platform/anim/particle_system.h"
#include "platform/app/input_system.h"
#include "platform/character/crosshair.h"
#include "platform/physics/collision.h"
#include "platform/prefs/temp_dir.h"
#include "platform/scene/content.h"
#include "platform/scene/object_path.h"

#include <filesystem>
#include <fstream>

namespace patrol::test {
namespace {

class ExplosivesTest : public CombatTest {
protected:
    // The rocket and the blast effect as prefabs of a content folder of the test's own.
    void SetUp() override
    {
        CombatTest::SetUp();
        const std::filesystem::path prefabs = contentDir.path() / "prefabs";
        std::filesystem::create_directories(prefabs);
        std::ofstream(prefabs / "Rocket.json")
            << R"({"name": "Rocket", "components": [{"type": "Rigidbody", "fields": {"useGravity": false}}]})";
        std::ofstream(prefabs / "Blast.json") << R"({"name": "Blast"})";
        std::ofstream(prefabs / "Grenade.json") << R"({"name": "Grenade", "components": [
            {"type": "Rigidbody"}, {"type": "SphereCollider", "fields": {"radius": 0.08}},
            {"type": "Grenade", "fields": {"explosionEffect": "Blast", "RigidbodyForce": 0}}]})";
        Content::SetRoot(contentDir.path().string());
    }

    void TearDown() override
    {
        CombatTest::TearDown();
        Content::SetRoot("content");
    }

    int Count(const std::string& name) const
    {
        int n = 0;
        for (GameObject* root : engine->activeScene().roots())
            if (root->name == name) ++n;
        return n;
    }

    gunShooting* Launcher()
    {
        GameObject* g = GameObject::Create("Launcher");
        g->AddComponent<AudioSource>()->playOnAwake = false;
        GameObject::Create("Model", g->transform())->AddComponent<Animator>()->parameters = {"isRocket"};
        auto* launcher = g->AddComponent<gunShooting>();
        auto* reload = GameObject::Create("Reload", g->transform())->AddComponent<AudioSource>();
        reload->playOnAwake = false;
        launcher->RPGReload = reload;
        launcher->muzzleFire = GameObject::Create("Flash", g->transform());
        launcher->muzzleFire->SetActive(false);
        launcher->rocketDummy = GameObject::Create("Dummy", g->transform());
        GameObject* emitter = GameObject::Create("Emitter", g->transform());
        emitter->transform()->SetLocalPosition({0, 0, 1});
        launcher->Bullet_Emitter = emitter;
        launcher->Bullet.name = "Rocket";
        launcher->Bullet_Forward_Force = 50;
        return launcher;
    }

    // A missile at `at` facing `facing`, after the player.
    HomingMissile* Missile(Vec3 at, Vec3 facing)
    {
        GameObject* g = GameObject::Create("Missile");
        g->transform()->SetLocalPosition(at);
        g->transform()->SetRotation(Quaternion::LookRotation(facing));
        auto* body = g->AddComponent<Rigidbody>();
        body->useGravity = false;
        body->freezeRotation = true; // only the steering turns it
        g->AddComponent<SphereCollider>()->radius = 0.3f;
        auto* missile = g->AddComponent<HomingMissile>();
        missile->homingMissile = body;
        missile->missileMod = GameObject::Create("Model", g->transform());
        missile->SmokePrefab = GameObject::Create("Smoke", g->transform())->AddComponent<ParticleSystem>();
        GameObject* blast = GameObject::Create("Explosion", g->transform());
        auto* boom = GameObject::Create("Sound", blast->transform())->AddComponent<AudioSource>();
        boom->playOnAwake = false;
        blast->SetActive(false);
        missile->explosion = blast;
        missile->target = player->transform();
        missile->gpm = gpm;
        return missile;
    }

    TempDir contentDir;

    Grenade* Throw(Vec3 at)
    {
        GameObject* g = GameObject::Create("Grenade");
        g->transform()->SetLocalPosition(at);
        g->AddComponent<Rigidbody>()->useGravity = false;
        auto* grenade = g->AddComponent<Grenade>();
        grenade->explosionEffect.name = "Blast";
        return grenade;
    }

    // A soldier that stays where it is put: the blast sees its "Enemy" root,
    // with its own rigid body and collider.
    EnemyAI* BlastTarget(Vec3 at)
    {
        EnemyAI* ai = Soldier(at);
        ai->GetComponent<NavMeshAgent>()->speed = 0;
        return ai;
    }
};

TEST_F(ExplosivesTest, LauncherFiresOneRocketPerReload)
{
    gunShooting* launcher = Launcher();
    engine->Frame();
    launcher->rocketShoot();
    EXPECT_EQ(Count("Rocket(Clone)"), 1);
    EXPECT_TRUE(launcher->rocketCheck);
    EXPECT_TRUE(launcher->muzzleFire->activeSelf());
    EXPECT_FALSE(launcher->rocketDummy->activeSelf());
    EXPECT_TRUE(launcher->gameObject()->GetComponentInChildren<Animator>()->GetBool("isRocket"));
    EXPECT_EQ(launcher->RPGReload->playCount(), 1);

    engine->RunFrames(90);
    launcher->rocketShoot(); // 1.5 s: still reloading
    EXPECT_EQ(Count("Rocket(Clone)"), 1);
    EXPECT_EQ(launcher->RPGReload->playCount(), 1);

    engine->RunFrames(35); // 2.08 s
    EXPECT_TRUE(launcher->rocketDummy->activeSelf());
    EXPECT_TRUE(launcher->muzzleFire->activeSelf());
    engine->RunFrames(60); // 3.08 s
    EXPECT_FALSE(launcher->rocketCheck);
    EXPECT_FALSE(launcher->muzzleFire->activeSelf());
    launcher->rocketShoot();
    EXPECT_EQ(Count("Rocket(Clone)"), 2);

    engine->RunFrames(420); // the first rocket is gone 10 s after its shot
    EXPECT_EQ(Count("Rocket(Clone)"), 1);
}

TEST_F(ExplosivesTest, MissileFliesAtConstantSpeedAndTurnsAtMostTwentyDegreesAStep)
{
    Manager();
    HomingMissile* missile = Missile({0, 1, -40}, {0, 0, -1}); // facing away from the player
    engine->Frame();
    Quaternion before = missile->transform()->rotation();
    for (int step = 0; step < 12; ++step) {
        engine->RunFrames(1);
        const Quaternion now = missile->transform()->rotation();
        EXPECT_LE(Quaternion::Angle(before, now), 20.0f * 2 + 0.1f); // at most two steps a frame
        before = now;
    }
    EXPECT_NEAR(missile->homingMissile->velocity().magnitude(), 100, 0.5f);
    EXPECT_GT(Vec3::Dot(missile->transform()->forward(), Vec3(0, 0, 1)), 0.9f);
}

TEST_F(ExplosivesTest, MissileFliesOnPastAPlainWallAndBlowsUpOnThePlayer)
{
    Manager();
    player->AddComponent<Rigidbody>()->isKinematic = true;
    player->GetComponent<CapsuleCollider>()->radius = 1;
    HomingMissile* missile = Missile({0, 1, -30}, {0, 0, -1});
    Box("Wall", {0, 1, -32.5f}, {10, 10, 4}); // its face half a unit behind the missile
    Ref<GameObject> body(missile->gameObject());
    engine->RunFrames(6);
    ASSERT_TRUE(body);
    EXPECT_TRUE(missile->missileMod);
    EXPECT_FLOAT_EQ(gpm->healthBar->value(), 100);

    for (int i = 0; i < 120 && gpm->healthBar->value() == 100; ++i) engine->Frame();
    EXPECT_FLOAT_EQ(gpm->healthBar->value(), 95);
    EXPECT_FALSE(missile->missileMod);
    EXPECT_EQ(missile->explosion->transform()->parent(), nullptr);
    EXPECT_TRUE(missile->explosion->activeSelf());
    EXPECT_EQ(missile->explosion->GetComponentInChildren<AudioSource>()->playCount(), 1);
    EXPECT_FLOAT_EQ(missile->SmokePrefab->emissionRate, 0);

    engine->RunFrames(300); // removed 5 s after the blast
    EXPECT_FALSE(body);
}

TEST_F(ExplosivesTest, MissileContactsByTag)
{
    struct Case {
        const char* tag;
        float healthAfterTwo; // bar after two contacts
        bool blows;
    };
    player->GetComponent<CapsuleCollider>()->enabled = false; // only the contacts below count
    for (Case c : {Case{"Player", 90, true}, Case{"Finish", 100, true}, Case{"Untagged", 100, false}}) {
        SCOPED_TRACE(c.tag);
        if (gpm == nullptr) Manager();
        gpm->healthBar->SetValue(100);
        HomingMissile* missile = Missile({0, 30, 0}, {0, 0, 1});
        Ref<GameObject> body(missile->gameObject());
        GameObject* other = GameObject::Create("Other");
        other->tag = c.tag;
        Collision contact;
        contact.gameObject = other;
        contact.transform = other->transform();
        missile->OnCollisionEnter(contact);
        engine->RunFrames(60);
        missile->OnCollisionEnter(contact); // a second contact before the removal
        EXPECT_FLOAT_EQ(gpm->healthBar->value(), c.healthAfterTwo);
        EXPECT_EQ(!missile->missileMod, c.blows);
        engine->RunFrames(250); // 5 s after the first blast
        EXPECT_EQ(!body, c.blows);
        if (body) Destroy(body.get());
        Destroy(other);
    }
}

TEST_F(ExplosivesTest, MissileWithoutTargetFindsThePlayerAndLivesTenSeconds)
{
    Manager(true);
    HomingMissile* missile = Missile({0, 20, -40}, {0, 0, 1});
    missile->target = nullptr;
    missile->gpm = nullptr;
    player->GetComponent<CapsuleCollider>()->enabled = false; // it never reaches him
    Ref<GameObject> body(missile->gameObject());
    engine->RunFrames(2); // the first physics step
    EXPECT_EQ(missile->target.get(), player->transform());
    EXPECT_EQ(missile->gpm.get(), gpm);
    engine->RunFrames(590);
    ASSERT_TRUE(body);
    engine->RunFrames(10);
    EXPECT_FALSE(body);
}

TEST_F(ExplosivesTest, GrenadeKillsTheSoldiersItsBlastReaches)
{
    EnemyAI* inside = BlastTarget({5.2f, 0, 0}); // its legs reach to 4.9
    EnemyAI* outside = BlastTarget({-5.6f, 0, 0});
    // A soldier as the prefab has it: the blast finds its "Enemy" root by
    // the legs, and throws its "Boss" torso, which is not hurt, off it.
    EnemyAI* boss = Soldier({0, 0, -5.2f}, "Boss");
    boss->GetComponent<NavMeshAgent>()->speed = 0;
    Ref<GameObject> bossRoot(boss->gameObject());
    Ref<Rigidbody> bossTorso(bossRoot->transform()->Find("Torso")->gameObject()->GetComponent<Rigidbody>());
    // The outside soldier's arm reaches into the blast, but has no rigid body of its own.
    Ref<GameObject> arm = Box("Arm", {-4, 1, 0}, {0.3f, 0.3f, 0.3f})->gameObject();
    arm->transform()->SetParent(outside->transform());
    arm->tag = "Enemy";
    Ref<GameObject> insideBody(inside->gameObject());
    auto* crate = Box("Crate", {0, 1, 3}, {1, 1, 1})->gameObject()->AddComponent<Rigidbody>();
    crate->useGravity = false;
    crate->isKinematic = true; // the blast wakes it
    Grenade* grenade = Throw({0, 1, 0});
    Ref<GameObject> grenadeBody(grenade->gameObject());
    engine->RunFrames(175);
    EXPECT_TRUE(grenadeBody);
    engine->RunFrames(10); // 3 s of fuse
    EXPECT_FALSE(grenadeBody);
    EXPECT_TRUE(inside->isDead);
    EXPECT_TRUE(boss->isDead);
    EXPECT_FALSE(outside->isDead);
    EXPECT_EQ(outside->currentHealth, 10);
    EXPECT_TRUE(arm);
    EXPECT_EQ(GameConstants::enemyDeadCount, 2);
    EXPECT_TRUE(Logged("EnemyDeath2"));
    EXPECT_FALSE(bossTorso->isKinematic);
    EXPECT_GT(crate->velocity().z, 1.0f); // thrown away from the blast
    EXPECT_EQ(Count("Blast(Clone)"), 1);

    engine->RunFrames(185); // the body goes 3 s after the blast, the effect after 2
    EXPECT_FALSE(insideBody);
    EXPECT_FALSE(bossRoot); // before its own death handling would, 5 s after it
    EXPECT_EQ(Count("Blast(Clone)"), 0);
}

// The launcher turns to what the crosshair marks and pushes the rocket along
// its own forward axis, so the rocket flies at the mark: close ahead and
// below (a gang in front of the horse), far and above, or, for a mark out of
// the launcher's reach behind it, straight ahead as built.
TEST_F(ExplosivesTest, RocketFliesAtTheCrosshairsMark)
{
    struct Case {
        const char* what;
        Vec3 mark;      // the middle of a box the view looks at
        bool reachable; // else the rocket goes along the launcher's built forward axis
    } cases[] = {
        {"close ahead and below", {0.5f, 1.1f, 5}, true},
        {"far ahead and above", {-6, 7, 40}, true},
        {"behind", {0, 2, -8}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gunShooting* launcher = Launcher(); // at saddle height, facing +z
        launcher->transform()->SetLocalPosition({0, 2.3f, 0});
        launcher->Bullet_Forward_Force = 500;
        GameObject* box = Box("Mark", c.mark, {0.4f, 0.4f, 0.4f})->gameObject();
        GameObject* view = GameObject::Create("View");
        view->transform()->SetLocalPosition({0, 3.3f, -2});
        view->transform()->LookAt(c.mark);
        auto* crosshair = GameObject::Create("Crosshair")->AddComponent<Crosshair>();
        crosshair->cameras = {view->transform()};
        launcher->crosshair = crosshair;
        engine->Frame(); // the crosshair finds its mark in the GUI pass
        ASSERT_EQ(crosshair->target.get(), box);
        const Vec3 aim = crosshair->aimPoint;

        launcher->rocketShoot();
        GameObject* rocket = FindByPath("Rocket(Clone)");
        ASSERT_NE(rocket, nullptr);
        engine->Frame();
        const Vec3 flight = rocket->GetComponent<Rigidbody>()->velocity().normalized();
        const Vec3 want =
            c.reachable ? (aim - launcher->transform()->position()).normalized() : Vec3{0, 0, 1};
        EXPECT_GT(Vec3::Dot(flight, want), 0.999f)
            << "flies " << flight.x << " " << flight.y << " " << flight.z;
        // The push is along the launcher's forward axis, on which the rocket starts.
        EXPECT_GT(Vec3::Dot(launcher->transform()->forward(), want), 0.999f);
        const Vec3 start =
            launcher->Bullet_Emitter->transform()->position() - launcher->transform()->position();
        EXPECT_GT(Vec3::Dot(start.normalized(), want), 0.999f);

        for (GameObject* g : {launcher->gameObject(), box, view, crosshair->gameObject(), rocket}) Destroy(g);
        engine->Frame();
    }
}

TEST_F(ExplosivesTest, ImpactFuseBlowsTheRocketWhereItStrikes)
{
    // A rocket on a long fuse flying at a wall with a soldier behind it.
    Box("Wall", {0, 1, -12}, {10, 10, 1});
    EnemyAI* soldier = BlastTarget({0, 0, -14});
    Grenade* rocket = Throw({0, 1, -2});
    rocket->delayTime = 10;
    rocket->gameObject()->AddComponent<SphereCollider>()->radius = 0.1f;
    rocket->gameObject()->AddComponent<ImpactFuse>();
    Ref<GameObject> body(rocket->gameObject());
    engine->Frame();
    rocket->GetComponent<Rigidbody>()->SetVelocity({0, 0, -40});
    engine->RunFrames(20); // 10 units in a quarter second
    EXPECT_FALSE(body);
    EXPECT_TRUE(soldier->isDead);
    EXPECT_EQ(Count("Blast(Clone)"), 1);
    EXPECT_EQ(GameConstants::enemyDeadCount, 1);
}

TEST_F(ExplosivesTest, ThrownGrenadeComesDownOnTheAimedSpotAsItGoesOff)
{
    Manager();
    EnemyAI* near = BlastTarget({0, 0, 15}); // its legs 2.75 from the mark
    EnemyAI* beyond = BlastTarget({0, 0, 18});
    GameObject* view = GameObject::Create("View");
    view->transform()->SetLocalPosition({0, 3, -3});
    view->transform()->LookAt(Vec3{0, 0, 12});
    auto* thrower = GameObject::Create("Thrower")->AddComponent<GrenadeThrower>();
    thrower->gpm = gpm;
    thrower->aimCamera = view->transform();
    thrower->grenade.name = "Grenade";
    engine->Frame();

    ASSERT_TRUE(thrower->Throw());
    EXPECT_FALSE(thrower->Throw()); // one per reload
    ASSERT_EQ(Count("Grenade(Clone)"), 1);
    Ref<Transform> thrown(FindByPath("Grenade(Clone)")->transform());
    engine->RunFrames(60);
    EXPECT_GT(thrown->position().y, 3.0f); // lobbed high
    engine->RunFrames(115);
    ASSERT_TRUE(thrown);
    EXPECT_LT(Vec3::Distance(thrown->position(), {0, 0, 12}), 0.5f);
    engine->RunFrames(10);
    EXPECT_FALSE(thrown);
    EXPECT_TRUE(near->isDead);
    EXPECT_FALSE(beyond->isDead);
    engine->RunFrames(30); // 1.5 s after the first throw
    EXPECT_TRUE(thrower->Throw());
}

TEST_F(ExplosivesTest, AGrenadeAimedAtTheSkyOrPastItsRangeComesDownOnTheGroundAtItsRange)
{
    Manager();
    // From the saddle: the riding camera high behind the rider. Each view
    // meets nothing (looking up), or a wall far past the throw's reach.
    struct Case {
        const char* what;
        Vec3 lookAt;
        bool wall;
    };
    for (const Case& c : {Case{"the sky", {0, 9, 30}, false}, Case{"a far wall", {0, 2, 60}, true}}) {
        SCOPED_TRACE(c.what);
        BoxCollider* wall = c.wall ? Box("FarWall", {0, 5, 61}, {40, 10, 1}) : nullptr;
        GameObject* view = GameObject::Create("View");
        view->transform()->SetLocalPosition({0, 4.2f, -7});
        view->transform()->LookAt(c.lookAt);
        auto* thrower = GameObject::Create("Thrower")->AddComponent<GrenadeThrower>();
        thrower->gpm = gpm;
        thrower->aimCamera = view->transform();
        thrower->grenade.name = "Grenade";
        engine->Frame();
        ASSERT_TRUE(thrower->Throw());
        Ref<Transform> thrown(FindByPath("Grenade(Clone)")->transform());
        float highest = 0;
        for (int i = 0; i < 175; ++i) { // it lands 2.9 s after the throw
            engine->Frame();
            highest = std::max(highest, thrown->position().y);
        }
        ASSERT_TRUE(thrown);
        // On the ground, the throw's range from the hand (0.3 right, 0.5 ahead of his feet), straight on.
        const Vec3 at = thrown->position();
        EXPECT_NEAR(at.y, 0.0f, 0.2f);
        EXPECT_NEAR(std::hypot(at.x - 0.3f, at.z - 0.5f), thrower->maxRange, 0.5f);
        EXPECT_NEAR(at.x, 0.3f, 0.5f);
        EXPECT_LT(highest, thrower->maxRange);
        engine->RunFrames(20);
        EXPECT_FALSE(thrown);
        Destroy(view);
        Destroy(thrower->gameObject());
        if (wall != nullptr) Destroy(wall->gameObject());
        engine->Frame();
    }
}

TEST_F(ExplosivesTest, HoldingAttackPushesTheGrenadeEveryFrame)
{
    Grenade* grenade = Throw({0, 5, 0});
    engine->Frame();
    InputSystem::Of(*engine).SetButton("Attack", true);
    engine->RunFrames(30);
    auto* body = grenade->GetComponent<Rigidbody>();
    EXPECT_NEAR(body->velocity().z, 300, 0.5f); // 10 N·s on 1 kg, 30 frames
}

} // namespace
} // namespace patrol::test
