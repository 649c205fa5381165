/*
 * Drives the ad layer through the static KeltoAdHandler calls and checks what reached the
 * simulated ad network: its consent, init, load and show records, in order. The tests build a
 * layer, usually initialise it with a consent answer, and then let loads finish or time pass
 * before reading the records back. Reading the records also empties them, so a bare Records() call
 * throws away the start-up traffic and leaves later checks to see only what follows. Layer state
 * such as the banner, the interstitial and the instance is static, so the tests inspect it
 * directly.
 */
#include "platform/ads/banner_view.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/core/time.h"
#include "services/kelto_ad_handler.h"
#include "services/mob_ads_network.h"
#include "services/services_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace patrol {
namespace {

using nlohmann::json;

class AdsLayer : public test::ServicesTest {
protected:
    // The ad units of the loads of one format, in order.
    static std::vector<std::string> LoadedUnits(const std::vector<json>& records, const std::string& format)
    {
        std::vector<std::string> units;
        // Record order and repeats are kept, so a unit loaded twice is listed twice; the rotation
        // test relies on this to see A come round again.
        for (const json& r : Only(records, "load"))
            if (r["format"] == format) units.push_back(r["unit"]);
        return units;
    }

    // Shows the loaded interstitial and lets the viewer close it.
    void ShowAndClose()
    {
        // Needs an interstitial that has finished loading. With none ready, a placement requests
        // the next unit instead of showing anything.
        KeltoAdHandler::showSuccessInterstitial();
        // The close is acted on in this frame, and closing is what requests the next unit.
        engine->Frame();
    }
};

TEST_F(AdsLayer, ConsentNeverAnsweredPlacementsDoNothingButTheBanner)
{
    MakeLayer();
    engine->RunFrames(5);
    KeltoAdHandler::showPlayButtonInterstitial();
    KeltoAdHandler::showExitInterstitial();
    KeltoAdHandler::hideBanner();
    KeltoAdHandler::showBanner();
    engine->RunFrames(40);
    const auto records = Records();
    EXPECT_TRUE(Only(records, "init").empty());
    EXPECT_TRUE(Only(records, "consent").empty());
    const auto loads = Only(records, "load");
    // Four placement calls lead to one request: the interstitial placements ask for nothing before
    // initialisation, and showing the banner again after hiding it does not load a second one.
    ASSERT_EQ(loads.size(), 1u);
    // An answer never given counts as a refusal here: the request carries the same npa extra as
    // after a decline.
    EXPECT_EQ(loads[0], json::parse(R"({"call":"load","format":"banner","unit":"test-banner",
                                        "keywords":["game"],"extras":{"npa":"1"}})"));
    EXPECT_TRUE(Only(records, "show").empty()) << "before initialisation the banner only loads";
}

class AdsLayerConsent : public AdsLayer, public testing::WithParamInterface<bool> {};

// Every kind of request, the screens' own rewarded video included.
TEST_P(AdsLayerConsent, EveryRequestCarriesTheNonPersonalisedExtraUnlessConsented)
{
    const bool consent = GetParam();
    MakeLayer();
    Initialise(consent);
    GameObject::Create("Rewarded")->AddComponent<RewardedVideo>(); // loads its own a second after it starts
    // Just over the one second the screen's own video waits, so that its request is among the
    // records.
    Seconds(1.1);
    LetLoadsFinish();
    KeltoAdHandler::showPauseMenuInterstitial(); // shown and closed: the next unit loads
    engine->Frame();
    LetLoadsFinish();
    // The default of -1 tells an answer never stored apart from a stored decline, which is 0.
    EXPECT_EQ(Prefs::GetInt("ConsentSet", -1), consent ? 1 : 0);
    const auto records = Records();
    const std::vector<json> consentFlag{json{{"call", "consent"}, {"value", consent}}};
    EXPECT_EQ(Only(records, "consent"), consentFlag);
    const auto loads = Only(records, "load");
    ASSERT_EQ(loads.size(), 5u) << "interstitial, banner, rewarded, the screen's rewarded, next interstitial";
    for (const json& load : loads) {
        EXPECT_EQ(load["keywords"], json::parse(R"(["game"])"));
        // With consent the extra is absent altogether, not present with another value.
        EXPECT_EQ(load["extras"], consent ? json::object() : json::parse(R"({"npa":"1"})")) << load.dump();
    }
    EXPECT_EQ(network->gdprConsent(), consent);
}

// Bool() supplies false and then true, so the test runs once declined and once accepted.
INSTANTIATE_TEST_SUITE_P(DeclinedAndAccepted, AdsLayerConsent, testing::Bool());

TEST_F(AdsLayer, DeclineThenAcceptAppliesToLaterRequestsOnly)
{
    MakeLayer();
    Initialise(false);
    LetLoadsFinish();
    Records();
    KeltoAdHandler::initializeSDK(true);
    // Changing the answer requests nothing by itself. The ad shown here was loaded under the
    // decline; the load that follows its close is the first to carry the new answer.
    ShowAndClose();
    LetLoadsFinish();
    const auto records = Records();
    EXPECT_TRUE(Only(records, "init").empty()) << "an initialised layer only rewrites the answer";
    EXPECT_TRUE(Only(records, "consent").empty());
    const auto loads = Only(records, "load");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0]["extras"], json::object());
    EXPECT_EQ(network->gdprConsent(), false) << "the adapter keeps its flag until the next run";
}

// The other way round the answer is no longer consent: the adapter is told
// at once, and the next requests are not personalised.
TEST_F(AdsLayer, AcceptThenDeclineTellsTheAdapterAtOnce)
{
    MakeLayer();
    Initialise(true);
    LetLoadsFinish();
    Records();
    KeltoAdHandler::initializeSDK(false);
    KeltoAdHandler::initializeSDK(false); // said once
    ShowAndClose();
    LetLoadsFinish();
    const auto records = Records();
    const std::vector<json> consentFlag{json{{"call", "consent"}, {"value", false}}};
    // The whole list is compared, so a second notice from the repeated decline would fail the
    // test.
    EXPECT_EQ(Only(records, "consent"), consentFlag);
    EXPECT_EQ(network->gdprConsent(), false);
    const auto loads = Only(records, "load");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0]["extras"], json::parse(R"({"npa":"1"})"));
}

TEST_F(AdsLayer, InterstitialUnitsAreUsedInTurn)
{
    MakeLayer({"A", "B", "C"});
    Initialise(true);
    // Initialising requests A. Closing A requests B, closing B requests C, and closing C wraps
    // round to A, which gives four loads for three shows.
    for (int i = 0; i < 3; ++i) {
        LetLoadsFinish();
        ShowAndClose();
    }
    LetLoadsFinish();
    const auto records = Records();
    EXPECT_EQ(LoadedUnits(records, "interstitial"), (std::vector<std::string>{"A", "B", "C", "A"}));
    std::vector<std::string> shown;
    for (const json& r : Only(records, "show"))
        if (r["format"] == "interstitial") shown.push_back(r["unit"]);
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(Logged("HandleInterstitialOpened event received"));
    EXPECT_TRUE(Logged("HandleInterstitialClosed event received"));
}

TEST_F(AdsLayer, FailedLoadMovesOnAtTheNextPlacement)
{
    MakeLayer({"A", "B", "C"});
    // Set before initialising, because that is when the first interstitial is requested; A is the
    // unit that fails.
    SetOption(*network, "fail", "Request timed out");
    Initialise(true);
    LetLoadsFinish();
    EXPECT_TRUE(Logged("HandleInterstitialFailedToLoad event received with message: Request timed out"));
    EXPECT_EQ(MobAdsNetwork::interstitial->OnAdLoaded.handlerCount(), 0u) << "handlers detached";
    SetOption(*network, "fail", nullptr);
    Records();

    // Nothing is ready after A failed, so this placement only requests B. The second one shows B,
    // and its close requests C.
    KeltoAdHandler::showFailureInterstitial();
    LetLoadsFinish();
    KeltoAdHandler::showFailureInterstitial();
    engine->Frame();
    const auto records = Records();
    EXPECT_EQ(LoadedUnits(records, "interstitial"), (std::vector<std::string>{"B", "C"}))
        << "B after the first placement, C after B was shown and closed";
    const auto shows = Only(records, "show");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0]["unit"], "B");
}

TEST_F(AdsLayer, PlacementsOfflineShowAndLoadNothing)
{
    MakeLayer({"A", "B"});
    Initialise(true);
    SetOption(*network, "fill", false);
    LetLoadsFinish();
    // The connection drops only after initialising, since a layer that starts offline would wait
    // for a retry instead.
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Records();
    KeltoAdHandler::showPauseRestartInterstitial();
    LetLoadsFinish();
    EXPECT_TRUE(Only(Records(), "load").empty());
}

TEST_F(AdsLayer, BannerHiddenBeforeItFinishesLoadingStaysHidden)
{
    MakeLayer();
    Initialise(true);
    KeltoAdHandler::hideBanner(); // a level starts while the banner still loads
    LetLoadsFinish();
    EXPECT_TRUE(Logged("HandleAdLoaded event received"));
    EXPECT_EQ(MobAdsNetwork::instance->statusOfBanner, BannerStatus::Hide);
    EXPECT_FALSE(MobAdsNetwork::bannerView->visible());
    KeltoAdHandler::showBanner(); // the pause screen
    EXPECT_TRUE(MobAdsNetwork::bannerView->visible());
    // The three are the interstitial, banner and rewarded requests made at initialisation; a
    // banner reload would be a fourth.
    EXPECT_EQ(Only(Records(), "load").size(), 3u) << "the banner is not reloaded";
}

TEST_F(AdsLayer, FailedBannerIsNotReloadedWithinTheRun)
{
    MakeLayer();
    SetOption(*network, "fill", false);
    Initialise(true);
    LetLoadsFinish();
    EXPECT_TRUE(Logged("HandleFailedToReceiveAd event received with message: No fill"));
    // A reload would now succeed, so the absence of a load below comes from the layer and not from
    // the network.
    SetOption(*network, "fill", true);
    Records();
    KeltoAdHandler::showBanner();
    LetLoadsFinish();
    const auto records = Records();
    EXPECT_TRUE(Only(records, "load").empty());
    EXPECT_EQ(Only(records, "show").size(), 1u);
}

TEST_F(AdsLayer, OfflineAtStartInitialisesAtTheFirstRetryOnline)
{
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    MakeLayer();
    Time::SetTimeScale(0); // the retry waits in real time: a paused game retries too
    KeltoAdHandler::initializeSDK(true);
    EXPECT_TRUE(MobAdsNetwork::instance->initializedCalled);
    // Retries come every 5 seconds, so those at 5 s and 10 s both find the network down. It
    // returns at 12 s, nothing happens up to 14.9 s, and the retry at 15 s goes through.
    Seconds(12);
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    Seconds(2.9);
    EXPECT_TRUE(Only(Records(), "init").empty());
    Seconds(0.1); // 15 s: the third retry
    EXPECT_EQ(Only(Records(), "init").size(), 1u);
    // The init request is on record before the layer counts as initialised; its completion is
    // handled in a later frame.
    engine->Frame();
    EXPECT_TRUE(MobAdsNetwork::instance->initialized);
    EXPECT_FALSE(MobAdsNetwork::instance->initializedCalled);
    EXPECT_EQ(MobAdsNetwork::instance->interstitialCounter, 0);
}

TEST_F(AdsLayer, RetriesWhileOfflineKeepOneWaitPending)
{
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    MakeLayer();
    KeltoAdHandler::initializeSDK(false);
    KeltoAdHandler::initializeSDK(false); // the second call finds a retry pending
    // The retry at 5 s is still offline and waits again, and the one at 10 s gets through. Had
    // each call kept its own wait, two could have reached the network.
    Seconds(5);
    Application::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    Seconds(5);
    EXPECT_EQ(Only(Records(), "init").size(), 1u);
}

TEST_F(AdsLayer, SecondLayerRemovesItselfBeforeItRunsAnything)
{
    MobAdsNetwork* first = MakeLayer();
    engine->Frame();
    EXPECT_TRUE(Logged("Enter a valid package name in inspector view!"));
    // Cleared after the first layer has logged its start, so that an empty log later proves the
    // copy's Start never ran.
    Log::Clear();
    engine->ReplaceActiveScene("Other", 1);
    ASSERT_EQ(MobAdsNetwork::instance.get(), first) << "the layer survives scene loads";

    GameObject* copy = GameObject::Create("Ads");
    copy->AddComponent<MobAdsNetwork>();
    // The copy is gone as soon as the component is added, before any frame could run it.
    EXPECT_FALSE(copy->alive());
    engine->Frame();
    EXPECT_EQ(MobAdsNetwork::instance.get(), first);
    EXPECT_TRUE(Log::Peek().empty()) << "the copy never started";
    EXPECT_EQ(first->gameObject()->scene(), &engine->persistentScene());
}

TEST_F(AdsLayer, StartNamesThePackage)
{
    MobAdsNetwork* layer = MakeLayer();
    // Must be set before the first frame, because Start logs the name then; the store link is
    // built from the same field.
    layer->PackageName = "com.example.patrol";
    engine->Frame();
    EXPECT_TRUE(Logged("Package Name IS :com.example.patrol"));
    layer->RateUs();
    EXPECT_EQ(Application::DrainOpenedLinks(),
              std::vector<std::string>{"market://details?id=com.example.patrol"});
}

TEST_F(AdsLayer, WithoutInterstitialUnitsNoneIsEverLoaded)
{
    MakeLayer({});
    Initialise(true);
    // With units configured, a placement that has nothing ready would request one, so this covers
    // that path as well as the load at initialisation.
    KeltoAdHandler::showSuccessInterstitial();
    LetLoadsFinish();
    EXPECT_TRUE(LoadedUnits(Records(), "interstitial").empty());
}

TEST_F(AdsLayer, EventsRaisedOnTheWorkerAreActedOnInTheMainLoop)
{
    SetOption(*network, "thread", "worker");
    MakeLayer({"A", "B"});
    KeltoAdHandler::initializeSDK(true);
    // Events from another thread arrive at no fixed frame, so the test runs frames until the
    // condition holds instead of counting them.
    ASSERT_TRUE(RunUntil([] { return MobAdsNetwork::instance->initialized; }));
    ASSERT_TRUE(RunUntil([this] { return Logged("HandleInterstitialLoaded event received"); }));
    EXPECT_TRUE(MobAdsNetwork::interstitial->IsLoaded());
}

} // namespace
} // namespace patrol
