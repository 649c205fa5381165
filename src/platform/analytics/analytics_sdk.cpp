/*
 * Turns each analytics call of the game into a JSON record, tagged by its kind, and submits it to
 * the current AnalyticsSink. The calls keep no state here: the sink is looked up every time and
 * holds the initialized and opted-out marks. Nothing in these functions checks that Initialize
 * came first or that the player has opted out.
 */
#include "platform/analytics/analytics_sdk.h"

#include "platform/analytics/analytics_sink.h"
#include "platform/core/text_format.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

namespace patrol {
namespace {

const char* StatusName(ProgressionStatus s)
{
    switch (s) {
    case ProgressionStatus::Start:
        return "start";
    case ProgressionStatus::Complete:
        return "complete";
    case ProgressionStatus::Fail:
        return "fail";
    }
    // Reached only by a value outside the enumerators above.
    return "?";
}

const char* ActionName(AnalyticsAdAction a)
{
    // Anything other than FailedShow is named rewardReceived, so a new action needs its own case
    // here.
    return a == AnalyticsAdAction::FailedShow ? "failedShow" : "rewardReceived";
}

// The float as the shortest decimal that reads back as it (347.6, not
// 347.600006), so the record shows the number the game sent.
double Shortest(float v)
{
    // Widening 347.6f directly would give about 347.600006; going through the text "347.6" gives
    // the double nearest to 347.6, which JSON prints in the short form.
    const std::string text = FloatToText(v);
    return std::strtod(text.c_str(), nullptr);
}

} // namespace

void AnalyticsSdk::Initialize()
{
    AnalyticsSink& sink = AnalyticsSink::Current();
    sink.Submit({{"kind", "init"}});
    sink.MarkInitialized();
}

void AnalyticsSdk::AddDesignEvent(const std::string& eventId)
{
    // Without a value the record has no "value" key at all, which keeps it distinct from an event
    // sent with 0.
    AnalyticsSink::Current().Submit({{"kind", "design"}, {"id", eventId}});
}

void AnalyticsSdk::AddDesignEvent(const std::string& eventId, float value)
{
    AnalyticsSink::Current().Submit({{"kind", "design"}, {"id", eventId}, {"value", Shortest(value)}});
}

void AnalyticsSdk::AddProgressionEvent(ProgressionStatus status, const std::string& progression1,
                                       const std::string& progression2, int score)
{
    AnalyticsSink::Current().Submit({{"kind", "progression"},
                                     {"status", StatusName(status)},
                                     {"p1", progression1},
                                     {"p2", progression2},
                                     {"score", score}});
}

void AnalyticsSdk::AddAdEvent(AnalyticsAdAction action, AnalyticsAdType, const std::string& sdkName,
                              const std::string& placement)
{
    // The ad type argument is not read; the record's type is fixed.
    AnalyticsSink::Current().Submit({{"kind", "ad"},
                                     {"action", ActionName(action)},
                                     {"type", "rewardedVideo"},
                                     {"sdk", sdkName},
                                     {"placement", placement}});
}

void AnalyticsSdk::EndSession()
{
    AnalyticsSink::Current().Submit({{"kind", "end"}});
}

void AnalyticsSdk::OptOut()
{
    // Submits no record, unlike the other calls; it only sets the mark on the sink.
    AnalyticsSink::Current().MarkOptedOut();
}

} // namespace patrol
