// The rewarded-video contract of the ad layer, and the self-contained
// RewardedVideo behaviour.
#include "platform/ads/rewarded_ad.h"
#include "platform/ui/text.h"
#include "services/ads_calling_script.h"
#include "services/mob_ads_network.h"
#include "services/rewarded_video.h"
#include "services/services_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace patrol {
namespace {

using nlohmann::json;

// Counts the outcomes reported by the layer's ShowRewardedAd. MakeLayer() has to come before
// Request(), which goes through MobAdsNetwork::instance.
class AdsRewarded : public test::ServicesTest {
protected:
    void Request()
    {
        MobAdsNetwork::instance->ShowRewardedAd([this] { ++successes; }, [this] { ++failures; });
    }

    // Counting drains the simulator's records, so a call sees just the loads since the last drain.
    // A test that needs both the number and the content must keep one RewardedLoadRecords()
    // result.
    std::size_t RewardedLoads() { return RewardedLoadRecords().size(); }

    std::vector<json> RewardedLoadRecords()
    {
        std::vector<json> out;
        for (const json& r : Only(Records(), "load"))
            if (r["format"] == "rewarded") out.push_back(r);
        return out;
    }

    int successes = 0;
    int failures = 0;
};

TEST_F(AdsRewarded, NoneLoadedFailsAtOnceAndStartsALoad)
{
    MakeLayer();
    Request(); // not initialised: nothing loads
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(Logged("Rewarded ad is not ready yet"));
    Initialise(false);
    // Drops the load that starting the SDK made, so the count below holds only what the request
    // itself causes.
    Records();
    Request(); // the first video is still loading
    EXPECT_EQ(failures, 2) << "during the call";
    EXPECT_TRUE(Logged("Rewarded ad is not ready yet"));
    EXPECT_EQ(RewardedLoads(), 1u) << "a second load replaces the first object";
    LetLoadsFinish();
    Request();
    // With a video loaded, the outcome comes in a later frame and not inside the call.
    engine->Frame();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 2);
}

TEST_F(AdsRewarded, Outcomes)
{
    // Callback counts expected for one show. A viewer who closes the video without earning gets 0
    // and 0: neither callback runs, and just the failed show counts as a failure.
    struct Case {
        const char* viewer;
        int successes, failures;
        const char* line;
    } cases[] = {
        {"earn", 1, 0, "RewardedAdClosed event received"},
        {"close", 0, 0, "RewardedAdClosed event received"},
        {"failshow", 0, 1, "RewardedAdFailedToShow event received with message: The ad could not be shown"},
    };
    MakeLayer();
    Initialise(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewer);
        successes = failures = 0;
        SetOption(*network, "viewer", c.viewer);
        // The video awaited here comes from Initialise() in the first round and from the reload
        // after the previous show in later ones.
        LetLoadsFinish();
        // Without this drain the count below would include the load that brought the current
        // video.
        Records();
        Request();
        EXPECT_EQ(successes + failures, 0) << "nothing during the call when a video is loaded";
        Seconds(1);
        EXPECT_EQ(successes, c.successes);
        EXPECT_EQ(failures, c.failures);
        EXPECT_TRUE(Logged(c.line));
        EXPECT_EQ(RewardedLoads(), 1u) << "a new video loads after every show";
        // Still one handler after each reload. A number growing from round to round would mean
        // that one close is handled several times.
        EXPECT_EQ(MobAdsNetwork::rewardedAd->OnAdClosed.handlerCount(), 1u);
        // "earn" and "close" expect the same closed line, so a line left from the first round
        // would let the second pass unearned.
        Log::Clear();
    }
}

TEST_F(AdsRewarded, SwitchedOffOrOfflineFailsAndLoadsNothing)
{
    // Switched off before the start, so the SDK's own first loads include no rewarded video and
    // rewardedAd stays null.
    MakeLayer()->rewardedAdUsed = false;
    Initialise(true);
    Request();
    EXPECT_EQ(failures, 1);
    // Switched on again, so that being offline is the one reason left for the second failure.
    MobAdsNetwork::instance->rewardedAdUsed = true;
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Request();
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(RewardedLoads(), 0u);
    EXPECT_EQ(MobAdsNetwork::rewardedAd, nullptr);
}

TEST_F(AdsRewarded, FailedLoadIsLoggedAndTheNextRequestReloads)
{
    MakeLayer();
    // Set before the start so that the very first load fails.
    SetOption(*network, "fail", "No ads today");
    Initialise(true);
    LetLoadsFinish();
    EXPECT_TRUE(Logged("RewardedAdFailedToLoad event received with message: No ads today"));
    // The failed video object is still held, but its loaded handler has been taken off.
    EXPECT_EQ(MobAdsNetwork::rewardedAd->OnAdLoaded.handlerCount(), 0u);
    Records();
    // This request still fails at once. What it gains is a fresh load for a later one.
    Request();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(RewardedLoads(), 1u);
}

TEST_F(AdsRewarded, TestPanelCountsOutcomes)
{
    MakeLayer();
    GameObject* panel = GameObject::Create("Panel");
    auto* script = panel->AddComponent<AdsCallingScript>();
    script->successCount = GameObject::Create("Success", panel->transform())->AddComponent<Text>();
    script->failCOunt = GameObject::Create("Fails", panel->transform())->AddComponent<Text>();
    // No SDK has started yet, so this counts as the one failure that the last check finds again.
    script->ShowRewardedAd();
    EXPECT_EQ(script->failCOunt->text, "1");
    script->InitializeAds();
    EXPECT_EQ(script->failCOunt->text, "0") << "the labels start again";
    engine->Frame();
    LetLoadsFinish();
    script->ShowRewardedAd();
    engine->Frame();
    EXPECT_EQ(script->success, 1);
    EXPECT_EQ(script->successCount->text, "1");
    // InitializeAds() resets the label texts only: the failure from before it is still in the
    // counter, though its label went back to 0.
    EXPECT_EQ(script->fails, 1) << "counters are kept";
}

// No MobAdsNetwork layer is made in these tests. RewardedVideo keeps its video in a static member,
// which the base fixture resets before each test.
class AdsRewardedVideo : public AdsRewarded {
protected:
    RewardedVideo* MakeCopy(RewardedVideo::ActiveScene scene)
    {
        auto* copy = GameObject::Create("Rewarded")->AddComponent<RewardedVideo>();
        copy->activeScene = scene;
        return copy;
    }
};

TEST_F(AdsRewardedVideo, LoadsOnceASecondAfterTheFirstStart)
{
    Prefs::SetInt("ConsentSet", 1);
    RewardedVideo* copy = MakeCopy(RewardedVideo::ActiveScene::Selection);
    Seconds(0.9);
    EXPECT_EQ(RewardedLoads(), 0u);
    MakeCopy(RewardedVideo::ActiveScene::Gameplay); // later copies do nothing at start
    // 0.9 s and 0.2 s bracket the one-second delay: nothing has loaded after 54 frames, and one
    // load has gone out after 66.
    Seconds(0.2);
    const auto loads = RewardedLoadRecords();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0], json::parse(R"({"call":"load","format":"rewarded","unit":"test-rewarded",
                                        "keywords":["game"],"extras":{}})"));
    EXPECT_EQ(RewardedVideo::adUnitId, "test-rewarded");
    LetLoadsFinish();
    copy->ShowRewardedAd();
    engine->Frame();
    EXPECT_TRUE(Logged("onSuccess: SS"));
    EXPECT_FALSE(Logged("Rewarded ad is not ready yet"));
    copy->ShowRewardedAd();
    EXPECT_TRUE(Logged("Rewarded ad is not ready yet")) << "one video per run";
    // Longer than the delay before the first load, so a reload planned after the show would have
    // been recorded by now.
    Seconds(2);
    EXPECT_EQ(RewardedLoads(), 0u);
}

// A press that finds no video is told on screen for a while, not met by nothing.
TEST_F(AdsRewardedVideo, NoVideoToShowIsSaidOnScreen)
{
    RewardedVideo* copy = MakeCopy(RewardedVideo::ActiveScene::Level);
    GameObject* said = GameObject::Create("NoVideo");
    copy->notReadyText = said->AddComponent<Text>();
    said->SetActive(false);
    copy->ShowRewardedAd(); // its video loads a second after the start
    EXPECT_TRUE(said->activeSelf());
    EXPECT_EQ(copy->notReadyText->text, "No video to watch at the moment");
    // The text stays up for three seconds: still there after 2.9 s, gone after 3.1 s.
    Seconds(2.9);
    EXPECT_TRUE(said->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(said->activeSelf());
    LetLoadsFinish();
    copy->ShowRewardedAd();
    EXPECT_FALSE(said->activeSelf()) << "a video to show says nothing";
}

TEST_F(AdsRewardedVideo, SuccessLineNamesTheScreen)
{
    struct Case {
        RewardedVideo::ActiveScene scene;
        const char* line;
    } cases[] = {
        {RewardedVideo::ActiveScene::MainMenu, "onSuccess: MM"},
        {RewardedVideo::ActiveScene::Selection, "onSuccess: SS"},
        {RewardedVideo::ActiveScene::Level, "onSuccess: LS"},
        {RewardedVideo::ActiveScene::Gameplay, "onSuccess: GP"},
    };
    RewardedVideo::FirstTimeFlag = true; // each copy loads only when told to here
    for (const Case& c : cases) {
        // The check below compares the whole log, so lines from the previous screen must go first.
        // Comparing it whole also fixes the order and rules out extra lines.
        Log::Clear();
        MakeCopy(c.scene)->CreateAndLoadRewardedAd();
        LetLoadsFinish();
        RewardedVideo::rewardedAd->Show();
        engine->Frame();
        EXPECT_EQ(Log::Peek(), (std::vector<std::string>{"RewardedAdLoaded event received",
                                                         "RewardedAdOpening event received", c.line,
                                                         "RewardedAdClosed event received"}));
    }
}

TEST_F(AdsRewardedVideo, FirstCopyDestroyedWithinASecondLoadsNothingThisRun)
{
    RewardedVideo* copy = MakeCopy(RewardedVideo::ActiveScene::MainMenu);
    // One frame lets the first copy start and set FirstTimeFlag, with its load still most of a
    // second away. Destroying it drops that load, and the next copy finds the flag set and plans
    // none of its own.
    engine->Frame();
    Destroy(copy->gameObject());
    MakeCopy(RewardedVideo::ActiveScene::Level);
    Seconds(3);
    EXPECT_TRUE(RewardedVideo::FirstTimeFlag);
    EXPECT_EQ(RewardedLoads(), 0u);
}

} // namespace
} // namespace patrol
