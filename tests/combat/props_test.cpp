// Street props rammed by the policeman, furniture broken by thrown objects,
// a sign on a breakable joint.
#include "combat/barrel_hit.h"
#include "combat/chain_break.h"
#include "combat/destruction_script.h"
#include "combat/player_projectile_hits.h"
#include "combat_fixture.h"
#include "platform/app/input_system.h"
#include "platform/character/projectile_weapon.h"
#include "platform/character/shooter_projectile.h"
#include "platform/horse/horse_controller.h"
#include "platform/physics/collision.h"
#include "platform/physics/fixed_joint.h"
#include "platform/scene/content.h"
#include "platform/scene/prefab.h"

#include <filesystem>

namespace patrol::test {
namespace {

// These tests drive street props and office furniture by two routes: handing a component a
// hand-made collision through Touch(), or letting moving bodies meet in the physics. They then
// step the engine by frames and read back active flags, velocities, tags and counters. Delayed
// effects are checked a little before and a little after they fall due, so the frame arithmetic in
// Run() matters to most expectations. RiddenRamTest adds the horse from the content folder, and
// FurnitureTest adds breakable pieces and thrown objects. GameConstants::hitCount is static and
// shared by the tests, so it is zeroed before each one.
class PropsTest : public CombatTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the engine stepped at the end of this method is
        // used only after it has run.
        CombatTest::SetUp();
        GameConstants::hitCount = 0;
        engine->Frame();
    }

    // A prop of `tag` standing free, with its two blasts and its sound.
    barrelHit* Prop(const char* tag, Vec3 at = {10, 0.5f, 10})
    {
        GameObject* g = GameObject::Create(tag);
        g->tag = tag;
        g->transform()->SetLocalPosition(at);
        g->AddComponent<BoxCollider>();
        auto* body = g->AddComponent<Rigidbody>();
        body->mass = 10;
        // Setting this to false is what lets a test measure a push as velocity. The car test
        // leaves it true, so the car is still in place for its later rams.
        body->isKinematic = true; // stays put unless a test says otherwise
        auto* prop = g->AddComponent<barrelHit>();
        prop->barrelBoom = GameObject::Create("BarrelBoom");
        // The blasts start hidden, so an active one later proves that the prop switched it on.
        // They are separate root objects rather than children, and a test can tell which of the
        // two was chosen.
        prop->barrelBoom->SetActive(false);
        prop->carBoom = GameObject::Create("CarBoom");
        prop->carBoom->SetActive(false);
        auto* sound = GameObject::Create("Explode")->AddComponent<AudioSource>();
        // Without this the source might play by itself on waking, and playCount() could no longer
        // stand for the number of explosions.
        sound->playOnAwake = false;
        prop->explode = sound;
        return prop;
    }

    // The engine's contact notification, with `other` as the other side.
    static void Touch(Behaviour& b, GameObject& other)
    {
        // Only the other object and its transform are filled in, and the handler runs at once
        // without a physics step. Several touches can therefore be delivered between two frames.
        Collision c;
        c.gameObject = &other;
        c.transform = other.transform();
        b.OnCollisionEnter(c);
    }

    // Converts seconds to frames at 60 a second, rounding to the nearest: 2.1 s gives 126 frames
    // and 0.2 s gives 12. Adding 0.5 before the cast keeps a product such as 125.99 from being cut
    // down to 125.
    void Run(float seconds) { engine->RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }
};

TEST_F(PropsTest, BarrelIsPushedOnEveryRamButExplodesOnceSevenSecondsAfterTheFirst)
{
    barrelHit* barrel = Prop("barrel");
    auto* body = barrel->GetComponent<Rigidbody>();
    body->isKinematic = false;
    // Gravity is set explicitly so that finding it off after the touch can only be the ram's
    // doing.
    body->useGravity = true;
    Touch(*barrel, *player);
    EXPECT_FALSE(body->useGravity);
    EXPECT_EQ(GameConstants::hitCount, 1);
    EXPECT_TRUE(Logged("hit1"));
    const float firstPush = body->velocity().magnitude();
    EXPECT_GT(firstPush, 1);
    Run(1);
    // The barrel is still moving from the first push, so the second is judged by the change in
    // velocity, not by the speed itself.
    const Vec3 before = body->velocity();
    Touch(*barrel, *player); // pushed again, counted no more
    EXPECT_GT((body->velocity() - before).magnitude(), 1);
    EXPECT_EQ(GameConstants::hitCount, 1);

    Run(2.1f); // 3 s after the first ram it falls, blazing
    EXPECT_TRUE(body->useGravity);
    EXPECT_FLOAT_EQ(body->mass, 30);
    EXPECT_TRUE(barrel->barrelBoom->activeSelf());
    EXPECT_TRUE(barrel->gameObject()->activeSelf());
    // The frames so far are 60 + 126 + 228 = 414, or 6.9 s after the first ram. The next 12 bring
    // it to 7.1 s, so the two checks lie on either side of the 7 s mark. The second ram, at 1 s,
    // must not postpone it.
    Run(3.8f);
    EXPECT_TRUE(barrel->gameObject()->activeSelf());
    Run(0.2f); // 7 s after the first ram
    EXPECT_FALSE(barrel->gameObject()->activeSelf());
    EXPECT_EQ(barrel->explode->playCount(), 1);
}

TEST_F(PropsTest, OnlyThePolicemanRamsAProp)
{
    GameObject* traffic = GameObject::Create("TrafficCar");
    traffic->tag = "traffic";
    // The four props are created at the same spot, which does no harm because no frame runs inside
    // the loop: overlapping boxes never push each other apart, and gravity adds no speed to the
    // velocity check.
    for (const char* tag : {"barrel", "car", "container", "environment"}) {
        SCOPED_TRACE(tag);
        barrelHit* prop = Prop(tag);
        auto* body = prop->GetComponent<Rigidbody>();
        body->isKinematic = false;
        Touch(*prop, *traffic);
        EXPECT_EQ(GameConstants::hitCount, 0);
        EXPECT_TRUE(body->useGravity);
        EXPECT_LT(body->velocity().magnitude(), 0.01f);
        EXPECT_EQ(prop->gameObject()->tag, tag);
    }
}

TEST_F(PropsTest, CarCountsRamsThreeSecondsApartAndExplodesSixSecondsAfterTheThird)
{
    for (const char* tag : {"car", "container"}) {
        SCOPED_TRACE(tag);
        // The pass before this one ends with the count at 1, so it has to be cleared for the zero
        // checks below to hold.
        GameConstants::hitCount = 0;
        barrelHit* car = Prop(tag);
        Touch(*car, *player);
        Run(1);
        Touch(*car, *player); // within 3 s of a counted ram: ignored
        Run(1.9f);
        Touch(*car, *player);
        // hitCount counts doomed props here, not rams. One ram has been accepted by now and the
        // count is still 0; it rises to 1 only with the third accepted ram.
        EXPECT_EQ(GameConstants::hitCount, 0);
        EXPECT_TRUE(car->attackCheck);
        Run(0.2f); // 3.1 s after the first
        Touch(*car, *player);
        EXPECT_EQ(GameConstants::hitCount, 0);
        EXPECT_EQ(car->CompareTag(tag), true);
        // Accepted rams fall at 0, 3.1 and 6.2 s; those at 1 and 2.9 s come too early. The 2.9 s
        // one must not restart the wait either, or the ram at 3.1 s would be refused and the one
        // at 6.2 s would be only the second.
        Run(3.1f);
        Touch(*car, *player); // the third counted ram dooms it
        EXPECT_EQ(GameConstants::hitCount, 1);
        EXPECT_TRUE(car->CompareTag("Untagged"));
        EXPECT_FALSE(car->GetComponent<Rigidbody>()->useGravity);
        Run(3.1f);
        Touch(*car, *player); // a wreck no longer counts
        EXPECT_EQ(GameConstants::hitCount, 1);
        EXPECT_TRUE(car->carBoom->activeSelf());
        EXPECT_FALSE(car->barrelBoom->activeSelf());
        EXPECT_TRUE(car->gameObject()->activeSelf());
        // Since the dooming ram 186 + 162 = 348 frames have passed, which is 5.8 s. The 12 frames
        // after the next check make it 360, exactly 6 s.
        Run(2.7f);
        EXPECT_TRUE(car->gameObject()->activeSelf());
        Run(0.2f);
        EXPECT_FALSE(car->gameObject()->activeSelf()); // 6 s after the third
        EXPECT_EQ(car->explode->playCount(), 1);
        EXPECT_TRUE(Logged("hit1"));
    }
}

TEST_F(PropsTest, EnvironmentPieceIsKickedEveryTimeAndNeverBreaks)
{
    barrelHit* piece = Prop("environment");
    auto* body = piece->GetComponent<Rigidbody>();
    body->isKinematic = false;
    body->useGravity = false;
    // At a mass of 1 an impulse and the velocity change it causes are the same number, so the kick
    // can be read straight from the velocity. Gravity is off and no frame runs before the
    // readings, so nothing else alters them.
    body->mass = 1;
    Touch(*piece, *player);
    EXPECT_NEAR(body->velocity().y, 4, 0.01f);
    Touch(*piece, *player);
    EXPECT_NEAR(body->velocity().x, 40, 0.01f);
    EXPECT_NEAR(body->velocity().z, 40, 0.01f);
    // Twenty seconds is well past the 7 s and 6 s delays after which a barrel and a car disappear.
    Run(20);
    EXPECT_TRUE(piece->gameObject()->activeSelf());
    EXPECT_EQ(GameConstants::hitCount, 0);
}

TEST_F(PropsTest, RidingIntoABarrelRamsItThroughThePhysics)
{
    barrelHit* barrel = Prop("barrel", {0, 0.5f, 3});
    barrel->GetComponent<Rigidbody>()->isKinematic = false;
    auto* body = player->AddComponent<Rigidbody>();
    body->freezeRotation = true;
    body->useGravity = false;
    body->SetVelocity({0, 0, 6});
    // Here the contact comes from the physics, not from Touch(). The loop stops at the first
    // counted ram and gives up after 120 frames, 2 s, in which a body moving at 6 m/s could cover
    // 12 m.
    for (int i = 0; i < 120 && GameConstants::hitCount == 0; ++i) engine->Frame();
    EXPECT_EQ(GameConstants::hitCount, 1);
    EXPECT_FALSE(barrel->GetComponent<Rigidbody>()->useGravity);
}

// The game's own horse, ridden with its bumper on, into the game's own
// parked car and barrel.
class RiddenRamTest : public PropsTest {
protected:
    static GameObject* FromContent(const std::string& name, Vec3 position)
    {
        Content::SetRoot(std::string(PATROL_SOURCE_DIR) + "/content");
        std::string error;
        const Quaternion rotation;
        GameObject* g = InstantiatePrefab(name, &position, &rotation, nullptr, error);
        // The root is put back before the result is checked, so a prefab that fails to load does
        // not leave later tests looking in the source folder.
        Content::SetRoot("content");
        EXPECT_NE(g, nullptr) << error;
        return g;
    }

    // Puts the policeman 1.6 m to the side of the horse and mounts through the input system. Ten
    // frames pass first, then the button is held for a single frame and released, so it reads as
    // one press. The bumper is found by name under the horse and switched on by hand.
    HorseController* Ridden(Vec3 at)
    {
        FromContent("Policeman1", at + Vec3(1.6f, 0, 0));
        auto* horse = FromContent("ChaseHorse", at)->GetComponent<HorseController>();
        engine->RunFrames(10);
        input().SetButton("Mount", true);
        engine->Frame();
        input().SetButton("Mount", false);
        EXPECT_TRUE(horse->isMounted);
        horse->transform()->Find("RiderBumper")->gameObject()->SetActive(true);
        return horse;
    }

    InputSystem& input() { return InputSystem::Of(*engine); }
    // Reads a component's field by name through its type description and returns a copy. The name
    // must exist there and V must be the field's own type, since the lookup is used without a
    // check.
    template <class V> static V Read(const Component& c, const char* field)
    {
        return *c.type().FindField(field)->get(&c).template get<V>();
    }
};

// The car is not shoved: the horse stops against it, and only rams apart
// (backing off and riding in again, 3 s on) count; holding on counts nothing.
TEST_F(RiddenRamTest, TheHorseStopsAgainstAParkedCarAndCountsEachRamOnce)
{
    GameObject* car = FromContent("StreetCar", {20, 0, 20});
    auto* prop = car->GetComponent<barrelHit>();
    HorseController* horse = Ridden({20, 0, 5});
    // Each pass rides forward for 4 s and backs off for 1 s. Passes are thus 5 s long, which puts
    // the second ram beyond the 3 s in which a further ram is ignored.
    for (int ram = 1; ram <= 2; ++ram) {
        SCOPED_TRACE(ram);
        input().SetAxis("Vertical", 1);
        Run(4);
        EXPECT_LT(Vec3::Distance(car->transform()->position(), {20, 0, 20}), 0.05f);
        // The bound works out at z = 16.7, with the car's centre at z = 20. A horse that pushed
        // into the car or passed through it would exceed it.
        EXPECT_LT(horse->transform()->position().z, 20 - 2.1f - 1.2f); // its chest short of the car
        EXPECT_EQ(Read<int>(*prop, "totalCount"), ram);
        input().SetAxis("Vertical", -1);
        Run(1);
    }
    EXPECT_EQ(GameConstants::hitCount, 0); // a third ram dooms it
}

TEST_F(RiddenRamTest, TheBumperStillKnocksABarrelAndCountsItOnce)
{
    GameObject* barrel = FromContent("Barrel", {20, 0, 15});
    HorseController* horse = Ridden({20, 0, 5});
    input().SetAxis("Vertical", 1);
    // The horse starts 10 m short of the barrel and has 2 s to reach it, knock it more than 3 m
    // away and pass the place where it stood.
    Run(2);
    EXPECT_EQ(GameConstants::hitCount, 1);
    EXPECT_GT(Vec3::Distance(barrel->transform()->position(), {20, 0, 15}), 3.0f);
    EXPECT_GT(horse->transform()->position().z, 15.0f); // rode on through
}

// Adds furniture to the prop helpers. Hits are mostly delivered with Touch(), so the thrown
// objects need a tag but no collider; the last two furniture tests use real missiles and bullets
// instead.
class FurnitureTest : public PropsTest {
protected:
    // Furniture of `tag`: child 0 the broken model (hidden), child 1 the intact one.
    DestructionScript* Furniture(const char* tag)
    {
        GameObject* g = GameObject::Create(tag);
        g->tag = tag;
        g->AddComponent<BoxCollider>();
        // The order of these two calls fixes the child indices that Broken() looks up: the broken
        // model must come first and the intact one second.
        GameObject::Create("Broken", g->transform())->SetActive(false);
        GameObject::Create("Intact", g->transform());
        return g->AddComponent<DestructionScript>();
    }

    GameObject* Thrown(const char* tag = "hit")
    {
        GameObject* g = GameObject::Create("Thrown");
        g->tag = tag;
        return g;
    }

    // True only when the whole swap has happened: the broken model shown, the intact one hidden
    // and the box collider off. A half-finished swap counts as not broken.
    static bool Broken(DestructionScript& f)
    {
        return f.transform()->GetChild(0)->gameObject()->activeSelf() &&
               !f.transform()->GetChild(1)->gameObject()->activeSelf() &&
               !f.GetComponent<BoxCollider>()->enabled;
    }
};

TEST_F(FurnitureTest, EachPieceBreaksAtItsOwnHit)
{
    struct Case {
        const char* tag;
        int breaksAt;
    };
    for (Case c : {Case{"movingChair", 1}, Case{"chair", 1}, Case{"cabinet", 2}, Case{"clock", 2},
                   Case{"fan", 2}, Case{"map", 2}, Case{"meetingTable", 3}, Case{"cooler", 3}}) {
        SCOPED_TRACE(c.tag);
        DestructionScript* piece = Furniture(c.tag);
        // The piece is destroyed before the pass ends, so its survival is followed through a Ref,
        // which turns false once the object is gone. The raw pointer must not be used after that.
        Ref<GameObject> self(piece->gameObject());
        // Delivers the hits before the decisive one. For the meeting table, with breaksAt 3, the
        // loop gives hits 1 and 2 and the code below gives hit 3; for a chair, with breaksAt 1, it
        // is skipped altogether.
        for (int hit = 1; hit < c.breaksAt; ++hit) {
            Ref<GameObject> thrown(Thrown());
            Touch(*piece, *thrown);
            engine->Frame();
            EXPECT_TRUE(thrown) << "a hit short of the break leaves the thrown object alone";
            EXPECT_FALSE(Broken(*piece));
        }
        Ref<GameObject> last(Thrown());
        Touch(*piece, *last);
        engine->Frame();
        EXPECT_FALSE(last);
        EXPECT_TRUE(Broken(*piece));
        // One frame has already run since the break, so this reaches 295 frames, about 4.9 s, and
        // the next step 307, about 5.1 s. The piece has to vanish between the two.
        Run(4.9f);
        EXPECT_TRUE(self);
        Run(0.2f);
        EXPECT_FALSE(self);
    }
}

TEST_F(FurnitureTest, LateHitsOnlyRaiseTheCount)
{
    DestructionScript* table = Furniture("meetingTable");
    // The table breaks at the third hit, and the last two arrive in the same frame. They must
    // neither undo the break nor stop the count.
    for (int i = 0; i < 5; ++i) Touch(*table, *Thrown());
    EXPECT_EQ(table->hitCount, 5);
    EXPECT_TRUE(Broken(*table));
}

TEST_F(FurnitureTest, FinishAndBreakV2SwallowWhatHitsThem)
{
    DestructionScript* wall = Furniture("Finish");
    DestructionScript* board = Furniture("breakV2");
    for (DestructionScript* f : {wall, board})
        for (int i = 0; i < 3; ++i) {
            Ref<GameObject> thrown(Thrown());
            Touch(*f, *thrown);
            engine->Frame();
            EXPECT_FALSE(thrown);
        }
    // The two tags differ in bookkeeping: the wall destroys what hits it without counting, while
    // the board counts three hits and still does not break.
    EXPECT_EQ(wall->hitCount, 0);
    EXPECT_EQ(board->hitCount, 3);
    EXPECT_FALSE(Broken(*board));
    // The wall removes only objects tagged "hit"; anything else that touches it must survive the
    // frame.
    Ref<GameObject> stranger(Thrown("Untagged"));
    Touch(*wall, *stranger);
    engine->Frame();
    EXPECT_TRUE(stranger);
}

// In play: the game's own rocket and grenade (their prefabs tagged "hit")
// flying into the office's chair (from the office prefab) break it through
// the physics contact, and the chair is gone 5 s later.
TEST_F(FurnitureTest, RocketsAndGrenadesBreakTheOfficeChairInFlight)
{
    for (const char* thrown : {"Rocket", "Grenade"}) {
        SCOPED_TRACE(thrown);
        Content::SetRoot((std::filesystem::path(PATROL_SOURCE_DIR) / "content").string());
        std::string error;
        const Vec3 office{50, 0, 50};
        const Vec3 launch{48.2f, 0.45f, 47};
        const Quaternion facing;
        GameObject* room = InstantiatePrefab("Office", &office, &facing, nullptr, error);
        GameObject* missile = InstantiatePrefab(thrown, &launch, &facing, nullptr, error);
        Content::SetRoot("content");
        // These checks leave the test at once when they fail, so they come after the content root
        // has been restored.
        ASSERT_NE(room, nullptr) << error;
        ASSERT_NE(missile, nullptr) << error;
        auto* chair = room->transform()->Find("Chair")->GetComponent<DestructionScript>();
        ASSERT_NE(chair, nullptr);
        missile->GetComponent<Rigidbody>()->SetVelocity({0, 0, 20});
        Ref<GameObject> chairObject(chair->gameObject());
        Ref<GameObject> missileObject(missile);
        // At 20 m/s the missile covers a third of a metre each frame. The loop allows one second,
        // 20 m of flight, and stops as soon as the chair breaks, so the checks that follow count
        // from that moment.
        for (int i = 0; i < 60 && !Broken(*chair); ++i) engine->Frame();
        EXPECT_TRUE(Broken(*chair));
        engine->Frame();
        EXPECT_FALSE(missileObject); // spent on the chair, before its own fuse
        Run(5.1f);
        EXPECT_FALSE(chairObject);
        // The next missile gets a fresh office at the same position, so this one has to be gone
        // first; the frame lets the destruction take effect.
        Destroy(room);
        engine->Frame();
    }
}

// The policeman's rifle: its bullets (tagged "hit") break the furniture they
// strike though they sweep rather than touch; the meeting table takes three.
TEST_F(FurnitureTest, TheRiflesBulletsBreakTheFurnitureTheyStrike)
{
    DestructionScript* table = Furniture("meetingTable");
    table->transform()->SetLocalPosition({30, 0.5f, 30});
    GameObject* rifle = GameObject::Create("Rifle");
    rifle->transform()->SetLocalPosition({30, 0.5f, 25});
    auto* bullet = GameObject::Create("Bullet", rifle->transform())->AddComponent<ShooterProjectile>();
    bullet->gameObject()->tag = "hit";
    // The bullet handed to the weapon stays inactive itself and serves as the pattern for the
    // shots. Its "hit" tag matters, since furniture reacts to that tag.
    bullet->gameObject()->SetActive(false);
    auto* weapon = rifle->AddComponent<ProjectileWeapon>();
    weapon->projectile = bullet;
    weapon->fireRate = 0;
    rifle->AddComponent<PlayerProjectileHits>();
    engine->Frame();
    for (int shot = 1; shot <= 3; ++shot) {
        // A rate of 0 must let the weapon fire again after only ten frames. A refused shot ends
        // the test here, because the hit count below is compared with the shot number.
        ASSERT_TRUE(weapon->Fire());
        engine->RunFrames(10);
        EXPECT_EQ(table->hitCount, shot);
        EXPECT_EQ(Broken(*table), shot == 3);
    }
}

TEST_F(PropsTest, HangingSignFallsWhenItsJointBreaksAndLogsTheForce)
{
    GameObject* sign = GameObject::Create("Sign");
    sign->transform()->SetLocalPosition({0, 4, 5});
    sign->AddComponent<BoxCollider>()->size = {1.5f, 0.6f, 0.1f};
    auto* body = sign->AddComponent<Rigidbody>();
    body->mass = 5;
    auto* joint = sign->AddComponent<FixedJoint>();
    // The sign weighs about 5 x 9.8 = 49 N, well under 200 N, so the joint carries it at rest. The
    // later impulse of 400 on 5 kg amounts to 80 m/s, which the joint cannot absorb.
    joint->breakForce = 200;
    sign->AddComponent<ChainBreak>();
    engine->RunFrames(30);
    EXPECT_NEAR(sign->transform()->position().y, 4, 0.05f);
    body->AddForce({0, 0, 400}, ForceMode::Impulse);
    // Half a second of free fall is roughly 1.2 m, which takes the sign from 4 to about 2.8 and
    // clear of the 3.5 limit.
    engine->RunFrames(30);
    EXPECT_TRUE(Logged("chain broke: "));
    EXPECT_LT(sign->transform()->position().y, 3.5f);
}

} // namespace
} // namespace patrol::test
