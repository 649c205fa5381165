/*
 * Asks the current simulator whether the ad is loaded, raises the leaving-application event itself
 * and leaves every other event kind to the base class.
 */
#include "platform/ads/interstitial_ad.h"

#include "platform/ads/ad_network_simulator.h"

namespace patrol {

std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string unitId)
{
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<InterstitialAd>(new InterstitialAd(std::move(unitId)));
}

bool InterstitialAd::IsLoaded() const
{
    return AdNetworkSimulator::Current().IsLoaded(*this);
}

void InterstitialAd::Deliver(AdEventKind kind, const std::string& message, const Reward& reward)
{
    if (kind == AdEventKind::LeftApplication)
        OnAdLeavingApplication.Raise();
    else
        AdObject::Deliver(kind, message, reward);
}

} // namespace patrol
