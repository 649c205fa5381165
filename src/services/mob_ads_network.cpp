/*
 * Starts the ads SDK and then keeps one banner, one interstitial and one rewarded video going
 * through load, show and reload. InitializeAds tries again every five seconds while the device is
 * offline, and its completion handler issues the first loads. From there the SDK's events carry
 * the cycle: a loaded banner takes the wanted visibility, and a closed interstitial or video
 * brings on the next load. The ad objects are static while the flags and handler ids belong to the
 * instance, so two working instances would overwrite each other's ads; Awake lets only one stay.
 */
#include "services/mob_ads_network.h"

#include "platform/ads/banner_view.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/ads/mediation_consent.h"
#include "platform/ads/mobile_ads.h"
#include "platform/ads/rewarded_ad.h"
#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/core/lifetime.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/settings.h"

#include <algorithm>

namespace patrol {
namespace {

// Handlers run on the SDK's thread: they copy what they carry and post the
// call to the main thread, where the layer is looked up again (it may be gone).
std::function<void()> OnMain(MobAdsNetwork* layer, void (MobAdsNetwork::*handler)())
{
    // Fetched here, on the caller's thread, so the SDK's thread later needs only this pointer and
    // makes no call to Engine::Current(). The pointer is raw: the queue has to outlive the
    // handlers.
    HandOverQueue* queue = &Engine::Current().handOver();
    Ref<MobAdsNetwork> self(layer);
    return [queue, self, handler] {
        queue->Post([self, handler] {
            if (MobAdsNetwork* m = self.get()) (m->*handler)();
        });
    };
}

std::function<void(std::string)> OnMain(MobAdsNetwork* layer,
                                        void (MobAdsNetwork::*handler)(const std::string&))
{
    HandOverQueue* queue = &Engine::Current().handOver();
    Ref<MobAdsNetwork> self(layer);
    return [queue, self, handler](std::string message) {
        // The posted call owns the text, because the SDK's call has returned by the time the main
        // thread drains the queue.
        queue->Post([self, handler, message = std::move(message)] {
            if (MobAdsNetwork* m = self.get()) (m->*handler)(message);
        });
    };
}

// A copy runs: the callback may ask for the next video and so replace itself.
void Run(const std::function<void()>& action)
{
    // Callbacks are optional, and calling an empty std::function would throw
    // std::bad_function_call.
    if (!action) return;
    std::function<void()> copy = action;
    copy();
}

bool Connected()
{
    // Only the two reachable states count as connected; any other value reads as offline.
    const NetworkReachability r = Application::internetReachability();
    return r == NetworkReachability::ReachableViaCarrierDataNetwork ||
           r == NetworkReachability::ReachableViaLocalAreaNetwork;
}

// Cuts at commas and drops empty items, but trims no spaces: "a,,b" gives "a" and "b", and an
// empty text gives an empty list.
std::vector<std::string> SplitList(const std::string& text)
{
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start <= text.size()) {
        // With no comma left, find returns npos, which min turns into the text's length. The last
        // item is then cut like the others, and start moves to length + 1, which ends the loop.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        if (comma > start) items.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return items;
}

} // namespace

// Interstitials have no test unit to fall back on, unlike the other two kinds: a missing setting
// becomes an empty list.
MobAdsNetwork::MobAdsNetwork()
    : BannerID(Settings::Get().GetString("bannerId", "test-banner")),
      RewardedVideoId(Settings::Get().GetString("rewardedVideoId", "test-rewarded")),
      InterstitialIds(SplitList(Settings::Get().GetString("interstitialIds", "")))
{
}

void MobAdsNetwork::Describe(TypeBuilder<MobAdsNetwork>& t)
{
    // LoadInterstitial has two overloads, so the cast is needed to pick the one without a
    // parameter.
    t.Field<&MobAdsNetwork::BannerID>("BannerID")
        .Field<&MobAdsNetwork::RewardedVideoId>("RewardedVideoId")
        .Field<&MobAdsNetwork::PackageName>("PackageName")
        .Field<&MobAdsNetwork::InterstitialIds>("InterstitialIds")
        .Field<&MobAdsNetwork::bannerUsed>("bannerUsed")
        .Field<&MobAdsNetwork::intersitialUsed>("intersitialUsed")
        .Field<&MobAdsNetwork::rewardedAdUsed>("rewardedAdUsed")
        .State<&MobAdsNetwork::statusOfBanner>("statusOfBanner")
        .State<&MobAdsNetwork::interstitialCounter>("interstitialCounter")
        .State<&MobAdsNetwork::initialized>("initialized")
        .State<&MobAdsNetwork::initializedCalled>("initializedCalled")
        .Op<&MobAdsNetwork::InitializeAds>("InitializeAds")
        .Op<&MobAdsNetwork::InitializeWithTimeDelay>("InitializeWithTimeDelay")
        .Op<&MobAdsNetwork::loadBanner>("loadBanner")
        .Op<&MobAdsNetwork::showBanner>("showBanner")
        .Op<&MobAdsNetwork::HideBanner>("HideBanner")
        .Op<static_cast<void (MobAdsNetwork::*)()>(&MobAdsNetwork::LoadInterstitial)>("LoadInterstitial")
        .Op<&MobAdsNetwork::ShowInterstitial>("ShowInterstitial")
        .Op<&MobAdsNetwork::CreateAndLoadRewardedAd>("CreateAndLoadRewardedAd")
        .Op<&MobAdsNetwork::RemoveRewardedEvents>("RemoveRewardedEvents")
        .Op<&MobAdsNetwork::RateUs>("RateUs");
}

void MobAdsNetwork::Awake()
{
    if (instance != nullptr) {
        // A scene that holds the layer was loaded again: the first one stays.
        Destroy(gameObject());
        // Leaves before the resets below, which would drop the ads that the first instance is
        // using.
        return;
    }
    DontDestroyOnLoad(gameObject());
    instance = this;
    // The SDK objects belong to the layer of this run; none exists yet.
    bannerView.reset();
    interstitial.reset();
    rewardedAd.reset();
}

// Starts nothing: the SDK waits for a call to InitializeAds. This only reports whether RateUs has
// a package name to work with.
void MobAdsNetwork::Start()
{
    if (instance->initialized) return;
    if (PackageName.empty())
        Log::Write("Enter a valid package name in inspector view!");
    else
        Log::Write("Package Name IS :" + PackageName);
}

// Takes one of three ways: already started, it passes on at most a withdrawn consent; offline, it
// schedules a retry; otherwise it hands over the consent and starts the SDK. `initialized` turns
// true only later, in HandleInitializationComplete.
void MobAdsNetwork::InitializeAds()
{
    if (initialized) {
        // A consent taken back reaches the second network's adapter at once,
        // not at the next run; one given later waits for the next start.
        if (adapterConsent_ && Prefs::GetInt("ConsentSet", 0) != 1) {
            MediationConsent::SetGdprConsent(false);
            // Clearing the flag makes this a one-way step within a run. If the answer goes from 1
            // to 0 and back to 1, the adapter is told false once and the condition above no longer
            // holds.
            adapterConsent_ = false;
        }
        return;
    }
    if (Application::internetReachability() == NetworkReachability::NotReachable) {
        if (!initialized) StartCoroutine(InitializeWithTimeDelay());
        return;
    }
    // Without a stored answer the adapter is told nothing, and adapterConsent_ keeps its value.
    // The hand-over comes before Initialize so that the adapter has the answer when the SDK
    // starts.
    if (Prefs::HasKey("ConsentSet")) {
        adapterConsent_ = Prefs::GetInt("ConsentSet") == 1;
        MediationConsent::SetGdprConsent(adapterConsent_);
    }
    MobileAds::Initialize(OnMain(this, &MobAdsNetwork::HandleInitializationComplete));
    // On iOS this pauses the app while a full-screen ad covers it.
    MobileAds::SetiOSAppPauseOnBackground(true);
}

Routine MobAdsNetwork::InitializeWithTimeDelay()
{
    // A retry is already waiting and will make the attempt, so a second call ends here without one
    // of its own.
    if (initializedCalled) {
        co_await WaitSeconds(0);
        co_return;
    }
    initializedCalled = true;
    co_await WaitRealtime(5);
    // Must be cleared before the call below: if the device is still offline, InitializeAds starts
    // this routine again, and a set flag would end the chain. With the network back after 12 s,
    // the attempts at 5 s and 10 s reschedule and the one at 15 s gets through.
    initializedCalled = false;
    InitializeAds();
}

void MobAdsNetwork::HandleInitializationComplete()
{
    // Set before the loads, since showBanner, HideBanner and ShowInterstitial all test it.
    initialized = true;
    if (intersitialUsed) LoadInterstitial(0);
    if (bannerUsed) loadBanner();
    if (rewardedAdUsed) CreateAndLoadRewardedAd();
    // Matches unit 0, loaded above, so the next turn goes to unit 1. Left at its initial -1, the
    // counter would pick unit 0 twice in a row.
    interstitialCounter = 0;
}

AdRequest MobAdsNetwork::CreateAdRequest()
{
    // Read for every request, so a changed answer applies to the next load.
    const int consent = Prefs::GetInt("ConsentSet", 0);
    AdRequest request;
    request.AddKeyword("game");
    // Tests for consent rather than for refusal, so a player who has not answered yet, read as 0,
    // gets the extra too.
    if (consent != 1) request.AddExtra("npa", "1");
    return request;
}

void MobAdsNetwork::loadBanner()
{
    // Done before the pointer is replaced, because afterwards the layer has no way to reach the
    // old view.
    if (bannerView) bannerView->Destroy();
    bannerView = BannerView::Create(BannerID, AdSize::SmartBanner, AdPosition::Top);
    // The handlers go on before LoadAd, so that a quick answer finds them in place.
    bannerView->OnAdLoaded.Add(OnMain(this, &MobAdsNetwork::HandleAdLoaded));
    bannerView->OnAdFailedToLoad.Add(OnMain(this, &MobAdsNetwork::HandleAdFailedToLoad));
    bannerView->OnAdOpening.Add(OnMain(this, &MobAdsNetwork::HandleAdOpened));
    bannerView->OnAdClosed.Add(OnMain(this, &MobAdsNetwork::HandleAdClosed));
    bannerView->OnAdLeavingApplication.Add(OnMain(this, &MobAdsNetwork::HandleAdLeftApplication));
    bannerView->LoadAd(CreateAdRequest());
}

void MobAdsNetwork::showBanner()
{
    // Recorded first, so a banner that is still loading picks it up in HandleAdLoaded. With no
    // view, a load is started and the banner appears through that same handler.
    statusOfBanner = BannerStatus::Show;
    if (!bannerView)
        loadBanner();
    else if (initialized)
        bannerView->Show();
}

void MobAdsNetwork::HideBanner()
{
    // Kept even when the next line returns, so a banner that arrives later is hidden on arrival.
    statusOfBanner = BannerStatus::Hide;
    if (!initialized || !bannerView) return;
    bannerView->Hide();
}

void MobAdsNetwork::HandleAdLoaded()
{
    Log::Write("HandleAdLoaded event received");
    // Applies the latest wish, not the one that held when the load began: after loadBanner and
    // then HideBanner, the finished banner goes straight to hidden.
    if (statusOfBanner == BannerStatus::Hide)
        HideBanner();
    else
        showBanner();
}

void MobAdsNetwork::HandleAdFailedToLoad(const std::string& message)
{
    Log::Write("HandleFailedToReceiveAd event received with message: " + message);
}

void MobAdsNetwork::HandleAdOpened()
{
    Log::Write("HandleAdOpened event received");
}

void MobAdsNetwork::HandleAdClosed()
{
    Log::Write("HandleAdClosed event received");
}

void MobAdsNetwork::HandleAdLeftApplication()
{
    Log::Write("HandleAdLeftApplication event received");
}

void MobAdsNetwork::LoadInterstitial(int id)
{
    // With no unit there is nothing to load (and no next unit to turn to).
    if (InterstitialIds.empty()) return;
    // An id outside the list falls back to the next unit in turn. The two overloads cannot call
    // each other endlessly, because the list is not empty here and the other one passes an index
    // inside it.
    if (id < 0 || id >= static_cast<int>(InterstitialIds.size())) {
        LoadInterstitial();
        return;
    }
    if (interstitial) interstitial->Destroy();
    // An explicit id leaves interstitialCounter alone: with three units and the counter at 0,
    // LoadInterstitial(2) followed by LoadInterstitial() loads unit 1.
    interstitial = InterstitialAd::Create(InterstitialIds[static_cast<std::size_t>(id)]);
    // These ids are valid only for the object just created, so the pointer and the ids have to
    // change together.
    InterstitialHandlers& h = interstitialHandlers_;
    h.loaded = interstitial->OnAdLoaded.Add(OnMain(this, &MobAdsNetwork::HandleInterstitialLoaded));
    h.failedToLoad =
        interstitial->OnAdFailedToLoad.Add(OnMain(this, &MobAdsNetwork::HandleInterstitialFailedToLoad));
    h.opening = interstitial->OnAdOpening.Add(OnMain(this, &MobAdsNetwork::HandleInterstitialOpened));
    h.closed = interstitial->OnAdClosed.Add(OnMain(this, &MobAdsNetwork::HandleInterstitialClosed));
    h.leftApplication = interstitial->OnAdLeavingApplication.Add(
        OnMain(this, &MobAdsNetwork::HandleInterstitialLeftApplication));
    interstitial->LoadAd(CreateAdRequest());
}

void MobAdsNetwork::LoadInterstitial()
{
    if (InterstitialIds.empty()) return;
    // With three units the counter runs 0, 1, 2, and the step to 3 wraps to 0. With a single unit,
    // each turn loads that one again.
    ++interstitialCounter;
    if (interstitialCounter < static_cast<int>(InterstitialIds.size())) {
        LoadInterstitial(interstitialCounter);
    } else {
        interstitialCounter = 0;
        LoadInterstitial(0);
    }
}

void MobAdsNetwork::ShowInterstitial()
{
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
        return;
    }
    // Only prepares an ad for a later placement: nothing shows it when the load finishes.
    if (Connected() && initialized) LoadInterstitial();
}

// Detaches the handlers but keeps the object, which the next LoadInterstitial(int) destroys.
void MobAdsNetwork::RemoveInterstitialEvents()
{
    if (!interstitial) return;
    const InterstitialHandlers& h = interstitialHandlers_;
    interstitial->OnAdLoaded.Remove(h.loaded);
    interstitial->OnAdFailedToLoad.Remove(h.failedToLoad);
    interstitial->OnAdOpening.Remove(h.opening);
    interstitial->OnAdClosed.Remove(h.closed);
    interstitial->OnAdLeavingApplication.Remove(h.leftApplication);
}

void MobAdsNetwork::HandleInterstitialLoaded()
{
    Log::Write("HandleInterstitialLoaded event received");
}

void MobAdsNetwork::HandleInterstitialFailedToLoad(const std::string& message)
{
    Log::Write("HandleInterstitialFailedToLoad event received with message: " + message);
    // No new load starts here, so a network that keeps failing is not asked in a loop; the next
    // ShowInterstitial makes the next attempt.
    RemoveInterstitialEvents();
}

void MobAdsNetwork::HandleInterstitialOpened()
{
    Log::Write("HandleInterstitialOpened event received");
}

void MobAdsNetwork::HandleInterstitialClosed()
{
    Log::Write("HandleInterstitialClosed event received");
    // Has to come before the load, which replaces both the object and the stored ids; afterwards
    // this would strip the handlers from the new ad.
    RemoveInterstitialEvents();
    LoadInterstitial();
}

void MobAdsNetwork::HandleInterstitialLeftApplication()
{
    Log::Write("HandleInterstitialLeftApplication event received");
}

void MobAdsNetwork::CreateAndLoadRewardedAd()
{
    // The previous object is left as it is: its handlers are already detached,
    // or it was never shown.
    rewardedAd = RewardedAd::Create(RewardedVideoId);
    RewardedHandlers& h = rewardedHandlers_;
    h.loaded = rewardedAd->OnAdLoaded.Add(OnMain(this, &MobAdsNetwork::HandleRewardedAdLoaded));
    h.failedToLoad =
        rewardedAd->OnAdFailedToLoad.Add(OnMain(this, &MobAdsNetwork::HandleRewardedAdFailedToLoad));
    h.opening = rewardedAd->OnAdOpening.Add(OnMain(this, &MobAdsNetwork::HandleRewardedAdOpening));
    h.failedToShow =
        rewardedAd->OnAdFailedToShow.Add(OnMain(this, &MobAdsNetwork::HandleRewardedAdFailedToShow));
    // The reward's type and amount are ignored: the event only triggers the callback given to
    // ShowRewardedAd.
    std::function<void()> success = OnMain(this, &MobAdsNetwork::OnSuccess);
    h.earnedReward = rewardedAd->OnUserEarnedReward.Add([success](const Reward&) { success(); });
    h.closed = rewardedAd->OnAdClosed.Add(OnMain(this, &MobAdsNetwork::HandleRewardedAdClosed));
    rewardedAd->LoadAd(CreateAdRequest());
}

void MobAdsNetwork::ShowRewardedAd(std::function<void()> success, std::function<void()> fail)
{
    // Stored before Show, so the handlers find this request's callbacks and not those of an
    // earlier one.
    successAction = std::move(success);
    failAction = std::move(fail);
    if (rewardedAd && rewardedAd->IsLoaded()) {
        rewardedAd->Show();
        return;
    }
    // The new video serves a later request; this one is still answered with `fail` just below.
    if (Connected() && initialized && rewardedAdUsed) CreateAndLoadRewardedAd();
    Run(failAction);
    if (rewardedAd) Log::Write("Rewarded ad is not ready yet");
}

// Uses the ids of the latest CreateAndLoadRewardedAd, so it has to run before the next one. It
// stops later events only: a call already posted to the main thread still runs.
void MobAdsNetwork::RemoveRewardedEvents()
{
    if (!rewardedAd) return;
    const RewardedHandlers& h = rewardedHandlers_;
    rewardedAd->OnAdLoaded.Remove(h.loaded);
    rewardedAd->OnAdFailedToLoad.Remove(h.failedToLoad);
    rewardedAd->OnAdOpening.Remove(h.opening);
    rewardedAd->OnAdFailedToShow.Remove(h.failedToShow);
    rewardedAd->OnUserEarnedReward.Remove(h.earnedReward);
    rewardedAd->OnAdClosed.Remove(h.closed);
}

void MobAdsNetwork::HandleRewardedAdLoaded()
{
    Log::Write("RewardedAdLoaded event received");
}

void MobAdsNetwork::HandleRewardedAdFailedToLoad(const std::string& message)
{
    // As with interstitials, a failed load is not repeated here; the next ShowRewardedAd asks
    // again.
    RemoveRewardedEvents();
    Log::Write("RewardedAdFailedToLoad event received with message: " + message);
}

void MobAdsNetwork::HandleRewardedAdOpening()
{
    Log::Write("RewardedAdOpening event received");
}

void MobAdsNetwork::HandleRewardedAdFailedToShow(const std::string& message)
{
    RemoveRewardedEvents();
    // Runs while the failed video is still the current one; its replacement is requested only
    // afterwards.
    Run(failAction);
    CreateAndLoadRewardedAd();
    Log::Write("RewardedAdFailedToShow event received with message: " + message);
}

// Tied to the reward event, so HandleRewardedAdClosed runs no callback and only prepares the next
// video.
void MobAdsNetwork::OnSuccess()
{
    Run(successAction);
}

void MobAdsNetwork::HandleRewardedAdClosed()
{
    RemoveRewardedEvents();
    CreateAndLoadRewardedAd();
    Log::Write("RewardedAdClosed event received");
}

void MobAdsNetwork::RateUs()
{
    // The market scheme opens the Android store at this app's page. PackageName has no default in
    // the constructor, so the scene has to supply it.
    Application::OpenURL("market://details?id=" + PackageName);
}

} // namespace patrol
