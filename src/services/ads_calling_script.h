#pragma once
// A test panel for the ad layer: buttons that start the SDK, show the banner,
// an interstitial and a rewarded video, and labels counting how rewarded
// videos ended.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace patrol {

class Text;

class AdsCallingScript final : public Behaviour {
public:
    int success = 0; // rewarded videos that paid off
    int fails = 0;   // rewarded requests that failed
    Ref<Text> successCount;
    Ref<Text> failCOunt;

    // Counters are kept; only the labels go back to "0".
    void InitializeAds();
    void ShowIntersitial();
    void ShowBanner();
    void HideBanner();
    void ShowRewardedAd();
    void RewardSuccessfull();
    void RewardFailed();

    static void Describe(TypeBuilder<AdsCallingScript>& t);
};

} // namespace patrol
