#include "game_setup.h"

#include "platform/ads/ad_network_simulator.h"
#include "state/run_start.h"
#include "state/store_settings.h"

namespace patrol {

void SetUpGame(Engine&, const DriverOptions&)
{
    RunStart::Reset();
    StoreSettings::Apply();
    AdNetworkSimulator::Current().ApplySettings();
}

} // namespace patrol
