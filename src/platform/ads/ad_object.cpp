/*
 * Forwards an ad object's operations to the current engine's simulated network and turns the
 * network's answers into events. Load and ShowAd pass shared ownership, because a queued answer
 * must keep the object alive; Destroy and HideAd are done within the call and pass a plain
 * reference.
 */
#include "platform/ads/ad_object.h"

#include "platform/ads/ad_network_simulator.h"

namespace patrol {

const char* AdFormatName(AdFormat f)
{
    switch (f) {
    case AdFormat::Banner:
        return "banner";
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::Rewarded:
        return "rewarded";
    }
    return "?";
}

const char* AdEventKindName(AdEventKind k)
{
    switch (k) {
    case AdEventKind::Loaded:
        return "loaded";
    case AdEventKind::FailedToLoad:
        return "failedToLoad";
    case AdEventKind::Opening:
        return "opening";
    case AdEventKind::Closed:
        return "closed";
    case AdEventKind::LeftApplication:
        return "leftApplication";
    case AdEventKind::FailedToShow:
        return "failedToShow";
    case AdEventKind::EarnedReward:
        return "earnedReward";
    }
    return "?";
}

void AdObject::Destroy()
{
    AdNetworkSimulator::Current().Destroy(*this);
}

void AdObject::Load(const AdRequest& request)
{
    // The object must already be owned by a shared_ptr; otherwise shared_from_this throws.
    AdNetworkSimulator::Current().Load(shared_from_this(), request);
}

void AdObject::ShowAd()
{
    AdNetworkSimulator::Current().Show(shared_from_this());
}

void AdObject::HideAd()
{
    AdNetworkSimulator::Current().Hide(*this);
}

void AdObject::Deliver(AdEventKind kind, const std::string& message, const Reward&)
{
    switch (kind) {
    case AdEventKind::Loaded:
        OnAdLoaded.Raise();
        break;
    case AdEventKind::FailedToLoad:
        OnAdFailedToLoad.Raise(message);
        break;
    case AdEventKind::Opening:
        OnAdOpening.Raise();
        break;
    case AdEventKind::Closed:
        OnAdClosed.Raise();
        break;
    // LeftApplication, FailedToShow and EarnedReward have no event in this class, so a format that
    // offers one overrides Deliver, as BannerView does.
    default:
        break;
    }
}

} // namespace patrol
