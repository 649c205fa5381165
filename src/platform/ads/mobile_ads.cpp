/*
 * Forwards both global calls to the current simulator; the completion callback is moved on, not
 * run here.
 */
#include "platform/ads/mobile_ads.h"

#include "platform/ads/ad_network_simulator.h"

namespace patrol {

void MobileAds::Initialize(std::function<void()> done)
{
    AdNetworkSimulator::Current().Initialize(std::move(done));
}

void MobileAds::SetiOSAppPauseOnBackground(bool pause)
{
    AdNetworkSimulator::Current().SetPauseOnBackground(pause);
}

} // namespace patrol
