/*
 * Calls the SDK directly instead of going through Analytics, initialising it before the event is
 * added.
 */
#include "services/analytics_probe.h"

#include "platform/analytics/analytics_sdk.h"

namespace patrol {

void AnalyticsProbe::Start()
{
    AnalyticsSdk::Initialize();
    AnalyticsSdk::AddDesignEvent("eventName", 50);
}

} // namespace patrol
