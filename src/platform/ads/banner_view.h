#pragma once
// A banner ad: a strip at the edge of the screen. It shows itself as soon as
// it has loaded unless it was hidden, and stays until hidden or destroyed.
#include "platform/ads/ad_object.h"

#include <memory>
#include <string>

namespace patrol {

enum class AdSize { SmartBanner }; // full screen width, height chosen by the network
enum class AdPosition { Top, Bottom };

class BannerView final : public AdObject {
public:
    static std::shared_ptr<BannerView> Create(std::string unitId, AdSize size, AdPosition position);

    AdEvent<> OnAdLeavingApplication;

    void LoadAd(const AdRequest& request) { Load(request); }
    void Show() { ShowAd(); }
    void Hide() { HideAd(); }

    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    // On screen: loaded, not hidden, not destroyed. Main thread.
    bool visible() const;

private:
    BannerView(std::string unitId, AdSize size, AdPosition position)
        : AdObject(AdFormat::Banner, std::move(unitId)), size_(size), position_(position)
    {
    }
    void Deliver(AdEventKind kind, const std::string& message, const Reward& reward) override;

    AdSize size_;
    AdPosition position_;
};

} // namespace patrol
