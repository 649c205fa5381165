/*
 * Gives each ad moment its own entry point and forwards it to MobAdsNetwork::instance, which must
 * be set by then because it is used directly. The only state touched here is the stored consent
 * answer, written before the SDK is started.
 */
#include "services/kelto_ad_handler.h"

#include "platform/prefs/prefs.h"
#include "services/mob_ads_network.h"

namespace patrol {

void KeltoAdHandler::initializeSDK(bool consent)
{
    // Stored first because InitializeAds and the later ad requests read the key. A refusal is
    // written as 0, not left out: InitializeAds passes on an answer only if the key exists.
    Prefs::SetInt("ConsentSet", consent ? 1 : 0);
    Prefs::Save();
    MobAdsNetwork::instance->InitializeAds();
}

void KeltoAdHandler::showBanner()
{
    MobAdsNetwork::instance->showBanner();
}

void KeltoAdHandler::hideBanner()
{
    MobAdsNetwork::instance->HideBanner();
}

// The interstitial placements behave alike: no unit, cap or pause of their own.
void KeltoAdHandler::showPlayButtonInterstitial()
{
    MobAdsNetwork::instance->ShowInterstitial();
}

void KeltoAdHandler::showExitInterstitial()
{
    MobAdsNetwork::instance->ShowInterstitial();
}

void KeltoAdHandler::showSuccessInterstitial()
{
    MobAdsNetwork::instance->ShowInterstitial();
}

void KeltoAdHandler::showFailureInterstitial()
{
    MobAdsNetwork::instance->ShowInterstitial();
}

void KeltoAdHandler::showPauseRestartInterstitial()
{
    MobAdsNetwork::instance->ShowInterstitial();
}

void KeltoAdHandler::showPauseMenuInterstitial()
{
    MobAdsNetwork::instance->ShowInterstitial();
}

} // namespace patrol
