/*
 * Asks the current simulator whether the ad is loaded, and routes the two events that only
 * rewarded ads declare to their own subscribers.
 */
#include "platform/ads/rewarded_ad.h"

#include "platform/ads/ad_network_simulator.h"

namespace patrol {

std::shared_ptr<RewardedAd> RewardedAd::Create(std::string unitId)
{
    return std::shared_ptr<RewardedAd>(new RewardedAd(std::move(unitId)));
}

bool RewardedAd::IsLoaded() const
{
    return AdNetworkSimulator::Current().IsLoaded(*this);
}

void RewardedAd::Deliver(AdEventKind kind, const std::string& message, const Reward& reward)
{
    // FailedToShow passes on just the message and EarnedReward just the reward; other kinds go to
    // the base class whole.
    if (kind == AdEventKind::FailedToShow)
        OnAdFailedToShow.Raise(message);
    else if (kind == AdEventKind::EarnedReward)
        OnUserEarnedReward.Raise(reward);
    else
        AdObject::Deliver(kind, message, reward);
}

} // namespace patrol
