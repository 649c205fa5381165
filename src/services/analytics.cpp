/*
 * Translates the game's events into calls on the analytics SDK. The methods hold no state and pass
 * each call straight on, and level results go out in two forms.
 */
#include "services/analytics.h"

#include "platform/analytics/analytics_sdk.h"
#include "platform/core/text_format.h"

namespace patrol {

// The argument is unnamed and ignored: true and false both start the SDK.
void Analytics::initialize(bool)
{
    AnalyticsSdk::Initialize();
}

void Analytics::LogScreen(const std::string& screenName)
{
    AnalyticsSdk::AddDesignEvent("screenName:" + screenName);
}

void Analytics::LogEvent(const std::string& eventCategory, const std::string& eventName, float value)
{
    // Colons separate the parts of the event id, so one inside a category or name would add
    // another part.
    AnalyticsSdk::AddDesignEvent(eventCategory + ":" + eventName + ":" + FloatToText(value));
}

void Analytics::LogLevelStart(int levelNo)
{
    AnalyticsSdk::AddProgressionEvent(ProgressionStatus::Start, "GamePlay", "Level", levelNo);
}

void Analytics::LogLevelComplete(int levelNo)
{
    AnalyticsSdk::AddProgressionEvent(ProgressionStatus::Complete, "GamePlay", "Level", levelNo);
    // Besides the progression event, the level number goes out as the value of a design event; a
    // failed level does the same, a start does not.
    LogEvent("LevelComplete", "levelNumber", static_cast<float>(levelNo));
}

void Analytics::LogLevelFail(int levelNo)
{
    AnalyticsSdk::AddProgressionEvent(ProgressionStatus::Fail, "GamePlay", "Level", levelNo);
    LogEvent("LevelFail", "levelNumber", static_cast<float>(levelNo));
}

void Analytics::rewardedVideoFailed(const std::string& scene, int value)
{
    AnalyticsSdk::AddAdEvent(AnalyticsAdAction::FailedShow, AnalyticsAdType::RewardedVideo, scene,
                             std::to_string(value));
}

void Analytics::rewardGivenToUser(const std::string& scene, int value)
{
    // The amount is sent as text, so 5 becomes "5".
    AnalyticsSdk::AddAdEvent(AnalyticsAdAction::RewardReceived, AnalyticsAdType::RewardedVideo, scene,
                             std::to_string(value));
}

void Analytics::GameOver()
{
    AnalyticsSdk::EndSession();
}

void Analytics::optOut()
{
    AnalyticsSdk::OptOut();
}

} // namespace patrol
