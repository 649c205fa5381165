/*
 * Passes the panel's operations on to MobAdsNetwork::instance and counts how rewarded requests
 * end. The instance is used directly, so that layer's Awake must have run before an operation that
 * forwards to it is called. Results come back through the two callbacks given to ShowRewardedAd,
 * which raise a counter and rewrite its label.
 */
#include "services/ads_calling_script.h"

#include "platform/core/type_registry.h"
#include "platform/ui/text.h"
#include "services/mob_ads_network.h"

#include <string>

namespace patrol {

void AdsCallingScript::Describe(TypeBuilder<AdsCallingScript>& t)
{
    t.Field<&AdsCallingScript::success>("success")
        .Field<&AdsCallingScript::fails>("fails")
        .Field<&AdsCallingScript::successCount>("successCount")
        .Field<&AdsCallingScript::failCOunt>("failCOunt")
        .Op<&AdsCallingScript::InitializeAds>("InitializeAds")
        .Op<&AdsCallingScript::ShowIntersitial>("ShowIntersitial")
        .Op<&AdsCallingScript::ShowBanner>("ShowBanner")
        .Op<&AdsCallingScript::HideBanner>("HideBanner")
        .Op<&AdsCallingScript::ShowRewardedAd>("ShowRewardedAd")
        .Op<&AdsCallingScript::RewardSuccessfull>("RewardSuccessfull")
        .Op<&AdsCallingScript::RewardFailed>("RewardFailed");
}

void AdsCallingScript::InitializeAds()
{
    MobAdsNetwork::instance->InitializeAds();
    successCount->text = "0";
    failCOunt->text = "0";
}

void AdsCallingScript::ShowIntersitial()
{
    MobAdsNetwork::instance->ShowInterstitial();
}

void AdsCallingScript::ShowBanner()
{
    MobAdsNetwork::instance->showBanner();
}

void AdsCallingScript::HideBanner()
{
    MobAdsNetwork::instance->HideBanner();
}

void AdsCallingScript::ShowRewardedAd()
{
    // The outcome may come frames later, after this panel's scene is gone.
    Ref<AdsCallingScript> self(this);
    // With no video ready, the second callback runs before this call returns, so the fail label
    // can change at once. Otherwise the callbacks wait for the SDK's events and look the panel up
    // again when they run.
    MobAdsNetwork::instance->ShowRewardedAd(
        [self] {
            if (AdsCallingScript* s = self.get()) s->RewardSuccessfull();
        },
        [self] {
            if (AdsCallingScript* s = self.get()) s->RewardFailed();
        });
}

void AdsCallingScript::RewardSuccessfull()
{
    ++success;
    // Written from the counter, not from the label: after three rewards and an InitializeAds the
    // label reads "0", and the next reward makes it "4".
    successCount->text = std::to_string(success);
}

void AdsCallingScript::RewardFailed()
{
    ++fails;
    failCOunt->text = std::to_string(fails);
}

} // namespace patrol
