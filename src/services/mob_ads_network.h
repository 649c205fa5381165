#pragma once
// The ad network layer: the one persistent behaviour that owns the ads SDK's
// banner, interstitial and rewarded objects, starts the SDK once the player
// has answered the consent question, builds every request from that answer,
// and keeps ads loaded so that a placement can show one at once. The second
// network's adapter gets the answer when the SDK starts; a consent taken back
// later in the run reaches it at once, one given later at the next start.
//
// The SDK raises its events on whatever thread it likes; every handler here
// only hands the event over to the main thread (the engine's hand-over queue,
// drained at the input step, also while paused), so all the layer's state and
// the callbacks it runs stay on the main thread.
#include "platform/ads/ad_event.h"
#include "platform/ads/ad_request.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "services/banner_status.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace patrol {

class BannerView;
class InterstitialAd;
class RewardedAd;

class MobAdsNetwork final : public Behaviour {
public:
    // The ad units default to the game's settings ("bannerId",
    // "rewardedVideoId", "interstitialIds" as a comma-separated list), else
    // to the test units; the scene's values win over both.
    MobAdsNetwork();

    BannerStatus statusOfBanner = BannerStatus::Show;
    std::string BannerID;
    std::string RewardedVideoId;
    std::string PackageName;                  // this app's store identifier, for RateUs
    std::vector<std::string> InterstitialIds; // used in turn; empty: no interstitial ever loads
    int interstitialCounter = -1;             // index of the unit loaded last; 0 once initialised
    bool initialized = false;                 // the SDK finished starting (never goes back)
    bool initializedCalled = false;           // a retry of the start is pending
    bool bannerUsed = true;
    bool intersitialUsed = true;
    bool rewardedAdUsed = true;
    // The callbacks of the rewarded video asked for last. They run on the main
    // thread, possibly frames after the request: hold their target by Ref.
    std::function<void()> successAction;
    std::function<void()> failAction;

    static inline Ref<MobAdsNetwork> instance;
    static inline std::shared_ptr<BannerView> bannerView;
    static inline std::shared_ptr<InterstitialAd> interstitial;
    static inline std::shared_ptr<RewardedAd> rewardedAd;

    void Awake() override;
    void Start() override;

    void InitializeAds();
    // Waits 5 s of real time (so it runs out while paused too), then tries again.
    Routine InitializeWithTimeDelay();
    // Keyword "game", and "npa" = "1" unless the player consented: read anew
    // for every request of every kind, so a changed answer applies at once.
    static AdRequest CreateAdRequest();
    void loadBanner();
    void showBanner();
    void HideBanner();
    void LoadInterstitial(int id);
    void LoadInterstitial();
    void ShowInterstitial();
    void CreateAndLoadRewardedAd();
    // Returns at once. `fail` runs during the call when no video is loaded;
    // otherwise `success` or `fail` runs once the SDK reports the outcome, and
    // neither when the player closes the video early.
    void ShowRewardedAd(std::function<void()> success, std::function<void()> fail);
    void RemoveRewardedEvents();
    void RateUs();

    // SDK events, on the main thread after the hand-over.
    void HandleInitializationComplete();
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void OnSuccess();
    void HandleRewardedAdClosed();

    static void Describe(TypeBuilder<MobAdsNetwork>& t);

private:
    void RemoveInterstitialEvents();

    // The handlers attached to the current interstitial and rewarded objects.
    struct InterstitialHandlers {
        AdHandlerId loaded = 0, failedToLoad = 0, opening = 0, closed = 0, leftApplication = 0;
    };
    struct RewardedHandlers {
        AdHandlerId loaded = 0, failedToLoad = 0, opening = 0, failedToShow = 0, earnedReward = 0, closed = 0;
    };
    InterstitialHandlers interstitialHandlers_;
    RewardedHandlers rewardedHandlers_;
    bool adapterConsent_ = false; // what the mediation adapter was told last
};

} // namespace patrol
