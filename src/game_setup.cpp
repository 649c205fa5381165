#include "game_setup.h"

#include "platform/ads/ad_network_simulator.h"
#include "screens/privacy/privacy_policy.h"
#include "services/mob_ads_network.h"
#include "services/rewarded_video.h"
#include "services/server_icon_ad.h"
#include "state/player_settings.h"
#include "state/run_start.h"
#include "state/store_settings.h"

namespace patrol {

void SetUpGame(Engine&, const DriverOptions&)
{
    RunStart::Reset();
    // The ad objects a run keeps between scenes belong to the run's own ad
    // network: a second run in the same process (tests, the demo's checks)
    // starts without them, as a new launch does.
    MobAdsNetwork::instance = nullptr;
    MobAdsNetwork::bannerView.reset();
    MobAdsNetwork::interstitial.reset();
    MobAdsNetwork::rewardedAd.reset();
    RewardedVideo::RewardedInterstitialFinal.clear();
    RewardedVideo::adUnitId.clear();
    RewardedVideo::rewardedAd.reset();
    RewardedVideo::FirstTimeFlag = false;
    ServerIconAD::serverAdInstance = nullptr;
    PrivacyPolicy::answeredThisRun = false;
    StoreSettings::Apply();
    PlayerSettings::Load();
    AdNetworkSimulator::Current().ApplySettings();
}

} // namespace patrol
