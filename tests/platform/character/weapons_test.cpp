// The player's weapons: what the gun's ray strikes, the stick's attack
// window, bullets and their ignore lists, and the order of own handling and
// game hooks.
#include "character_fixture.h"
#include "platform/character/hitscan_weapon.h"
#include "platform/character/melee_weapon.h"
#include "platform/character/projectile_weapon.h"
#include "platform/character/shooter_projectile.h"
#include "platform/core/lifetime.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace patrol::test {
namespace {

// The scenes are laid out along +z, so whatever a shot or bullet meets first follows from the z
// values of the boxes. Three weapons are covered: a gun that casts a ray from its aim camera, a
// stick that works through trigger contact during a timed swing, and projectiles that fly as
// objects of their own. In each case the weapon applies its damage and then calls the onHit hooks,
// and the tests record what the hooks saw. Weapons find their holder through the parent transform,
// so the guns are created as his children.
class CharacterWeaponsTest : public CharacterTest {
protected:
    // The policeman at the origin holding a gun, aimed from a camera behind
    // him along +z, so every shot passes through him first.
    HitscanWeapon* Gunman()
    {
        Ground();
        ThirdPersonController* cop = Policeman({0, 0, 1});
        GameObject* aim = GameObject::Create("Aim");
        // At height 1 the ray meets his capsule, 0.4 in radius around z = 1, before anything set
        // up further along.
        aim->transform()->SetPosition({0, 1, -2});
        GameObject* gun = GameObject::Create("Gun", cop->transform());
        auto* weapon = gun->AddComponent<HitscanWeapon>();
        weapon->aimCamera = aim->transform();
        return weapon;
    }
};

TEST_F(CharacterWeaponsTest, GunRayStrikesTheFirstColliderPastItsHolder)
{
    HitscanWeapon* gun = Gunman();
    Box("Near", {0, 1, 6}, {2, 2, 1});
    Box("Far", {0, 1, 12}, {2, 2, 1});
    std::vector<std::string> struck;
    gun->onHit.push_back([&](HitscanWeapon&, Transform& t) { struck.push_back(t.gameObject()->name); });
    engine->Frame();

    EXPECT_TRUE(gun->Fire());
    EXPECT_FALSE(gun->Fire()); // within the fire rate
    EXPECT_EQ(struck, std::vector<std::string>{"Near"});

    // Range counts from the aim camera at z = -2, so 5 units end at z = 3, while the near box
    // begins at z = 5.5.
    gun->range = 5; // short of the box
    // A third of a second, which has to outlast the gun's default wait between shots.
    engine->RunFrames(20);
    // True means that a shot was fired, not that it struck something: the list of struck objects
    // stays at one.
    EXPECT_TRUE(gun->Fire());
    EXPECT_EQ(struck.size(), 1u);
}

TEST_F(CharacterWeaponsTest, GunPushesTheBodyAndHurtsItsHealthBeforeTheGameHookRuns)
{
    HitscanWeapon* gun = Gunman();
    gun->damage.damageValue = 25;
    GameObject* crate = Box("Crate", {0, 0.5f, 6}, {1, 1, 1}, 1.0f);
    auto* health = crate->AddComponent<Health>();
    float healthSeenByHook = -1;
    Transform* seen = nullptr;
    gun->onHit.push_back([&](HitscanWeapon&, Transform& t) {
        seen = &t;
        // Taken inside the hook, because a check after Fire could not tell whether damage came
        // before or after it. 100 - 25 = 75 shows that it came before.
        healthSeenByHook = health->currentHealth;
    });
    engine->RunFrames(10); // the crate settles on the ground

    gun->Fire();
    EXPECT_EQ(seen, crate->transform());
    EXPECT_EQ(healthSeenByHook, 75.0f);
    // The push shows up as velocity only once physics has stepped.
    engine->RunFrames(3);
    EXPECT_GT(crate->GetComponent<Rigidbody>()->velocity().z, 0.5f);
}

TEST_F(CharacterWeaponsTest, GunFiresAtItsRateWhileAttackIsHeldAndNotWhenItsHolderIsDead)
{
    HitscanWeapon* gun = Gunman();
    // Seconds between shots, not shots per second: one second of holding fires at about 0, 0.25,
    // 0.5 and 0.75 s, which makes 4.
    gun->fireRate = 0.25f;
    engine->Frame();
    input().SetButton("Attack", true);
    engine->RunFrames(60);
    EXPECT_EQ(Read<int>(*gun, "shotsFired"), 4);
    input().SetButton("Attack", false);
    engine->RunFrames(60);
    EXPECT_EQ(Read<int>(*gun, "shotsFired"), 4);

    Damage lethal;
    lethal.damageValue = 1000;
    // The Health belongs to the holder, the gun's parent. Killing him must silence the gun
    // although the button is held again afterwards.
    gun->transform()->parent()->gameObject()->GetComponent<Health>()->TakeDamage(lethal);
    input().SetButton("Attack", true);
    engine->RunFrames(60);
    EXPECT_EQ(Read<int>(*gun, "shotsFired"), 4);
}

TEST_F(CharacterWeaponsTest, StickCountsTouchesOnlyInsideItsAttackWindowOncePerSwing)
{
    GameObject* stickObject = Box("Stick", {0, 1, 0}, {0.2f, 0.2f, 1});
    stickObject->GetComponent<BoxCollider>()->isTrigger = true;
    // Kinematic, so the stick stays in place: this scene has no ground to catch it.
    stickObject->AddComponent<Rigidbody>()->isKinematic = true;
    auto* stick = stickObject->AddComponent<MeleeWeapon>();
    stick->attackDuration = 0.5f;
    // Its near side is at z = 0.3 and the stick reaches to 0.5, so they overlap from the start.
    // The swing therefore has to count a contact that began before it, not just a new one.
    GameObject* target = Box("Gangster", {0, 1, 0.8f}, {1, 2, 1});
    auto* health = target->AddComponent<Health>();
    int hooks = 0;
    stick->onHit.push_back([&](MeleeWeapon&, GameObject& g) {
        EXPECT_EQ(&g, target);
        ++hooks;
    });

    engine->RunFrames(30); // touching all along, but not swinging
    EXPECT_EQ(hooks, 0);
    stick->Attack();
    // About 0.33 s, inside the 0.5 s window. Contact lasts for all of these frames, yet it counts
    // once and takes the default 10 from 100.
    engine->RunFrames(20);
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(health->currentHealth, 90.0f);
    engine->RunFrames(60); // the window has closed
    EXPECT_FALSE(Read<bool>(*stick, "attacking"));
    EXPECT_EQ(hooks, 1);

    input().SetButton("Attack", true); // a new swing by the button
    // Shorter than one window, so the held button can have begun only a single swing. hitCount
    // adds up over swings and is now 2.
    engine->RunFrames(10);
    EXPECT_EQ(hooks, 2);
    EXPECT_EQ(Read<int>(*stick, "hitCount"), 2);
}

TEST_F(CharacterWeaponsTest, BulletPassesItsShooterAndIgnoreListAndCarriesItsDamageToTheHook)
{
    GameObject* shooter = Box("Shooter", {0, 1, 1.5f}, {1, 1, 1});
    GameObject* friendly = Box("Friendly", {0, 1, 4}, {1, 1, 1});
    GameObject* target = Box("Target", {0, 1, 8}, {1, 1, 1});
    auto* health = target->AddComponent<Health>();
    GameObject* bulletObject = GameObject::Create("Bullet");
    bulletObject->transform()->SetPosition({0, 1, 0});
    auto* bullet = bulletObject->AddComponent<ShooterProjectile>();
    bullet->damage = 30;
    // At 50 units/s it moves about 0.83 a frame and reaches the target's face at z = 7.5 in
    // roughly 9 frames, having gone through the shooter and the friendly box on the way.
    bullet->speed = 50;
    bullet->shooter = shooter;
    bullet->ignoreList = {friendly};
    std::vector<std::string> struck;
    int carried = 0;
    bullet->onHit.push_back([&](ShooterProjectile& p, GameObject& g) {
        struck.push_back(g.name);
        carried = p.damage;
        EXPECT_EQ(health->currentHealth, 70.0f);
    });
    // A Ref turns false once its object is destroyed, so it can be asked afterwards, when the raw
    // pointer must no longer be used.
    const Ref<GameObject> alive = bulletObject;

    engine->RunFrames(30);
    EXPECT_EQ(struck, std::vector<std::string>{"Target"});
    EXPECT_EQ(carried, 30);
    EXPECT_FALSE(alive);
}

TEST_F(CharacterWeaponsTest, BulletThatHitsNothingEndsAfterItsLifetime)
{
    GameObject* bulletObject = GameObject::Create("Bullet");
    auto* bullet = bulletObject->AddComponent<ShooterProjectile>();
    bullet->lifetime = 0.5f;
    const Ref<GameObject> alive = bulletObject;
    // Half a second is 30 frames; checking at 27 and 33 leaves three frames either way for when
    // the removal takes effect.
    engine->RunFrames(27);
    EXPECT_TRUE(alive);
    engine->RunFrames(6);
    EXPECT_FALSE(alive);
}

TEST_F(CharacterWeaponsTest, ProjectileWeaponFiresCopiesWithItsDamageHolderAndHooks)
{
    Ground();
    ThirdPersonController* cop = Policeman({0, 0, 0});
    GameObject* gunObject = GameObject::Create("Rifle", cop->transform());
    gunObject->transform()->SetLocalPosition({0, 1.5f, 0});
    GameObject* round = GameObject::Create("Round", gunObject->transform());
    // The template is inactive so that it does not fly or expire itself; the copies made from it
    // have to be activated when fired.
    round->SetActive(false);
    auto* gun = gunObject->AddComponent<ProjectileWeapon>();
    gun->projectile = round->AddComponent<ShooterProjectile>();
    gun->damage = 45;
    GameObject* target = Box("Target", {0, 1.5f, 10}, {2, 2, 1});
    std::vector<int> carried;
    // Hooked on the gun, not on the template, so each round fired has to pass its hit on to the
    // gun's hooks.
    gun->onHit.push_back([&](ShooterProjectile& p, GameObject& g) {
        EXPECT_EQ(&g, target);
        // The shooter is the policeman himself, not the rifle that he carries.
        EXPECT_EQ(p.shooter.get(), cop->gameObject());
        carried.push_back(p.damage);
    });
    engine->Frame();

    EXPECT_TRUE(gun->Fire());
    // The target's face is 9.5 units away, so the projectile's default speed must be above about
    // 19 units/s to arrive in this half second.
    engine->RunFrames(30);
    EXPECT_EQ(carried, std::vector<int>{45});
    EXPECT_FALSE(round->activeSelf()); // the template stays where it is
}

} // namespace
} // namespace patrol::test
