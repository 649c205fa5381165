/*
 * Drives the simulated ad network through the ad classes a game calls, then checks the events
 * raised, the call records and what is reported on screen. A test sets simulator options, creates
 * an ad, attaches handlers that write event names to a list, and steps the engine. Those frames
 * are the clock: at 1/60 s each, 30 of them cover the default half-second load, so exact frame
 * counts decide whether an answer is due. Events come with a later frame, not inside the call, so
 * a frame must run before they are checked. With the worker option they come from another thread.
 */
#include "platform/ads/ad_network_simulator.h"
#include "platform/ads/ad_request.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/ads/mediation_consent.h"
#include "platform/ads/mobile_ads.h"
#include "platform/ads/rewarded_ad.h"
#include "platform/app/application.h"
#include "platform/core/time.h"
#include "support/cpu_load.h"
#include "support/engine_fixture.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace patrol {
namespace {

using nlohmann::json;

class AdsNetwork : public test::EngineTest {
protected:
    void SetUp() override
    {
        // The base goes first, because the next line dereferences the engine.
        EngineTest::SetUp();
        network = &AdNetworkSimulator::Install(*engine);
        // Loads fail with "No network connection" when the device is offline, so each test starts
        // from a reachable network, whatever an earlier one left behind.
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    // A failed ASSERT returns from this helper but not from the test that called it, so the test
    // runs on with the old option value and is still reported as failed.
    void Set(const std::string& key, const json& value)
    {
        std::string error;
        ASSERT_TRUE(network->SetOption(key, value, error)) << error;
    }

    // Event names raised on `ad`, in order, with their messages.
    template <class Ad> std::shared_ptr<std::vector<std::string>> Watch(Ad& ad)
    {
        // Each handler holds its own reference to the list, so an event raised after the test has
        // let go of its pointer still writes to live memory.
        auto seen = std::make_shared<std::vector<std::string>>();
        ad.OnAdLoaded.Add([seen] { seen->push_back("loaded"); });
        ad.OnAdFailedToLoad.Add([seen](std::string m) { seen->push_back("failedToLoad:" + m); });
        ad.OnAdOpening.Add([seen] { seen->push_back("opening"); });
        ad.OnAdClosed.Add([seen] { seen->push_back("closed"); });
        // For other ad types this branch is discarded at compile time, so they need to offer just
        // the four events above.
        if constexpr (std::is_same_v<Ad, RewardedAd>) {
            ad.OnAdFailedToShow.Add([seen](std::string m) { seen->push_back("failedToShow:" + m); });
            ad.OnUserEarnedReward.Add([seen](Reward r) { seen->push_back("earned:" + r.type); });
        }
        return seen;
    }

    static AdRequest Request()
    {
        AdRequest r;
        // The first test compares the load record with these exact values, so a change here must
        // be made in its expected JSON too.
        r.AddKeyword("game").AddExtra("npa", "1");
        return r;
    }

    // Loads `ad`, waits for the answer (0.5 s) and shows it.
    template <class Ad> void LoadAndShow(Ad& ad)
    {
        ad.LoadAd(Request());
        // Enough while loadSeconds is 0.5 or less. A test with a slower load has to run its own
        // frames, or Show would meet an ad that is not loaded.
        engine->RunFrames(30);
        ad.Show();
    }

    // The worker raises on its own time: wait for it, but not for ever.
    static bool WaitFor(const std::function<bool()>& done)
    {
        // This is a wall-clock limit, unrelated to the engine's frames, which do not advance here.
        // A predicate must read its state in a thread-safe way, since the worker may be changing
        // it meanwhile.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done())
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            else
                std::this_thread::yield();
        return true;
    }

    // Borrowed from the reference Install returns; the fixture does not delete it.
    AdNetworkSimulator* network = nullptr;
};

TEST_F(AdsNetwork, RecordsCallsAndEventsInTheDriverForms)
{
    MediationConsent::SetGdprConsent(true);
    bool started = false;
    MobileAds::Initialize([&] { started = true; });
    // Leaves no entry in the records below; it is visible through pauseOnBackground alone.
    MobileAds::SetiOSAppPauseOnBackground(true);
    EXPECT_FALSE(started) << "the answer never arrives inside the call";
    engine->Frame();
    EXPECT_TRUE(started);
    EXPECT_TRUE(network->pauseOnBackground());

    auto ad = InterstitialAd::Create("test-interstitial-1");
    ad->LoadAd(Request());
    engine->RunFrames(30); // 0.5 s of real time
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    // With viewSeconds at its default, one frame after Show delivers both "opening" and "closed",
    // which puts both ahead of the destroy record.
    engine->Frame();
    ad->Destroy();

    // Array order counts in the comparison, while the order of keys inside an object does not.
    const json expected = json::parse(R"([
        {"call":"consent","value":true},
        {"call":"init"},
        {"call":"load","format":"interstitial","unit":"test-interstitial-1","keywords":["game"],"extras":{"npa":"1"}},
        {"event":"loaded","format":"interstitial"},
        {"call":"show","format":"interstitial","unit":"test-interstitial-1"},
        {"event":"opening","format":"interstitial"},
        {"event":"closed","format":"interstitial"},
        {"call":"destroy","format":"interstitial","unit":"test-interstitial-1"}
    ])");
    EXPECT_EQ(network->DrainRecords(), expected);
    EXPECT_EQ(network->DrainRecords(), json::array()) << "drained records are gone";
}

TEST_F(AdsNetwork, RecordsNotReadBackKeepOnlyTheNewest)
{
    // One call more than the limit. The values alternate from true at i = 0, so when that record
    // is dropped the front becomes the false of i = 1; the value at the front shows which end was
    // cut.
    for (std::size_t i = 0; i < AdNetworkSimulator::kMaxRecords + 1; ++i)
        MediationConsent::SetGdprConsent(i % 2 == 0);
    const json records = network->DrainRecords();
    ASSERT_EQ(records.size(), AdNetworkSimulator::kMaxRecords);
    EXPECT_EQ(records.front(), json::parse(R"({"call":"consent","value":false})")) << "the first call went";
    EXPECT_TRUE(Logged("Ads: more than 1000 calls and events not read back; the oldest are dropped"));
}

TEST_F(AdsNetwork, LoadAnswersAfterLoadSecondsOfRealTimeAlsoWhilePaused)
{
    Set("loadSeconds", 1.0);
    // Game time stands still from here on, so the load can only be answered if it counts unscaled
    // time.
    Time::SetTimeScale(0);
    auto ad = RewardedAd::Create("test-rewarded");
    auto seen = Watch(*ad);
    ad->LoadAd(Request());
    // 59 frames are 59/60 s, just short of the one second asked for; the next frame reaches it.
    engine->RunFrames(59);
    EXPECT_TRUE(seen->empty());
    engine->RunFrames(1);
    EXPECT_EQ(*seen, std::vector<std::string>{"loaded"});
}

// Each case loads once and expects a single failure event with its message. The offline case has
// fill set to true, which shows that a missing connection is enough to fail a load that would
// otherwise be filled.
TEST_F(AdsNetwork, FailedLoads)
{
    struct Case {
        const char* key;
        json value;
        bool offline;
        std::string expected;
    } cases[] = {
        {"fill", false, false, "failedToLoad:No fill"},
        {"fail", "Internal error", false, "failedToLoad:Internal error"},
        {"fill", true, true, "failedToLoad:No network connection"},
    };
    for (const Case& c : cases) {
        // Options stay on the simulator from one case to the next. Without these two resets, the
        // "No fill" setting of the first case would still be in force for the second and third.
        Set("fill", true);
        Set("fail", nullptr);
        Set(c.key, c.value);
        Application::SetInternetReachability(c.offline ? NetworkReachability::NotReachable
                                                       : NetworkReachability::ReachableViaLocalAreaNetwork);
        auto ad = InterstitialAd::Create("test-interstitial-1");
        auto seen = Watch(*ad);
        ad->LoadAd(Request());
        engine->RunFrames(30);
        EXPECT_EQ(*seen, std::vector<std::string>{c.expected}) << c.key;
        EXPECT_FALSE(ad->IsLoaded());
    }
}

// The reward comes between "opening" and "closed", so a handler for "closed" can already know
// whether it was earned. A show that fails raises neither of those two, and code waiting for
// "closed" would wait in vain.
TEST_F(AdsNetwork, RewardedViewerOutcomes)
{
    struct Case {
        const char* viewer;
        std::vector<std::string> expected;
    } cases[] = {
        {"earn", {"loaded", "opening", "earned:Reward", "closed"}},
        {"close", {"loaded", "opening", "closed"}},
        {"failshow", {"loaded", "failedToShow:The ad could not be shown"}},
    };
    for (const Case& c : cases) {
        Set("viewer", c.viewer);
        auto ad = RewardedAd::Create("test-rewarded");
        auto seen = Watch(*ad);
        ad->LoadAd(Request());
        engine->RunFrames(30);
        ad->Show();
        // Checked before the frame runs: Show uses up the load at once, also in the case where the
        // show then fails.
        EXPECT_FALSE(ad->IsLoaded()) << "one load serves one show";
        engine->Frame();
        EXPECT_EQ(*seen, c.expected) << c.viewer;
    }
}

// The two formats differ when nothing is loaded. The rewarded ad reports the failure with the next
// frame, while the interstitial stays silent, so a caller gets no event to wait for and has to ask
// IsLoaded first.
TEST_F(AdsNetwork, ShowingAnAdThatIsNotLoaded)
{
    auto rewarded = RewardedAd::Create("test-rewarded");
    auto interstitial = InterstitialAd::Create("test-interstitial-1");
    auto rewardedSeen = Watch(*rewarded);
    auto interstitialSeen = Watch(*interstitial);
    rewarded->Show();
    interstitial->Show();
    engine->Frame();
    EXPECT_EQ(*rewardedSeen, std::vector<std::string>{"failedToShow:The ad is not ready"});
    EXPECT_TRUE(interstitialSeen->empty());
}

TEST_F(AdsNetwork, ViewSecondsKeepsTheAdOpen)
{
    Set("viewSeconds", 2.0);
    auto ad = InterstitialAd::Create("test-interstitial-1");
    auto seen = Watch(*ad);
    ad->LoadAd(Request());
    engine->RunFrames(30);
    ad->Show();
    // Two seconds are 120 frames. After 119 the ad is still open, and the single frame that
    // follows closes it.
    engine->RunFrames(119);
    EXPECT_EQ(seen->back(), "opening");
    engine->Frame();
    EXPECT_EQ(seen->back(), "closed");
}

// While videoSeconds is set, it replaces viewSeconds for rewarded ads. The viewer option is left
// alone, so the reward found below comes from the default viewer.
TEST_F(AdsNetwork, VideoSecondsSetsTheRewardedVideosLengthAlone)
{
    Set("videoSeconds", 1.0);
    auto video = RewardedAd::Create("test-rewarded");
    auto watched = Watch(*video);
    LoadAndShow(*video);
    // Read directly after Show with no frame in between, so the length is fixed by the time Show
    // returns.
    EXPECT_EQ(network->Showing().seconds, 1.0f);
    engine->RunFrames(59);
    EXPECT_EQ(watched->back(), "opening");
    engine->Frame();
    EXPECT_EQ(watched->back(), "closed");
    // Searched for in the whole list, because "closed" comes after the reward and is the last
    // entry by now.
    EXPECT_NE(std::find(watched->begin(), watched->end(), "earned:Reward"), watched->end());

    // An interstitial keeps viewSeconds (0: it closes with the next frame).
    auto ad = InterstitialAd::Create("test-interstitial-1");
    auto seen = Watch(*ad);
    LoadAndShow(*ad);
    engine->Frame();
    EXPECT_EQ(seen->back(), "closed");
    // Null gives the rewarded video viewSeconds again.
    Set("videoSeconds", nullptr);
    LoadAndShow(*video);
    engine->Frame();
    EXPECT_EQ(watched->back(), "closed");
}

// Closing early forfeits the reward even for a viewer set to earn it; once the full time has
// passed, the viewer option decides again. Closing takes the ad off the screen inside the call,
// but its events wait for the next frame.
TEST_F(AdsNetwork, TheViewerClosesTheOpenAd)
{
    // Frames are 1/60 s; the ad stays open 2 s. `closeAfter` frames pass
    // between the show and the viewer's close.
    struct Case {
        // Labels the failure messages, since several cases share the same viewer value.
        const char* name;
        const char* viewer;
        int closeAfter;
        std::vector<std::string> expected;
    } cases[] = {
        {"early, earn", "earn", 30, {"loaded", "opening", "closed"}},
        {"at once, earn", "earn", 0, {"loaded", "opening", "closed"}},
        {"after the time, earn", "earn", 120, {"loaded", "opening", "earned:Reward", "closed"}},
        {"after the time, close", "close", 120, {"loaded", "opening", "closed"}},
    };
    Set("viewSeconds", 2.0);
    for (const Case& c : cases) {
        Set("viewer", c.viewer);
        auto ad = RewardedAd::Create("test-rewarded");
        auto seen = Watch(*ad);
        EXPECT_FALSE(network->Showing().fullScreen) << c.name;
        LoadAndShow(*ad);
        // For closeAfter = 120 this runs 119 frames. The last tick is made by hand below, because
        // a full frame would end the view before CloseShowing could be tried.
        engine->RunFrames(std::min(c.closeAfter, 119)); // the view ends by itself on frame 120
        if (c.closeAfter >= 120) {
            // The clock reaches the end, which the next input step would answer.
            engine->clock().BeginFrame();
            EXPECT_EQ(network->Showing().fullScreen, AdFormat::Rewarded) << c.name;
            EXPECT_NEAR(network->Showing().secondsLeft, 0.0f, 1e-4) << c.name;
            EXPECT_TRUE(network->CloseShowing()) << c.name;
        } else {
            const AdNetworkSimulator::OnScreen screen = network->Showing();
            EXPECT_EQ(screen.fullScreen, AdFormat::Rewarded) << c.name;
            // For closeAfter = 30 this expects 2 - 30/60 = 1.5 s left, and for 0 the full 2 s. The
            // tolerance takes up the rounding of summed frame times.
            EXPECT_NEAR(screen.secondsLeft, 2.0f - static_cast<float>(c.closeAfter) / 60, 1e-3) << c.name;
            EXPECT_TRUE(network->CloseShowing()) << c.name;
        }
        EXPECT_FALSE(network->Showing().fullScreen) << c.name << ": gone from the screen at once";
        EXPECT_FALSE(network->CloseShowing()) << c.name << ": nothing left to close";
        engine->Frame();
        EXPECT_EQ(*seen, c.expected) << c.name;
        // 130 frames are longer than the whole 120-frame view, so if the ad's own end were still
        // pending after the viewer's close, a second "closed" would show up here.
        engine->RunFrames(130);
        EXPECT_EQ(*seen, c.expected) << c.name << ": nothing more arrives";
    }
}

TEST_F(AdsNetwork, AClosedInterstitialCanBeShownAgain)
{
    // 300 frames long, far more than this test runs, so the first close can only come from
    // CloseShowing and the second show cannot have ended by itself.
    Set("viewSeconds", 5.0);
    auto ad = InterstitialAd::Create("test-interstitial-1");
    auto seen = Watch(*ad);
    LoadAndShow(*ad);
    engine->Frame();
    EXPECT_EQ(network->Showing().fullScreen, AdFormat::Interstitial);
    ASSERT_TRUE(network->CloseShowing());
    engine->Frame();
    EXPECT_EQ(*seen, (std::vector<std::string>{"loaded", "opening", "closed"}));
    // A show uses up its load, so the same object has to be loaded again before it can be shown
    // again.
    LoadAndShow(*ad);
    engine->Frame();
    EXPECT_EQ(network->Showing().fullScreen, AdFormat::Interstitial) << "the new show is open";
}

TEST_F(AdsNetwork, FailedShowsAndDestroyedAdsAreNotOnScreen)
{
    Set("viewSeconds", 5.0);
    Set("viewer", "failshow");
    auto rewarded = RewardedAd::Create("test-rewarded");
    LoadAndShow(*rewarded);
    EXPECT_FALSE(network->Showing().fullScreen) << "a show that fails never covers the game";

    // The viewer option is still "failshow", yet this ad opens: the option governs rewarded ads
    // and leaves interstitials alone.
    auto interstitial = InterstitialAd::Create("test-interstitial-1");
    auto seen = Watch(*interstitial);
    LoadAndShow(*interstitial);
    engine->Frame();
    interstitial->Destroy();
    EXPECT_FALSE(network->Showing().fullScreen);
    EXPECT_FALSE(network->CloseShowing());
    // 400 frames are about 6.7 s, beyond the 5 s view, so a "closed" event for the destroyed ad
    // would have arrived by now.
    engine->RunFrames(400);
    EXPECT_EQ(*seen, (std::vector<std::string>{"loaded", "opening"}));
}

// One banner is reported at a time: the newest that is loaded and not hidden. When that one is
// destroyed, the report falls back to the older banner still showing.
TEST_F(AdsNetwork, TheBannerOnScreen)
{
    auto top = BannerView::Create("test-banner", AdSize::SmartBanner, AdPosition::Top);
    EXPECT_FALSE(network->Showing().banner);
    top->LoadAd(Request());
    EXPECT_FALSE(network->Showing().banner) << "not before it has loaded";
    engine->RunFrames(30);
    EXPECT_EQ(network->Showing().banner, AdPosition::Top);
    top->Hide();
    EXPECT_FALSE(network->Showing().banner);
    top->Show();
    EXPECT_EQ(network->Showing().banner, AdPosition::Top);

    auto bottom = BannerView::Create("test-banner", AdSize::SmartBanner, AdPosition::Bottom);
    bottom->LoadAd(Request());
    engine->RunFrames(30);
    EXPECT_EQ(network->Showing().banner, AdPosition::Bottom) << "the newest banner";
    bottom->Destroy();
    EXPECT_EQ(network->Showing().banner, AdPosition::Top);
    // Dropping the test's last handle has to take the banner off the screen just as Destroy does,
    // so the simulator must not keep it showing on its own.
    top.reset(); // released without Destroy
    EXPECT_FALSE(network->Showing().banner);
    EXPECT_FALSE(network->CloseShowing()) << "a banner is not closed by the viewer";
}

// The first load of the reloaded ad would be due on frame 30 and the second on frame 40. The test
// runs 10 + 30 = 40 frames, so both moments pass and a stale answer would appear as a second
// "loaded".
TEST_F(AdsNetwork, DestroyedAndSupersededLoadsAnswerNothing)
{
    auto destroyed = InterstitialAd::Create("test-interstitial-1");
    auto reloaded = InterstitialAd::Create("test-interstitial-2");
    auto destroyedSeen = Watch(*destroyed);
    auto reloadedSeen = Watch(*reloaded);
    destroyed->LoadAd(Request());
    reloaded->LoadAd(Request());
    engine->RunFrames(10);
    reloaded->LoadAd(Request());
    destroyed->Destroy();
    engine->RunFrames(30);
    EXPECT_TRUE(destroyedSeen->empty());
    EXPECT_EQ(*reloadedSeen, std::vector<std::string>{"loaded"}) << "one answer, for the second load";
}

TEST_F(AdsNetwork, BannerShowsOnceLoadedUnlessHidden)
{
    auto shown = BannerView::Create("test-banner", AdSize::SmartBanner, AdPosition::Top);
    auto hidden = BannerView::Create("test-banner", AdSize::SmartBanner, AdPosition::Top);
    shown->LoadAd(Request());
    hidden->LoadAd(Request());
    // Hidden while the load is still running: the wish is remembered, so the arriving ad does not
    // make the banner visible. A later Show does so at once, without another frame or load.
    hidden->Hide();
    EXPECT_FALSE(shown->visible()) << "not before it has loaded";
    engine->RunFrames(30);
    EXPECT_TRUE(shown->visible());
    EXPECT_FALSE(hidden->visible());
    hidden->Show();
    EXPECT_TRUE(hidden->visible());
}

// Runs the same load and show with events from the main thread and then from the worker, and
// requires identical frame numbers. Timing in the game then does not depend on how the system
// schedules the worker.
TEST_F(AdsNetwork, SettlingFramesGetWorkerEventsOnTheSameFramesAsMainThreadOnes)
{
    // Handlers hand over to the main thread as the game's ad layer does; the
    // frame each event is acted on is noted there.
    engine->handOver().SetSettling(true);
    Set("viewer", "earn");
    // 15 frames, so the 20 run below leave a margin before Show.
    Set("loadSeconds", 0.25);
    const auto frames = [this](const char* thread) {
        Set("thread", thread);
        auto ad = RewardedAd::Create("test-rewarded");
        // The posted functions write to this local by reference, so all of them must have run
        // before the lambda returns. That is why frames follow both the load and the show.
        std::vector<std::string> seen; // "event+frames since the load"
        const std::int64_t start = Time::frameCount();
        HandOverQueue* queue = &engine->handOver();
        // May run on the worker, so it touches neither the list nor the frame counter itself. It
        // posts a function holding its own copy of the name, and that function reads the counter
        // when the queue runs it.
        const auto note = [queue, &seen, start](std::string what) {
            queue->Post([&seen, start, what] {
                seen.push_back(what + "+" + std::to_string(Time::frameCount() - start));
            });
        };
        ad->OnAdLoaded.Add([note] { note("loaded"); });
        ad->OnAdOpening.Add([note] { note("opening"); });
        ad->OnUserEarnedReward.Add([note](Reward) { note("earned"); });
        ad->OnAdClosed.Add([note] { note("closed"); });
        ad->LoadAd(Request());
        engine->RunFrames(20);
        ad->Show();
        engine->RunFrames(3);
        return seen;
    };
    // The main-thread run is the reference, taken before the CPU load starts so that the load
    // cannot affect it.
    const std::vector<std::string> onMain = frames("main");
    ASSERT_EQ(onMain.size(), 4u);
    test::CpuLoad load; // the network's worker fights for the cores
    // Repeated because a race that depends on scheduling can go unnoticed in a single round.
    for (int round = 0; round < 15; ++round) ASSERT_EQ(frames("worker"), onMain) << "round " << round;
    EXPECT_EQ(engine->handOver().outstanding(), 0u);
}

TEST_F(AdsNetwork, WorkerThreadRaisesEventsInOrder)
{
    Set("thread", "worker");
    Set("viewer", "earn");
    const std::thread::id mainThread = std::this_thread::get_id();
    auto ad = RewardedAd::Create("test-rewarded");
    std::atomic<int> onMain{0};
    std::atomic<int> raised{0};
    std::mutex m;
    std::vector<std::string> order;
    auto note = [&](const char* what) {
        // Counted instead of asserted here; the test body checks at the end that no handler ran on
        // the main thread.
        if (std::this_thread::get_id() == mainThread) ++onMain;
        std::lock_guard lock(m);
        order.push_back(what);
        // Raised after the push, so once the main thread sees a count of 4 all four names are in
        // the list.
        ++raised;
    };
    ad->OnAdLoaded.Add([&] { note("loaded"); });
    ad->OnAdOpening.Add([&] { note("opening"); });
    ad->OnUserEarnedReward.Add([&](Reward) { note("earned"); });
    ad->OnAdClosed.Add([&] { note("closed"); });
    ad->LoadAd(Request());
    engine->RunFrames(30);
    // The frames make the answer due, but the worker delivers it in its own time. Show has to wait
    // for it, as an ad that has not loaded would not open.
    ASSERT_TRUE(WaitFor([&] { return raised.load() == 1; }));
    ad->Show();
    engine->Frame();
    ASSERT_TRUE(WaitFor([&] { return raised.load() == 4; }));
    EXPECT_EQ(onMain.load(), 0);
    std::lock_guard lock(m);
    EXPECT_EQ(order, (std::vector<std::string>{"loaded", "opening", "earned", "closed"}));
}

// Values are given as text, bare or in JSON quotes. Each rejected value for a known key comes
// after an accepted one, so the checks at the end also show that a refused value leaves the
// earlier setting in place: loadSeconds stays 0.25 after "-1" is turned down.
TEST_F(AdsNetwork, Options)
{
    struct Case {
        const char* key;
        std::string text;
        bool ok;
    } cases[] = {
        {"fill", "false", true},      {"fill", "maybe", false},   {"loadSeconds", "0.25", true},
        {"loadSeconds", "-1", false}, {"fail", "null", true},     {"fail", "\"Timeout\"", true},
        {"fail", "7", false},         {"viewer", "close", true},  {"viewer", "\"failshow\"", true},
        {"viewer", "watch", false},   {"viewSeconds", "3", true}, {"thread", "worker", true},
        {"thread", "other", false},   {"colour", "red", false},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(network->SetOption(c.key, c.text, error), c.ok) << c.key << " " << c.text;
        if (!c.ok) {
            EXPECT_NE(error.find(c.key), std::string::npos) << "the error names the key: " << error;
        }
    }
    const auto& o = network->options();
    EXPECT_FALSE(o.fill);
    EXPECT_FLOAT_EQ(o.loadSeconds, 0.25f);
    EXPECT_EQ(o.fail, "Timeout");
    EXPECT_EQ(o.viewer, AdNetworkSimulator::Viewer::FailShow);
    EXPECT_FLOAT_EQ(o.viewSeconds, 3.0f);
    EXPECT_TRUE(o.workerThread);
}

// Needs no engine, as Raise calls the handlers directly and in the order they were added. Raise(1)
// gives 1 and 10; with the first handler removed by its id, Raise(2) gives just 20.
TEST(AdsEvent, HandlersAreDetachedOneByOne)
{
    AdEvent<int> event;
    std::vector<int> calls;
    AdHandlerId first = event.Add([&](int v) { calls.push_back(v); });
    event.Add([&](int v) { calls.push_back(v * 10); });
    event.Raise(1);
    event.Remove(first);
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<int>{1, 10, 20}));
    EXPECT_EQ(event.handlerCount(), 1u);
}

} // namespace
} // namespace patrol
