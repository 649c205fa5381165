/*
 * Creates banners, answers whether one is visible, and raises the event that banners add to those
 * of AdObject.
 */
#include "platform/ads/banner_view.h"

#include "platform/ads/ad_network_simulator.h"

namespace patrol {

std::shared_ptr<BannerView> BannerView::Create(std::string unitId, AdSize size, AdPosition position)
{
    // Shared ownership from the start is required, since loading and showing call
    // shared_from_this.
    return std::shared_ptr<BannerView>(new BannerView(std::move(unitId), size, position));
}

bool BannerView::visible() const
{
    return AdNetworkSimulator::Current().IsVisible(*this);
}

void BannerView::Deliver(AdEventKind kind, const std::string& message, const Reward& reward)
{
    if (kind == AdEventKind::LeftApplication)
        OnAdLeavingApplication.Raise();
    else
        AdObject::Deliver(kind, message, reward);
}

} // namespace patrol
