#pragma once
// A full-screen ad shown between screens. One load serves one show.
#include "platform/ads/ad_object.h"

#include <memory>
#include <string>

namespace patrol {

class InterstitialAd final : public AdObject {
public:
    static std::shared_ptr<InterstitialAd> Create(std::string unitId);

    AdEvent<> OnAdLeavingApplication;

    void LoadAd(const AdRequest& request) { Load(request); }
    bool IsLoaded() const;
    // Does nothing unless loaded.
    void Show() { ShowAd(); }

private:
    explicit InterstitialAd(std::string unitId) : AdObject(AdFormat::Interstitial, std::move(unitId)) {}
    void Deliver(AdEventKind kind, const std::string& message, const Reward& reward) override;
};

} // namespace patrol
