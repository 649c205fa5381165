// The bear and the gorilla, the pole barrier, the construction machines and
// the fire.
#include "combat/animation_loader.h"
#include "combat/animation_set.h"
#include "combat/bear_animator.h"
#include "combat/crane_animations.h"
#include "combat/my_particle_system.h"
#include "combat_fixture.h"
#include "gameplay/dialog_script.h"
#include "gameplay/timer.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/time.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/scene/content.h"
#include "platform/scene/prefab.h"
#include "platform/ui/text.h"
#include "services/mob_ads_network.h"

#include <algorithm>
#include <cmath>

namespace patrol::test {
namespace {

// These tests build small scenes in code, trigger the components by direct calls or real physics,
// and step the engine to check animator flags, counters and delayed level results. Creature and
// fire scenes hang on one shared game manager, gpm, which must exist before the helpers that wire
// it into bears, fires and screens. Hit counts, the active level and the objective flags are
// static, so SetUp() resets them and tests overwrite them to jump to a given stage. MachinesTest
// and FireTest build on the same reset and the same Run() timing.
class SetPiecesTest : public CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        GameConstants::hitCount = 0;
        GameConstants::hitonetime = false;
        GameConstants::firstObjectiveCleared = false;
        // Level 2 is the one the bear's death completes. Tests about other levels overwrite this
        // before they build their scene.
        GameConstants::activeLevel = 2;
        player->transform()->SetLocalPosition({-20, 0, -20}); // out of the way of the creatures
    }

    void Run(float seconds) { engine->RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }

    // Hands over a collision without the physics, as a first contact by default or as a continuing
    // one when `enter` is false. The bear starts fighting on the first kind and takes its blows on
    // the second, so the flag decides which behaviour is tested.
    static void Touch(Behaviour& b, GameObject& other, bool enter = true)
    {
        Collision c;
        c.gameObject = &other;
        c.transform = other.transform();
        if (enter)
            b.OnCollisionEnter(c);
        else
            b.OnCollisionStay(c);
    }

    // The gorilla (tagged "Player", the body the bear fights) under its control object.
    AnimationLoader* Gorilla(Vec3 at)
    {
        // The script sits on the parent and the animated body on the child, so loader->gorilla
        // must be set by hand. Calling Manager() here also fills gpm, which is why this helper
        // comes before Bear() and ManagerScreens().
        GameObject* controls = GameObject::Create("GorillaControls");
        GameObject* g = GameObject::Create("Gorilla", controls->transform());
        g->tag = "Player";
        g->transform()->SetLocalPosition(at);
        auto* clips = g->AddComponent<Animation>();
        clips->clips = {"Idle", "Run", "Attack Boxing"};
        clips->clip = "Idle";
        auto* loader = controls->AddComponent<AnimationLoader>();
        loader->gorilla = g;
        loader->gpm = Manager();
        return loader;
    }

    BearAnimator* Bear(AnimationLoader& gorilla, float maxRange)
    {
        GameObject* g = GameObject::Create("Bear");
        g->AddComponent<Animator>()->parameters = {"isRun", "isAttack", "isDead"};
        g->AddComponent<NavMeshAgent>();
        auto* body = g->AddComponent<Rigidbody>();
        body->useGravity = false;
        // A test that checks kinematic state should keep this starting value in mind: leaving a
        // fight sets it to false, while a dead bear keeps it true.
        body->isKinematic = true; // stays put: no mesh to walk on here
        auto* bear = g->AddComponent<BearAnimator>();
        bear->targetWolf = gorilla.gorilla;
        bear->maxRange = maxRange;
        // Takes the manager that Gorilla() has already set up; called first, this would hand the
        // bear a null one.
        bear->gpm = gpm;
        return bear;
    }

    // Gives the existing manager the panels, timer, listener and dialog it uses when a level ends,
    // and returns the dialog's text so that a test can read the message. Panels start hidden, so
    // finding one active later means the manager opened it.
    Text* ManagerScreens()
    {
        gpm->mainCanvas = GameObject::Create("MainControls");
        gpm->levelCompletePanel = GameObject::Create("LevelCompletePanel");
        gpm->levelCompletePanel->SetActive(false);
        GameObject::Create("Services")->AddComponent<MobAdsNetwork>();
        gpm->rateUsPanel = GameObject::Create("RateUsPanel");
        gpm->rateUsPanel->SetActive(false);
        gpm->listener = GameObject::Create("Listener")->AddComponent<AudioListener>();
        gpm->time = GameObject::Create("Timer")->AddComponent<Timer>();
        // The timer component is disabled so that no countdown runs during the seconds the tests
        // step through.
        gpm->time->enabled = false;
        gpm->currencyText = GameObject::Create("RewardText")->AddComponent<Text>();
        GameObject* dialog = GameObject::Create("ObjectiveDialog");
        auto* text = GameObject::Create("DialogText", dialog->transform())->AddComponent<Text>();
        auto* script = dialog->AddComponent<DialogScript>();
        script->dialogText = text;
        script->gpm = gpm;
        // Hidden only after the script has its text and manager, so it is fully wired whenever it
        // is next switched on.
        dialog->SetActive(false);
        gpm->dialogScript = script;
        return text;
    }
};

TEST_F(SetPiecesTest, GorillaButtonsPlayItsClipsAndPunchHoldsUntilLetGo)
{
    AnimationLoader* gorilla = Gorilla({0, 0, 0});
    auto* clips = gorilla->gorilla->GetComponent<Animation>();
    engine->Frame();
    gorilla->run();
    EXPECT_TRUE(clips->IsPlaying("Run"));
    EXPECT_FLOAT_EQ(clips->speed("Run"), 1.3f);
    gorilla->attacking();
    EXPECT_TRUE(gorilla->isAttacking);
    EXPECT_TRUE(clips->IsPlaying("Attack Boxing"));
    // Changing the clip must not end the attack: isAttacking is a separate flag that only
    // notAttacking() clears here, and it is what decides whether a contact with the bear counts as
    // a blow.
    gorilla->idle();
    EXPECT_TRUE(clips->IsPlaying("Idle"));
    EXPECT_TRUE(gorilla->isAttacking); // whatever plays, until let go
    gorilla->notAttacking();
    EXPECT_FALSE(gorilla->isAttacking);
}

TEST_F(SetPiecesTest, BearChasesFromTheFrameAfterItsTargetComesInRange)
{
    // The bear stands at the origin, so the gorilla's z is the distance between them: 10.1 is just
    // outside the range of 10, and 9.9 just inside.
    AnimationLoader* gorilla = Gorilla({0, 0, 10.1f});
    Ref<GameObject> target = gorilla->gorilla;
    BearAnimator* bear = Bear(*gorilla, 10);
    auto* animator = bear->GetComponent<Animator>();
    engine->RunFrames(30); // 0.1 beyond its range: never
    EXPECT_FALSE(bear->wolfDetected);
    EXPECT_NEAR(bear->distance, 10.1f, 1e-3f);
    target->transform()->SetPosition({0, 0, 9.9f});
    // Detection and running take two frames. The first sets wolfDetected only; the second acts on
    // it, sets isRun and marks the start as done with onetime.
    engine->Frame();
    EXPECT_TRUE(bear->wolfDetected);
    EXPECT_FALSE(animator->GetBool("isRun"));
    EXPECT_FALSE(bear->onetime);
    engine->Frame();
    EXPECT_TRUE(animator->GetBool("isRun"));
    EXPECT_TRUE(bear->onetime);
}

TEST_F(SetPiecesTest, BearFightsWhatTouchesItAndRunsOnWhenItLeaves)
{
    AnimationLoader* gorilla = Gorilla({0, 0, 1});
    BearAnimator* bear = Bear(*gorilla, 10);
    // One frame to detect and one to start running, so isRun is already true when the touch
    // arrives and its turning false means something.
    engine->RunFrames(2);
    auto* animator = bear->GetComponent<Animator>();
    Touch(*bear, *gorilla->gorilla);
    EXPECT_TRUE(bear->GetComponent<NavMeshAgent>()->isStopped);
    EXPECT_TRUE(animator->GetBool("isAttack"));
    EXPECT_FALSE(animator->GetBool("isRun"));
    EXPECT_TRUE(bear->GetComponent<Rigidbody>()->isKinematic);
    // Touch() covers only the entering and staying contacts, so the leaving one is built here with
    // just the object filled in.
    Collision c;
    c.gameObject = gorilla->gorilla.get();
    bear->OnCollisionExit(c);
    EXPECT_FALSE(bear->GetComponent<NavMeshAgent>()->isStopped);
    EXPECT_TRUE(animator->GetBool("isRun"));
    EXPECT_FALSE(animator->GetBool("isAttack"));
    EXPECT_FALSE(bear->GetComponent<Rigidbody>()->isKinematic);
}

TEST_F(SetPiecesTest, BearDiesAtTheSixthHitAndCompletesLevelTwoOnce)
{
    AnimationLoader* gorilla = Gorilla({0, 0, 1});
    BearAnimator* bear = Bear(*gorilla, 10);
    ManagerScreens();
    // The stale flag is set before the bear's first frame, which must clear it. If it stayed true,
    // the bear's own blow would be taken as already counted and the count would stay at 0.
    GameConstants::hitonetime = true; // an earlier encounter of this run
    engine->Frame();
    EXPECT_FALSE(GameConstants::hitonetime) << "each encounter counts the bear's own blow";
    Touch(*bear, *gorilla->gorilla, false);
    EXPECT_EQ(GameConstants::hitCount, 0) << "no punch, no blow";
    gorilla->attacking();
    Touch(*bear, *gorilla->gorilla, false);
    // The gorilla is still attacking, so this second contact would raise the count to 2 if blows
    // were counted per contact rather than once per encounter.
    Touch(*bear, *gorilla->gorilla, false);
    EXPECT_EQ(GameConstants::hitCount, 1) << "the bear's own blow counts once";
    // Stands in for hits made elsewhere in the level. The bear's own blow is already spent, so the
    // contact leaves 5 as it is, one short of death; at 6 the next contact kills the bear and
    // resets the counter.
    GameConstants::hitCount = 5; // the rest of the level's hits
    Touch(*bear, *gorilla->gorilla, false);
    EXPECT_EQ(GameConstants::hitCount, 5);
    GameConstants::hitCount = 6;
    Touch(*bear, *gorilla->gorilla, false);
    EXPECT_TRUE(bear->bearDead);
    EXPECT_TRUE(bear->GetComponent<Animator>()->GetBool("isDead"));
    EXPECT_EQ(GameConstants::hitCount, 0);
    GameConstants::hitCount = 6; // the counter comes round again: no second report
    Touch(*bear, *gorilla->gorilla, false);
    Collision c;
    c.gameObject = gorilla->gorilla.get();
    // The same call frees the body of a living bear, as the fight test shows. After death it has
    // to stay kinematic.
    bear->OnCollisionExit(c); // dead: stays down
    EXPECT_TRUE(bear->GetComponent<Rigidbody>()->isKinematic);
    // No frame has run since the death, so the two steps end at 2.9 s and 3.1 s, on either side of
    // the 3 s delay before the level is completed.
    Run(2.9f);
    EXPECT_FALSE(gpm->levelCompletePanel->activeSelf());
    Run(0.2f);
    EXPECT_TRUE(gpm->levelCompletePanel->activeSelf());
    EXPECT_TRUE(GameConstants::isLevelComplete);
    // Completing the level stops game time, which is why a test with several passes sets the scale
    // back to 1.
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(SetPiecesTest, BearInLevelEightClearsTheFirstObjectiveOrCompletes)
{
    for (bool cleared : {false, true}) {
        SCOPED_TRACE(cleared ? "first objective cleared" : "first stage");
        GameConstants::activeLevel = 8;
        GameConstants::firstObjectiveCleared = cleared;
        GameConstants::isLevelComplete = false;
        Time::SetTimeScale(1);
        // Dropping the manager of the previous pass lets Gorilla() provide one for this pass, and
        // Bear() and ManagerScreens() then pick up the same one.
        gpm = nullptr;
        AnimationLoader* gorilla = Gorilla({0, 0, 1});
        BearAnimator* bear = Bear(*gorilla, 10);
        Ref<GameObject> body(bear->gameObject());
        ManagerScreens();
        engine->Frame();
        gorilla->attacking();
        // With five hits on the counter, the bear's own blow, not yet spent, makes six. One
        // contact therefore both counts the blow and kills the bear.
        GameConstants::hitCount = 5;
        Touch(*bear, *gorilla->gorilla, false);
        EXPECT_TRUE(bear->bearDead);
        EXPECT_TRUE(GameConstants::firstObjectiveCleared);
        Run(3.1f);
        // The two outcomes exclude each other. In the first stage the bear is switched off after
        // the delay and the level goes on; with the objective already cleared it stays active and
        // the level completes.
        EXPECT_EQ(body->activeSelf(), cleared);
        EXPECT_EQ(GameConstants::isLevelComplete, cleared);
    }
}

TEST_F(SetPiecesTest, PoleSwingsOnItsCycleAndLiftsForThePoliceman)
{
    GameObject* pole = GameObject::Create("Pole");
    pole->tag = "pole";
    auto* animator = pole->AddComponent<Animator>();
    animator->parameters = {"goUp", "goBack"};
    auto* set = pole->AddComponent<AnimationSet>();
    set->animator = animator;
    // This one frame puts each check in the loop just past a switch instead of right on it: frames
    // 1, 241, 481 and 721, with a switch every 4 s.
    engine->Frame();
    const bool expected[] = {false, true, false, true};
    for (int cycle = 0; cycle < 4; ++cycle) {
        SCOPED_TRACE(cycle);
        EXPECT_EQ(animator->GetBool("goBack"), expected[cycle]);
        Run(4);
    }
    GameObject* traffic = GameObject::Create("Van");
    auto* box = traffic->AddComponent<BoxCollider>();
    // The trigger logs the name of whatever enters, but the van has no "Player" tag and must not
    // lift the pole.
    set->OnTriggerEnter(*box);
    EXPECT_FALSE(animator->GetBool("goUp"));
    EXPECT_TRUE(Logged("Van"));
    set->OnTriggerEnter(*player->GetComponent<CapsuleCollider>());
    EXPECT_TRUE(animator->GetBool("goUp"));
}

// The game's barrier: its arm lies across the road, solid, until its cycle
// swings it up for 4 s and down again; once the policeman reaches it, it
// lifts and stays up through every later swing.
TEST_F(SetPiecesTest, TheBarrierArmIsSolidWhileClosedAndLiftsOnItsCycleAndForThePoliceman)
{
    // The game's content, for the prefab and, as it plays, its animator table.
    struct GameContent {
        GameContent() { Content::SetRoot(std::string(PATROL_SOURCE_DIR) + "/content"); }
        // Restoring the root in the destructor also covers the early exits of the ASSERT checks
        // below, which a plain call at the end of the test would miss.
        ~GameContent() { Content::SetRoot("content"); }
    } content;
    std::string error;
    const Vec3 at{0, 0, 15};
    const Quaternion facing;
    GameObject* barrier = InstantiatePrefab("PoleBarrier", &at, &facing, nullptr, error);
    ASSERT_NE(barrier, nullptr) << error;
    auto* animator = barrier->GetComponent<Animator>();
    Transform* arm = barrier->transform()->Find("Look/Arm");
    ASSERT_NE(arm, nullptr);
    // Straight down onto the right-hand lane, where the closed arm lies.
    const auto blocked = [] {
        RaycastHit hit;
        // The ray starts 5 m up and is 6 m long, so it reaches just below ground level. The arm
        // has to be the first thing struck; hitting nothing, or something else, counts as open.
        return Physics::Raycast({2.5f, 5, 15.27f}, {0, -1, 0}, hit, 6) &&
               hit.collider->gameObject()->name == "Arm";
    };

    struct Moment {
        float at; // s since the barrier came
        const char* state;
        bool closed;
    };
    // The arm changes over at 4, 8, 12 and 16 s. The samples lie either shortly before a change or
    // about 2 s after one, which leaves the swing time to finish before the angle is compared.
    const Moment cycle[] = {
        {0.5f, "Closed", true}, {3.9f, "Closed", true}, {6, "Open", false},
        {7.9f, "Open", false},  {10, "Closed", true},   {14, "Open", false},
    };
    float now = 0;
    for (const Moment& m : cycle) {
        SCOPED_TRACE(m.at);
        // Steps only the difference from the previous sample, for example 6 - 3.9 = 2.1 s or 126
        // frames, so the times in the table stay counted from the barrier's arrival.
        Run(m.at - now);
        now = m.at;
        EXPECT_EQ(animator->clipState(), m.state);
        EXPECT_EQ(blocked(), m.closed);
        EXPECT_NEAR(arm->localEulerAngles().z, m.closed ? 0.0f : 85.0f, 1.0f);
    }

    // Closed again; the policeman arrives: it lifts, and the cycle's next
    // "down" (at 16 s) leaves it up.
    Run(18 - now);
    ASSERT_TRUE(blocked());
    GameObject* cop = GameObject::Create("Cop");
    cop->tag = "Player";
    // With a depth of 0.3 the box spans z from 14.35 to 14.65. It stays clear of the test ray at
    // 15.27, which therefore keeps reporting on the arm alone.
    cop->transform()->SetPosition({2.5f, 0.8f, 14.5f}); // in the trigger, short of the arm
    cop->AddComponent<BoxCollider>()->size = {1, 0.9f, 0.3f};
    // A kinematic body takes part in trigger detection but does not fall or get pushed, so the
    // policeman stays where he was placed.
    cop->AddComponent<Rigidbody>()->isKinematic = true;
    Run(2);
    EXPECT_TRUE(animator->GetBool("goUp"));
    EXPECT_FALSE(blocked());
    // The clock now stands at 26 s, in the cycle's down half from 24 to 28 s. goBack is false
    // there, which alone would mean a closed arm, so the Open state shows that goUp overrides the
    // cycle.
    Run(6);
    EXPECT_FALSE(animator->GetBool("goBack"));
    EXPECT_EQ(animator->clipState(), "Open");
    EXPECT_FALSE(blocked());
}

// Supplies one object with a part for each machine. The parts are separate roots, so turning a
// body does not carry its hand or tool along and each angle can be checked by itself.
class MachinesTest : public SetPiecesTest {
protected:
    GameObject* Part(const char* name) { return GameObject::Create(name); }

    CraneAnimations* Machines()
    {
        auto* c = GameObject::Create("Machines")->AddComponent<CraneAnimations>();
        c->cutterMainBody = Part("cutterMainBody");
        c->cutterHand = Part("cutterHand");
        c->cutterTool = Part("cutterTool");
        c->hammerMainBody = Part("hammerMainBody");
        c->hammerHand = Part("hammerHand");
        c->hammerTool = Part("hammerTool");
        c->excavatorMainBody = Part("excavatorMainBody");
        c->excavatorHand = Part("excavatorHand");
        c->excavatorTool = Part("excavatorTool");
        c->excavatorScoop = Part("excavatorScoop");
        c->truckBasket = Part("truckBasket");
        c->drill = Part("drill");
        // playDrill() drives this parameter, so the drill is the one part that needs an animator.
        c->drill->AddComponent<Animator>()->parameters = {"isTrue"};
        return c;
    }
};

TEST_F(MachinesTest, EachPartIsHeldInsideItsLimits)
{
    // One row per moving part. The two member pointers let a single loop reach different parts and
    // controls: bodyRotation appears for all four machines, and the active character decides which
    // part it turns.
    struct Row {
        int character;
        Ref<GameObject> CraneAnimations::*part;
        void (CraneAnimations::*input)(float);
        int axis; // 0 x, 1 y, 2 z
        float lo, hi;
        float restY; // the basket keeps -90 about y
    };
    const Row rows[] = {
        {1, &CraneAnimations::cutterMainBody, &CraneAnimations::bodyRotation, 2, 2, 100, 0},
        {1, &CraneAnimations::cutterHand, &CraneAnimations::handRotation, 0, 50, 120, 0},
        {1, &CraneAnimations::cutterTool, &CraneAnimations::toolRotation, 0, 60, 160, 0},
        {2, &CraneAnimations::hammerMainBody, &CraneAnimations::bodyRotation, 2, 2, 100, 0},
        {2, &CraneAnimations::hammerHand, &CraneAnimations::handRotation, 1, 5, 45, 0},
        {2, &CraneAnimations::hammerTool, &CraneAnimations::toolRotation, 1, 2, 45, 0},
        {3, &CraneAnimations::excavatorMainBody, &CraneAnimations::bodyRotation, 2, 2, 130, 0},
        {3, &CraneAnimations::excavatorHand, &CraneAnimations::handRotation, 0, 2, 65, 0},
        {3, &CraneAnimations::excavatorTool, &CraneAnimations::toolRotation, 0, 2, 60, 0},
        {3, &CraneAnimations::excavatorScoop, &CraneAnimations::scoopRotation, 0, 2, 90, 0},
        {4, &CraneAnimations::truckBasket, &CraneAnimations::bodyRotation, 2, 50, 100, 270},
    };
    // Builds the expected pose: the given angle on the row's axis, the resting angle about y and
    // zero elsewhere. Poses are compared as rotations because an x angle over 90 can read back in
    // another form, 120 for instance as 60 with y and z at 180.
    auto held = [](const Row& r, float angle) {
        Vec3 e{0, r.restY, 0};
        (r.axis == 0 ? e.x : r.axis == 1 ? e.y : e.z) = angle;
        return Quaternion::Euler(e);
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "machine " << r.character << ", axis " << r.axis << ", limits "
                                        << r.lo << " to " << r.hi);
        CraneAnimations* machines = Machines();
        GameConstants::activeCharacter = r.character;
        Transform& part = *(machines->*r.part)->transform();
        // The smallest lower limit in the table is 2, so an angle of 1 is too low for any row, and
        // the frame has to lift it.
        part.SetLocalEulerAngles({1, 1, 1}); // below every limit, and stray angles
        engine->Frame();
        EXPECT_LT(Quaternion::Angle(part.localRotation(), held(r, r.lo)), 0.1f)
            << "raised to the lower limit, the other angles cleared";
        // At 5 degrees a frame, as the 300 degrees in 60 frames below imply, 1 becomes -4 and
        // reads as 356, above the upper limit. The turn must come before the limit check: the
        // basket would otherwise be lifted to 50, turn to 45 and end at its lower limit.
        part.SetLocalRotation(held(r, 1));
        (machines->*r.input)(-1);
        engine->Frame(); // turned below 0, which reads near 360: pinned to the top
        EXPECT_LT(Quaternion::Angle(part.localRotation(), held(r, r.hi)), 0.1f);
        (machines->*r.input)(0);
        if (r.axis != 0) { // about y and z the whole range reads back as it is
            part.SetLocalRotation(held(r, r.lo));
            (machines->*r.input)(1);
            // The limit has to hold on each frame, not only at the end. The hammer's hand climbs
            // from 5 to 45 in eight frames and must then stay there for the other 52 without
            // wrapping round.
            engine->RunFrames(60); // 300 degrees: far past the top
            EXPECT_LT(Quaternion::Angle(part.localRotation(), held(r, r.hi)), 0.1f);
            (machines->*r.input)(0);
        }
        // Switches this set off so that it no longer runs beside the one built for the next row.
        machines->gameObject()->SetActive(false);
    }
}

TEST_F(MachinesTest, OnlyTheChosenMachineMovesAndTheDrillRunsOnItsControl)
{
    CraneAnimations* machines = Machines();
    GameConstants::activeCharacter = 2;
    // The y angle of 20 lies inside the hand's limits of 5 to 45 and must be kept, while the stray
    // x and z angles are cleared.
    machines->hammerHand->transform()->SetLocalEulerAngles({30, 20, 30});
    // For the cutter's hand this pose breaks the rules, since its x should be at least 50. Staying
    // unchanged shows that an unchosen machine is not corrected.
    machines->cutterHand->transform()->SetLocalEulerAngles({0, 20, 0});
    engine->Frame();
    const Vec3 hand = machines->hammerHand->transform()->localEulerAngles();
    EXPECT_NEAR(hand.x, 0, 0.05f);
    EXPECT_NEAR(hand.y, 20, 0.05f);
    EXPECT_NEAR(hand.z, 0, 0.05f);
    EXPECT_NEAR(machines->cutterHand->transform()->localEulerAngles().y, 20, 0.05f);
    // No machine answers to 5, so the same stray pose that was corrected above must now survive a
    // frame.
    GameConstants::activeCharacter = 5;
    machines->hammerHand->transform()->SetLocalEulerAngles({30, 20, 30});
    engine->Frame();
    EXPECT_NEAR(machines->hammerHand->transform()->localEulerAngles().x, 30, 0.05f);
    machines->playDrill(true);
    EXPECT_TRUE(machines->drill->GetComponent<Animator>()->GetBool("isTrue"));
    machines->playDrill(false);
    EXPECT_FALSE(machines->drill->GetComponent<Animator>()->GetBool("isTrue"));
    // The chosen character is static and SetUp() does not reset it, so it is put back by hand for
    // the tests that follow.
    GameConstants::activeCharacter = 1;
}

class FireTest : public SetPiecesTest {
protected:
    MyParticleSystem* Fire(const char* name = "Fire")
    {
        // Only the first call builds the manager and its screens. Later calls in the same test
        // reuse them, so two fires report to one manager and one dialog.
        if (gpm == nullptr) {
            Manager();
            dialogText = ManagerScreens();
            // The level's briefing has come and gone: the dialog has started.
            gpm->dialogScript->gameObject()->SetActive(true);
            // The dialog is shown for one frame so that its starting code runs now, not at the
            // moment a test checks the message, and is then hidden again.
            engine->Frame();
            gpm->dialogScript->gameObject()->SetActive(false);
        }
        GameObject* g = GameObject::Create(name);
        auto* fire = g->AddComponent<MyParticleSystem>();
        fire->fireHigh = GameObject::Create("High", g->transform());
        fire->fireMedium = GameObject::Create("Medium", g->transform());
        fire->fireMedium->SetActive(false);
        fire->fireLow = GameObject::Create("Low", g->transform());
        fire->fireLow->SetActive(false);
        fire->gpm = gpm;
        return fire;
    }

    // Delivers the drops directly and within one frame, so a test can stop at an exact number of
    // hits. The jet object is made once and found by name afterwards.
    void Spray(MyParticleSystem& fire, int drops)
    {
        GameObject* jet = GameObject::Find("Jet");
        if (jet == nullptr) jet = GameObject::Create("Jet");
        for (int i = 0; i < drops; ++i) fire.OnParticleCollision(*jet);
    }

    // Packs the three flames into one number: 100 high, 10 medium, 1 low and 0 when out. Two
    // flames burning together would show up as a sum such as 110.
    static int Size(MyParticleSystem& f)
    {
        return f.fireHigh->activeSelf() * 100 + f.fireMedium->activeSelf() * 10 + f.fireLow->activeSelf();
    }

    // Null until the first Fire() call has built the screens.
    Text* dialogText = nullptr;
};

TEST_F(FireTest, FlamesStepDownAtTheTwentySixthFiftyFirstAndHundredFirstHit)
{
    MyParticleSystem* fire = Fire();
    engine->Frame();
    struct Step {
        int drops; // total so far
        int size;  // high, medium, low as digits
    };
    int sprayed = 0;
    // The totals come in pairs around each threshold: 25 and 26, 50 and 51, 100 and 101. Only the
    // difference is sprayed, so going from 25 to 26 is a single drop. The last step, 140, checks
    // that further water changes nothing.
    for (Step s :
         {Step{25, 100}, Step{26, 10}, Step{50, 10}, Step{51, 1}, Step{100, 1}, Step{101, 0}, Step{140, 0}}) {
        SCOPED_TRACE(s.drops);
        Spray(*fire, s.drops - sprayed);
        sprayed = s.drops;
        EXPECT_EQ(Size(*fire), s.size);
    }
    // The value ends at 100 although 140 drops were delivered, so drops on a dead fire no longer
    // raise it.
    EXPECT_FLOAT_EQ(fire->val, 99 + 1);
}

TEST_F(FireTest, LevelOneCompletesSixAndAHalfSecondsAfterTheFireGoesOut)
{
    GameConstants::activeLevel = 1;
    MyParticleSystem* fire = Fire();
    engine->Frame();
    Spray(*fire, 101);
    Run(2.5f);
    EXPECT_FALSE(gpm->mainCanvas->activeSelf());
    // This ends at 150 + 234 = 384 frames, 6.4 s after the last flame, and the next step at 6.6 s.
    // The controls, hidden by 2.5 s, must be back together with the completion panel.
    Run(3.9f);
    EXPECT_FALSE(gpm->levelCompletePanel->activeSelf());
    Run(0.2f);
    EXPECT_TRUE(gpm->levelCompletePanel->activeSelf());
    EXPECT_TRUE(gpm->mainCanvas->activeSelf());
}

TEST_F(FireTest, LevelFiveSendsThePolicemanToTheCityShopThenCompletes)
{
    GameConstants::activeLevel = 5;
    MyParticleSystem* first = Fire("Fire");
    // Both fires count their drops in the one static hitCount, so the counter has to be zero again
    // before the second can burn down through its own stages.
    MyParticleSystem* shop = Fire("CityShop");
    engine->Frame();
    Spray(*first, 101);
    Run(6.4f);
    EXPECT_FALSE(gpm->dialogScript->gameObject()->activeSelf());
    Run(0.2f);
    EXPECT_TRUE(GameConstants::firstObjectiveCleared);
    EXPECT_TRUE(gpm->dialogScript->gameObject()->activeSelf());
    EXPECT_EQ(dialogText->text, "Now extinguish the city shop");
    EXPECT_TRUE(gpm->mainCanvas->activeSelf());
    EXPECT_EQ(GameConstants::hitCount, 0);
    EXPECT_FALSE(gpm->levelCompletePanel->activeSelf());

    // Forty drops would be enough to pass the first threshold of 26. They must not reach the
    // shared counter, or the shop fire would start partly extinguished.
    Spray(*first, 40); // water on the ashes: the first fire stays out
    EXPECT_EQ(Size(*first), 0);
    EXPECT_EQ(GameConstants::hitCount, 0);
    Spray(*shop, 101);
    EXPECT_EQ(Size(*shop), 0);
    Run(6.4f);
    EXPECT_FALSE(gpm->levelCompletePanel->activeSelf());
    Run(0.2f);
    EXPECT_TRUE(gpm->levelCompletePanel->activeSelf());
}

TEST_F(FireTest, LevelSevenGoesOnAndOtherLevelsDoNothing)
{
    for (int level : {7, 3}) {
        SCOPED_TRACE(level);
        GameConstants::activeLevel = level;
        // Level 3 leaves 101 on the counter while level 7 clears it, so it is zeroed here to give
        // each pass a fire at full size.
        GameConstants::hitCount = 0;
        MyParticleSystem* fire = Fire();
        engine->Frame();
        Spray(*fire, 101);
        // Seven seconds is past the 6.5 s at which levels 1 and 5 react, so a late panel or dialog
        // would be visible by now.
        Run(7);
        EXPECT_FALSE(gpm->levelCompletePanel->activeSelf());
        EXPECT_TRUE(gpm->mainCanvas->activeSelf());
        EXPECT_EQ(GameConstants::hitCount, level == 7 ? 0 : 101);
        EXPECT_FALSE(gpm->dialogScript->gameObject()->activeSelf());
    }
}

} // namespace
} // namespace patrol::test
