// The game clock, delayed calls and routines.
#include "platform/core/pending_operation.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "support/engine_fixture.h"

#include <string>
#include <vector>

namespace patrol::test {
namespace {

// Counts frames of 1/60 s and checks what the game clock, delayed calls and routines have done by
// then. Ticker is the common subject: calls raise its counter and routines add to its trace, so a
// test sees both whether something ran and in what order. SetUp registers the type and creates one
// Ticker for each test. DeltaProbe records which delta time the fixed and the per-frame hooks see.
// Changing the time scale separates waits on game time from waits on real time.
class Ticker : public Behaviour {
public:
    int ticks = 0;
    std::vector<std::string> trace;
    // Not owned. It must be set before Await starts, since the routine dereferences it on the way
    // to its first wait, and the operation must outlive that wait.
    PendingOperation* awaited = nullptr;

    void tick() { ++ticks; }
    Routine Steps()
    {
        trace.push_back("begin");
        co_await WaitSeconds(1);
        trace.push_back("after 1s");
        co_await NextFrame();
        trace.push_back("next frame");
    }
    Routine Realtime()
    {
        co_await WaitRealtime(1);
        trace.push_back("real 1s");
    }
    Routine Fixed()
    {
        co_await WaitForFixedUpdate();
        trace.push_back("fixed");
    }
    Routine Await()
    {
        co_await *awaited;
        trace.push_back("done");
    }
    static void Describe(TypeBuilder<Ticker>& t)
    {
        t.Field<&Ticker::ticks>("ticks").Op<&Ticker::tick>("tick");
    }
};

class DeltaProbe : public Behaviour {
public:
    // Starts at -1 because 0 is a real reading when time stands still.
    float fixedDelta = -1;
    float updateDelta = -1;
    int fixedSteps = 0;
    void FixedUpdate() override
    {
        // The same call gives the fixed step here and the frame's delta in Update.
        fixedDelta = Time::deltaTime();
        ++fixedSteps;
    }
    void Update() override { updateDelta = Time::deltaTime(); }
};

class SchedulerTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        TypeRegistry::Get().Add<Ticker>("Ticker");
        ticker = GameObject::Create("T")->AddComponent<Ticker>();
    }
    Ticker* ticker = nullptr;
};

TEST_F(SchedulerTest, ClockReadsExactTimesFromFrameCounts)
{
    engine->RunFrames(10800);
    // Compared exactly: 10800 / 60 is 180, whereas adding up 1/60 that many times would gather
    // rounding errors.
    EXPECT_EQ(Time::timeAsDouble(), 180.0);
    EXPECT_EQ(Time::time(), 180.0f);
    EXPECT_EQ(Time::frameCount(), 10800);
}

TEST_F(SchedulerTest, TimeScaleChangeIsSeenAtOnce)
{
    engine->Frame();
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60);
    Time::SetTimeScale(0.5f);
    // No frame runs between the change and the reading.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f / 60);
    Time::SetTimeScale(0);
    EXPECT_EQ(Time::deltaTime(), 0);
}

TEST_F(SchedulerTest, FixedStepsSeeTheFixedDeltaAndStopAtTimeScaleZero)
{
    auto* probe = GameObject::Create("P")->AddComponent<DeltaProbe>();
    engine->RunFrames(60); // one second: 50 steps of 0.02 s
    EXPECT_EQ(probe->fixedSteps, 50);
    EXPECT_FLOAT_EQ(probe->fixedDelta, 0.02f);
    EXPECT_FLOAT_EQ(probe->updateDelta, 1.0f / 60);
    Time::SetTimeScale(0);
    // Update still runs at scale zero, with a delta of 0, but no fixed step does.
    engine->RunFrames(60);
    EXPECT_EQ(probe->fixedSteps, 50);
    EXPECT_EQ(probe->updateDelta, 0);
}

TEST_F(SchedulerTest, DelayedCallsRunWhenDueAndAllPendingCallsRun)
{
    ticker->Invoke(&Ticker::tick, 0.5f);
    // A second call to the same method, this time by name. It neither replaces nor merges with the
    // first, so both run and the count reaches 2.
    ticker->Invoke("tick", 0.5f);
    EXPECT_TRUE(ticker->IsInvoking("tick"));
    engine->RunFrames(29);
    EXPECT_EQ(ticker->ticks, 0);
    engine->Frame(); // t = 0.5 exactly
    EXPECT_EQ(ticker->ticks, 2);
    EXPECT_FALSE(ticker->IsInvoking());
}

TEST_F(SchedulerTest, TimeScaleZeroFreezesScaledWaitsButNotRealtime)
{
    ticker->Invoke(&Ticker::tick, 0.1f);
    ticker->StartCoroutine(ticker->Steps());
    ticker->StartCoroutine(ticker->Realtime());
    // Set after the routines have started, so "begin" is already in the trace.
    Time::SetTimeScale(0);
    engine->RunFrames(120);
    EXPECT_EQ(ticker->ticks, 0);
    // 120 frames are 2 s of real time, enough for the 1 s realtime wait, while the game clock has
    // not moved.
    EXPECT_EQ(ticker->trace, (std::vector<std::string>{"begin", "real 1s"}));
    Time::SetTimeScale(1);
    // The frozen time is not made up: the wait needs its full second of game time, which is these
    // 60 frames. The NextFrame wait then takes one frame more.
    engine->RunFrames(60);
    EXPECT_EQ(ticker->ticks, 1);
    EXPECT_EQ(ticker->trace, (std::vector<std::string>{"begin", "real 1s", "after 1s"}));
    engine->Frame();
    EXPECT_EQ(ticker->trace.back(), "next frame");
}

TEST_F(SchedulerTest, RoutineRunsSynchronouslyToItsFirstWait)
{
    ticker->StartCoroutine(ticker->Steps());
    EXPECT_EQ(ticker->trace, (std::vector<std::string>{"begin"}));
    EXPECT_EQ(engine->scheduler().routineCount(), 1u);
}

TEST_F(SchedulerTest, RoutinesAndCallsEndWithTheirObject)
{
    ticker->Invoke(&Ticker::tick, 0.1f);
    ticker->StartCoroutine(ticker->Steps());
    Destroy(ticker->gameObject());
    EXPECT_EQ(engine->scheduler().routineCount(), 0u);
    // The ticker is read here before another frame runs; after that, only the scheduler is asked.
    EXPECT_FALSE(ticker->IsInvoking());
    engine->RunFrames(120); // nothing of the freed behaviour may run
    EXPECT_EQ(engine->scheduler().routineCount(), 0u);
}

// With the clock stopped nothing comes due, so what a destroyed or
// cancelling owner left queued must go some other way: the lists stay near
// their live size however many owners come and go, and what is live still
// runs, in order, once the clock moves.
TEST_F(SchedulerTest, DeadEntriesDoNotPileUpWhileTheClockStands)
{
    Time::SetTimeScale(0);
    // This call and the routine below are the live entries that must survive all the clearing.
    ticker->Invoke(&Ticker::tick, 0.5f);
    ticker->StartCoroutine(ticker->Steps());
    for (int i = 0; i < 5000; ++i) {
        GameObject* g = GameObject::Create("Passing");
        auto* t = g->AddComponent<Ticker>();
        t->Invoke(&Ticker::tick, 1);
        t->StartCoroutine(t->Steps());
        t->StartCoroutine(t->Realtime());
        t->StartCoroutine(t->Fixed());
        GameObject* debris = GameObject::Create("Debris");
        Destroy(debris, 2);
        // The object goes now, which leaves its two-second entry with nothing to destroy.
        Destroy(debris); // sooner than asked
        // Half the owners just die and half cancel first, so both ways of leaving dead entries are
        // covered.
        if (i % 2 == 0) {
            Destroy(g);
        } else {
            t->CancelInvoke();
            t->StopAllCoroutines();
            Destroy(g);
        }
        engine->Frame();
    }
    // 25,000 entries were queued; two are live (the first ticker's call and
    // wait), and each of the five lists holds at most twice that or its floor.
    EXPECT_LE(engine->scheduler().queuedCount(), 5u * 2 * 64);
    Time::SetTimeScale(1);
    // 2.5 s of game time, enough for the call at 0.5 s, the wait of 1 s and the frame after it.
    engine->RunFrames(150);
    EXPECT_EQ(ticker->ticks, 1);
    EXPECT_EQ(ticker->trace, (std::vector<std::string>{"begin", "after 1s", "next frame"}));
}

TEST_F(SchedulerTest, DeactivationStopsRoutinesWhileDelayedCallsWait)
{
    ticker->Invoke(&Ticker::tick, 0.1f);
    ticker->StartCoroutine(ticker->Steps());
    ticker->gameObject()->SetActive(false);
    EXPECT_EQ(engine->scheduler().routineCount(), 0u);
    // The call falls due after 0.1 s but is held back while its object is inactive.
    engine->RunFrames(120);
    EXPECT_EQ(ticker->ticks, 0);
    ticker->gameObject()->SetActive(true);
    // The overdue call runs in the first frame after activation. The routine is gone for good, so
    // its trace stays at "begin".
    engine->Frame();
    EXPECT_EQ(ticker->ticks, 1);
    EXPECT_EQ(ticker->trace.size(), 1u);
}

TEST_F(SchedulerTest, UnknownNameIsALogLineAndCancelInvokeWorks)
{
    ticker->Invoke("noSuchMethod", 0);
    EXPECT_TRUE(Logged("noSuchMethod"));
    ticker->Invoke(&Ticker::tick, 0.1f);
    // Cancelling by name also reaches a call that was queued by method pointer.
    ticker->CancelInvoke("tick");
    engine->RunFrames(30);
    EXPECT_EQ(ticker->ticks, 0);
}

TEST_F(SchedulerTest, FixedAndOperationWaits)
{
    PendingOperation op;
    ticker->awaited = &op;
    ticker->StartCoroutine(ticker->Await());
    ticker->StartCoroutine(ticker->Fixed());
    // Two frames are about 0.033 s, which holds one fixed step of 0.02 s; the operation is still
    // pending.
    engine->RunFrames(2);
    EXPECT_EQ(ticker->trace, (std::vector<std::string>{"fixed"}));
    op.Complete();
    engine->Frame();
    EXPECT_EQ(ticker->trace, (std::vector<std::string>{"fixed", "done"}));
}

TEST_F(SchedulerTest, RegisteredFieldsAndOperationsAreReachedByName)
{
    const TypeInfo* t = TypeRegistry::Get().Find("Ticker");
    ASSERT_NE(t, nullptr);
    // Called straight through the registered entry, without the scheduler, so the count is 1 at
    // once.
    t->FindOp("tick")->call(ticker, {});
    EXPECT_EQ(std::get<int>(t->FindField("ticks")->get(ticker).data), 1);
    EXPECT_EQ(t->FindField("ticks")->set(ticker, Value(7)), "");
    EXPECT_EQ(ticker->ticks, 7);
    // Text does not fit an int field, so this set must not answer as the one with 7 did.
    EXPECT_NE(t->FindField("ticks")->set(ticker, Value("seven")), "");
    EXPECT_EQ(t->FindField("nope"), nullptr);
}

} // namespace
} // namespace patrol::test
