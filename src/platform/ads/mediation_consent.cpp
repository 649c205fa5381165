/*
 * Passes the player's consent choice straight to the current ad network simulator.
 */
#include "platform/ads/mediation_consent.h"

#include "platform/ads/ad_network_simulator.h"

namespace patrol {

void MediationConsent::SetGdprConsent(bool consent)
{
    AdNetworkSimulator::Current().SetConsent(consent);
}

} // namespace patrol
