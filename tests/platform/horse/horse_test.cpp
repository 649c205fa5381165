// Mounting, riding and dismounting the horse, what stops it, its mount zone's
// hooks and its coat materials.
#include "platform/anim/mesh_renderer.h"
#include "platform/character/character_fixture.h"
#include "platform/core/binding.h"
#include "platform/horse/horse_controller.h"
#include "platform/horse/material_changer.h"
#include "platform/horse/material_list.h"
#include "platform/horse/mount_trigger.h"
#include "platform/physics/collision.h"
#include "platform/physics/sphere_collider.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace patrol::test {
namespace {

// Counts the calls content binds to it.
class BindingCounter : public Behaviour {
public:
    int calls = 0;
    void Count() { ++calls; }
    // "Count" is the name that the bindings in these tests call, so it has to match their text
    // exactly.
    static void Describe(TypeBuilder<BindingCounter>& t) { t.Op<&BindingCounter::Count>("Count"); }
};

// Counts the collisions a prop has with the policeman ("Player").
class RamCounter : public Behaviour {
public:
    int rams = 0;
    void OnCollisionEnter(Collision& c) override { rams += c.gameObject->CompareTag("Player") ? 1 : 0; }
    static void Describe(TypeBuilder<RamCounter>&) {}
};

class HorseTest : public CharacterTest {
protected:
    void SetUp() override
    {
        CharacterTest::SetUp();
        TypeRegistry::Get().Add<BindingCounter>("BindingCounter");
        TypeRegistry::Get().Add<RamCounter>("RamCounter");
        Ground();
        GameObject* h = GameObject::Create("Horse");
        h->tag = "Horse";
        h->transform()->SetPosition({0, 0, 5});
        auto* body = h->AddComponent<BoxCollider>();
        body->center = {0, 1, 0};
        body->size = {1, 1.6f, 2.4f};
        auto* rb = h->AddComponent<Rigidbody>();
        rb->mass = 400;
        rb->freezeRotation = true;
        GameObject* zone = GameObject::Create("MountZone", h->transform());
        zone->tag = "Horse";
        auto* sphere = zone->AddComponent<SphereCollider>();
        sphere->isTrigger = true;
        sphere->center = {0, 1, 0};
        sphere->radius = 2.5f;
        trigger = zone->AddComponent<MountTrigger>();
        GameObject::Create("Saddle", h->transform())->transform()->SetLocalPosition({0, 1.6f, 0});
        horse = h->AddComponent<HorseController>();
        horse->saddle = h->transform()->Find("Saddle");

        mounted = GameObject::Create("Mounted")->AddComponent<BindingCounter>();
        dismounted = GameObject::Create("Dismounted")->AddComponent<BindingCounter>();
        horse->onMounted = {Binding{mounted, "Count", {}}};
        horse->onDismounted = {Binding{dismounted, "Count", {}}};
    }

    // One press of an on-screen button, seen by the next frame.
    void Press(const char* button)
    {
        input().SetButton(button, true);
        engine->Frame();
        // Releasing the button and running a second frame makes the next Press of the same button
        // a new press instead of a hold. It also means that each Press costs two frames.
        input().SetButton(button, false);
        engine->Frame();
    }

    HorseController* horse = nullptr;
    MountTrigger* trigger = nullptr;
    BindingCounter* mounted = nullptr;
    BindingCounter* dismounted = nullptr;
};

TEST_F(HorseTest, MountInsideTheZoneRidesAndDismountSetsHimDownRaisingEachEventOnce)
{
    // Two units to the side puts him inside the zone's 2.5 but clear of the horse's own box, which
    // is half a unit wide on that side.
    ThirdPersonController* cop = Policeman({2, 0, 5});
    engine->RunFrames(5);
    // Mounting depends on the zone having noticed him, so the test stops here if it hasn't.
    ASSERT_EQ(trigger->riderInside, cop);

    Press("Mount");
    EXPECT_TRUE(horse->isMounted);
    EXPECT_EQ(mounted->calls, 1);
    EXPECT_EQ(cop->transform()->parent(), horse->saddle);
    // His own controller is off while he rides, so the axes steer the horse and don't walk him as
    // well.
    EXPECT_FALSE(cop->enabled);
    Press("Mount"); // already riding
    EXPECT_EQ(mounted->calls, 1);

    // Full forward canters; the rider goes along in the saddle.
    input().SetAxis("Vertical", 1);
    engine->RunFrames(120);
    input().SetAxis("Vertical", 0);
    engine->RunFrames(5);
    const Vec3 rode = horse->transform()->position();
    // Two seconds at full forward have to carry the horse more than 15 units.
    EXPECT_GT(rode.z - 5, 15.0f);
    EXPECT_NEAR(rode.x, 0.0f, 0.05f);
    // The horse hasn't turned, so the saddle's local offset of 1.6 up is also its offset in the
    // world.
    EXPECT_LT(Vec3::Distance(cop->transform()->position(), rode + Vec3(0, 1.6f, 0)), 1e-3f);

    Press("Dismount");
    EXPECT_FALSE(horse->isMounted);
    EXPECT_EQ(dismounted->calls, 1);
    EXPECT_EQ(mounted->calls, 1);
    EXPECT_EQ(cop->transform()->parent(), nullptr);
    EXPECT_TRUE(cop->enabled);
    // He is set down beside the horse and not inside it.
    EXPECT_GT(Vec3::Distance(cop->transform()->position(), horse->transform()->position()), 1.0f);
    // With nobody in the saddle, a second dismount must not raise the event again.
    Press("Dismount");
    EXPECT_EQ(dismounted->calls, 1);

    // On his feet again: he walks, and the horse stays.
    input().SetAxis("Vertical", 1);
    const Vec3 stepDown = cop->transform()->position();
    engine->RunFrames(30);
    EXPECT_GT(Vec3::Distance(cop->transform()->position(), stepDown), 1.0f);
    // The same axis now moves only the man; the horse no longer listens to it.
    EXPECT_LT(Vec3::Distance(horse->transform()->position(), rode), 0.1f);
}

TEST_F(HorseTest, RidingTurnsTheHorseWithTheHorizontalAxis)
{
    Policeman({2, 0, 5});
    engine->RunFrames(5);
    Press("Mount");
    input().SetAxis("Horizontal", 1);
    engine->RunFrames(60);
    // One second of full turn gives 90 degrees.
    EXPECT_NEAR(horse->transform()->eulerAngles().y, 90.0f, 2.0f);
    EXPECT_NEAR(horse->transform()->position().z, 5.0f, 0.05f); // turning on the spot
}

// Jump lifts a ridden horse off the ground once, running onJumped as it
// leaves; pressed again in the air it does nothing, and a horse without a
// jump speed stays on the ground.
TEST_F(HorseTest, JumpLiftsTheRiddenHorseFromTheGroundOnly)
{
    auto* jumped = GameObject::Create("Jumped")->AddComponent<BindingCounter>();
    horse->onJumped = {Binding{jumped, "Count", {}}};
    Policeman({2, 0, 5});
    engine->RunFrames(5);
    Press("Mount");
    engine->RunFrames(30);                               // settled on the ground
    const float rest = horse->transform()->position().y; // its box sits a little above its root
    // jumpSpeed hasn't been set yet, so the press must neither lift the horse nor run onJumped.
    Press("Jump");                                       // no jump speed
    engine->RunFrames(5);
    EXPECT_NEAR(horse->transform()->position().y, rest, 0.01f);
    EXPECT_EQ(jumped->calls, 0);

    horse->jumpSpeed = 5;
    Press("Jump");
    engine->RunFrames(10);
    const float rising = horse->transform()->position().y;
    // About 0.2 seconds after take-off at 5 units a second: 5 * 0.2 - 9.81 * 0.04 / 2 is roughly
    // 0.8, comfortably over 0.5.
    EXPECT_GT(rising - rest, 0.5f);
    EXPECT_EQ(jumped->calls, 1);
    Press("Jump"); // in the air
    float top = rising;
    // The top comes 5 / 9.81 = 0.51 seconds after take-off, about frame 31. These 30 frames follow
    // some 14 already spent in the air, so the highest point falls within what is watched.
    for (int i = 0; i < 30; ++i) {
        engine->Frame();
        top = std::max(top, horse->transform()->position().y);
    }
    // Height gained is speed squared over twice gravity, 25 / 19.62 = 1.27. A second jump taking
    // effect in the air would go well above it.
    EXPECT_NEAR(top - rest, 25.0f / (2 * 9.81f), 0.1f); // 5 m/s up

    EXPECT_EQ(jumped->calls, 1);
    engine->RunFrames(60);
    EXPECT_NEAR(horse->transform()->position().y, rest, 0.01f); // landed
    // A new press after landing works again, so the block in the air isn't permanent.
    Press("Jump");
    EXPECT_EQ(jumped->calls, 2);
}

// Ridden at a canter into what stands in its way, the horse stops against
// what it cannot shove and pushes aside what is lighter than itself; the
// rider's bumper at its chest (a kinematic body it carries, tagged "Player")
// touches each of them once, without shoving any.
TEST_F(HorseTest, RiddenIntoThingsItStopsAgainstTheHeavyAndPushesTheLight)
{
    GameObject* bumper = GameObject::Create("Bumper", horse->transform());
    bumper->tag = "Player";
    bumper->transform()->SetLocalPosition({0, 0.8f, 1.65f});
    bumper->AddComponent<BoxCollider>()->size = {1, 0.9f, 0.3f};
    auto* bumperBody = bumper->AddComponent<Rigidbody>();
    bumperBody->isKinematic = true;
    bumperBody->useGravity = false;

    struct Row {
        const char* what;
        Vec3 size;
        float height; // of its centre
        float mass;   // 0: static
        bool stops;
    };
    const Row rows[] = {
        {"parked car", {1.9f, 1.5f, 4.2f}, 0.75f, 1200, true},
        {"container", {2.4f, 2.6f, 6}, 1.3f, 3000, true},
        {"wall", {6, 3, 0.4f}, 1.5f, 0, true},
        {"closed barrier arm", {6, 0.3f, 0.3f}, 1.1f, 0, true},
        {"barrel", {0.7f, 1, 0.7f}, 0.5f, 10, false},
    };
    Policeman({2, 0, 5});
    engine->RunFrames(5);
    Press("Mount");
    ASSERT_TRUE(horse->isMounted);
    float x = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        x += 20; // a fresh lane for each
        horse->transform()->SetPosition({x, 0, 5});
        horse->transform()->SetRotation(Quaternion::identity());
        GameObject* thing = Box(row.what, {x, row.height, 20}, row.size, row.mass);
        auto* counter = thing->AddComponent<RamCounter>();
        const float face = 20 - row.size.z / 2;
        input().SetAxis("Vertical", 1);
        engine->RunFrames(180);
        const float thingMoved = Vec3::Distance(thing->transform()->position(), {x, row.height, 20});
        if (row.stops) {
            EXPECT_LT(thingMoved, 0.02f);
            // Its bumper stops in the face, two steps of a canter deep at most:
            // a contact is seen one step after it began, in the pose of the step before.
            const float bumperFront = horse->transform()->position().z + 1.8f;
            EXPECT_GT(bumperFront, face);
            EXPECT_LT(bumperFront, face + 2 * 9.0f * 0.02f + 0.01f);
            EXPECT_NEAR(horse->transform()->position().x, x, 0.05f);
        } else {
            EXPECT_GT(thingMoved, 1.0f);
            EXPECT_GT(horse->transform()->position().z, 20.0f);
        }
        EXPECT_EQ(counter->rams, 1);
        input().SetAxis("Vertical", 0);
        engine->RunFrames(5);
        thing->SetActive(false);
    }
}

// Against a wall at an angle the horse slides along it rather than stopping
// dead, and backing away is never held.
TEST_F(HorseTest, AHorseRiddenAtAWallSlidesAlongItAndBacksAwayFreely)
{
    Box("Wall", {3, 1.5f, 0}, {0.4f, 3, 60});
    Policeman({-2, 0, 5});
    engine->RunFrames(5);
    Press("Mount");
    horse->transform()->SetRotation(Quaternion::Euler(0, 30, 0)); // heading right of ahead, into the wall
    input().SetAxis("Vertical", 1);
    engine->RunFrames(120);
    const Vec3 along = horse->transform()->position();
    EXPECT_LT(along.x, 3 - 0.2f - 0.45f + 0.05f); // its side against the wall's face, not through it
    EXPECT_GT(along.z - 5, 6.0f);                 // still going, along the wall
    input().SetAxis("Vertical", -1);
    engine->RunFrames(60);
    EXPECT_LT(horse->transform()->position().z, along.z - 1.0f);
}

// A parked horse stands its ground: the policeman walking into its quarters,
// its flank or its chest stops against it, the horse stays where it was left
// (no glide once he stops), and he can still mount from where he stands.
TEST_F(HorseTest, AParkedHorseStandsItsGroundWhenHeWalksIntoIt)
{
    struct Row {
        const char* what;
        Vec3 from;
        float horizontal, vertical; // the stick, with +z ahead of him and +x his right
    };
    const Row rows[] = {
        {"into its quarters", {0.2f, 0, 1}, 0, 1},
        {"into its flank", {-3, 0, 5.3f}, 1, 0},
        {"at its shoulder, on a slant", {3, 0, 9}, -0.7f, -0.7f},
    };
    engine->RunFrames(30); // its box settles onto the ground
    const Vec3 parked = horse->transform()->position();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ThirdPersonController* cop = Policeman(row.from);
        engine->RunFrames(5);
        input().SetAxis("Horizontal", row.horizontal);
        input().SetAxis("Vertical", row.vertical);
        engine->RunFrames(60); // a second of walking, most of it pressed against the horse
        input().SetAxis("Horizontal", 0);
        input().SetAxis("Vertical", 0);
        engine->RunFrames(60);
        EXPECT_LT(Vec3::Distance(horse->transform()->position(), parked), 0.03f);
        EXPECT_LT(Vec3::Distance(cop->transform()->position(), parked), 2.0f); // he got there
        ASSERT_EQ(trigger->riderInside, cop);
        Press("Mount");
        EXPECT_TRUE(horse->isMounted);
        Press("Dismount");
        cop->gameObject()->SetActive(false);
        engine->RunFrames(5);
        horse->transform()->SetPosition(parked);
    }
}

TEST_F(HorseTest, MountOutsideTheZoneDoesNothing)
{
    // Eight units to the side, where the zone ends at 2.5.
    ThirdPersonController* cop = Policeman({8, 0, 5});
    engine->RunFrames(5);
    Press("Mount");
    EXPECT_FALSE(horse->isMounted);
    EXPECT_EQ(mounted->calls, 0);
    EXPECT_TRUE(cop->enabled);
    EXPECT_EQ(cop->transform()->parent(), nullptr);
}

TEST_F(HorseTest, ZoneHooksSeeEveryEntryBeforeItsOwnTrackingAndEveryExitAfterIt)
{
    // The zone reaches below the ground, which touches it too.
    std::vector<std::string> seen;
    auto note = [&](const char* what, MountTrigger& zone, Collider& c) {
        if (c.gameObject()->name != "Ground")
            seen.push_back(what + c.gameObject()->name + (zone.riderInside ? " (rider known)" : ""));
    };
    trigger->onEnter.push_back([&](MountTrigger& zone, Collider& c) { note("enter ", zone, c); });
    trigger->onExit.push_back([&](MountTrigger& zone, Collider& c) { note("exit ", zone, c); });
    ThirdPersonController* cop = Policeman({2, 0, 5});
    GameObject* crate = Box("Crate", {-2, 1, 5}, {0.5f, 0.5f, 0.5f});
    crate->AddComponent<Rigidbody>()->isKinematic = true;
    engine->RunFrames(5);
    EXPECT_EQ(seen, (std::vector<std::string>{"enter Policeman", "enter Crate (rider known)"}));

    seen.clear();
    crate->transform()->SetPosition({-10, 1, 5});
    engine->RunFrames(5);
    cop->transform()->SetPosition({10, 0, 5});
    engine->RunFrames(5);
    // The crate leaves the rider standing in the zone; his own exit leaves it empty.
    EXPECT_EQ(seen, (std::vector<std::string>{"exit Crate (rider known)", "exit Policeman"}));
    EXPECT_EQ(trigger->riderInside, nullptr);
}

TEST_F(HorseTest, MaterialChangerSetsAnEntryOfANumberedList)
{
    GameObject* coat = GameObject::Create("Coat", horse->transform());
    auto* renderer = coat->AddComponent<MeshRenderer>();
    renderer->materials = {"Plain"};
    auto* leg = GameObject::Create("Leg", coat->transform())->AddComponent<MeshRenderer>();
    leg->materials = {"Plain"};
    auto* body = coat->AddComponent<MaterialList>();
    body->materials = {"Bay", "Black", "Grey"};
    GameObject* mane = GameObject::Create("Mane", horse->transform());
    auto* maneRenderer = mane->AddComponent<MeshRenderer>();
    maneRenderer->materials = {"Skin", "Plain"};
    auto* hair = mane->AddComponent<MaterialList>();
    hair->materials = {"Blond", "Dark"};
    // The hair goes into the second material of the mane, so "Skin" in the first must stay
    // untouched.
    hair->slot = 1;
    auto* changer = horse->gameObject()->AddComponent<MaterialChanger>();
    // The position in this list is the number passed first to SetMaterial: 0 for the body, 1 for
    // the hair.
    changer->materialLists = {body, hair};

    // The second number picks an entry counted from 0, so (0, 2) is "Grey" and, below, (1, 1) is
    // "Dark".
    changer->SetMaterial(0, 2);
    changer->SetMaterial(1, 1);
    EXPECT_EQ(renderer->materials, std::vector<std::string>{"Grey"});
    EXPECT_EQ(leg->materials, std::vector<std::string>{"Grey"}); // the whole part takes the coat
    EXPECT_EQ(maneRenderer->materials, (std::vector<std::string>{"Skin", "Dark"}));

    // One past the end in each direction: the body has entries 0 to 2 and there are lists 0 and 1.
    // Both calls must change nothing and leave a message in the log.
    changer->SetMaterial(0, 3);
    changer->SetMaterial(2, 0);
    EXPECT_EQ(renderer->materials, std::vector<std::string>{"Grey"});
    EXPECT_TRUE(Logged("no entry 3"));
    EXPECT_TRUE(Logged("no material list 2"));
}

// Adds nothing to the base: these tests take horse and rider from the content prefabs, without the
// horse that HorseTest builds.
class HorsePrefabTest : public CharacterTest {};

TEST_F(HorsePrefabTest, ThePolicemanPrefabRidesTheHorsePrefab)
{
    Ground();
    // This fixture has no SetUp of its own, so the counter type is registered here.
    TypeRegistry::Get().Add<BindingCounter>("BindingCounter");
    GameObject* cop = FromContent("Policeman1", {1.6f, 0, 0});
    auto* horse = FromContent("Horse", {0, 0, 0})->GetComponent<HorseController>();
    auto* counter = GameObject::Create("Switch")->AddComponent<BindingCounter>();
    horse->onMounted = {Binding{counter, "Count", {}}};
    engine->RunFrames(10);

    input().SetButton("Mount", true);
    engine->Frame();
    input().SetButton("Mount", false);
    // Stops the test if he isn't riding, since the parent read below would then be null.
    ASSERT_TRUE(horse->isMounted);
    EXPECT_EQ(counter->calls, 1);
    // In the prefab the saddle is an object called "Seat"; the controller finds it through its
    // reference and not by a fixed name.
    EXPECT_EQ(cop->transform()->parent()->gameObject()->name, "Seat");

    input().SetAxis("Vertical", 1);
    engine->RunFrames(150);
    input().SetAxis("Vertical", 0);
    engine->RunFrames(10);
    // Two and a half seconds of full forward from z = 0.
    EXPECT_GT(horse->transform()->position().z, 20.0f);

    input().SetButton("Dismount", true);
    engine->Frame();
    EXPECT_FALSE(horse->isMounted);
    EXPECT_EQ(cop->transform()->parent(), nullptr);
    // He gets down to the side, level with the horse along its direction of travel.
    EXPECT_NEAR(cop->transform()->position().z, horse->transform()->position().z, 0.1f);
}

} // namespace
} // namespace patrol::test
