#pragma once
// A full-screen video the player chooses to watch for a reward. One load
// serves one show; the viewer either earns the reward and closes it, closes it
// early, or it fails to show.
#include "platform/ads/ad_object.h"

#include <memory>
#include <string>

namespace patrol {

class RewardedAd final : public AdObject {
public:
    static std::shared_ptr<RewardedAd> Create(std::string unitId);

    AdEvent<std::string> OnAdFailedToShow; // the network's message
    AdEvent<Reward> OnUserEarnedReward;

    void LoadAd(const AdRequest& request) { Load(request); }
    bool IsLoaded() const;
    // Not loaded: raises OnAdFailedToShow.
    void Show() { ShowAd(); }

private:
    explicit RewardedAd(std::string unitId) : AdObject(AdFormat::Rewarded, std::move(unitId)) {}
    void Deliver(AdEventKind kind, const std::string& message, const Reward& reward) override;
};

} // namespace patrol
