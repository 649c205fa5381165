#pragma once
// The analytics SDK as the game calls it: design events (an identifier of
// ":"-joined parts, optionally with a number), progression events, ad events
// and the end of a session. Each call reaches the engine's AnalyticsSink as
// it is made. Main thread only.
#include <string>

namespace patrol {

enum class ProgressionStatus { Start, Complete, Fail };
enum class AnalyticsAdAction { FailedShow, RewardReceived };
enum class AnalyticsAdType { RewardedVideo };

class AnalyticsSdk {
public:
    static void Initialize();
    static void AddDesignEvent(const std::string& eventId);
    static void AddDesignEvent(const std::string& eventId, float value);
    static void AddProgressionEvent(ProgressionStatus status, const std::string& progression1,
                                    const std::string& progression2, int score);
    static void AddAdEvent(AnalyticsAdAction action, AnalyticsAdType type, const std::string& sdkName,
                           const std::string& placement);
    static void EndSession();
    // Stops delivery (the player said no) until the next Initialize; events
    // made meanwhile are recorded but never delivered.
    static void OptOut();
};

} // namespace patrol
