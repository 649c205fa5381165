#pragma once
// The game's analytics vocabulary: screens, level progress, counted events
// and rewarded-video outcomes, composed into the SDK's design, progression
// and ad events. No state; every call is forwarded as it comes, whether or
// not the SDK has been initialised.
#include <string>

namespace patrol {

class Analytics {
public:
    Analytics() = delete;

    static void initialize(bool val); // `val` is not used
    // Design event "screenName:<screenName>".
    static void LogScreen(const std::string& screenName);
    // Design event "<eventCategory>:<eventName>:<value>", the value written as
    // a float (1 → "1", 2.5 → "2.5"); no separate event value.
    static void LogEvent(const std::string& eventCategory, const std::string& eventName, float value);
    static void LogLevelStart(int levelNo);
    static void LogLevelComplete(int levelNo); // then "LevelComplete:levelNumber:<levelNo>"
    static void LogLevelFail(int levelNo);     // then "LevelFail:levelNumber:<levelNo>"
    static void rewardedVideoFailed(const std::string& scene, int value);
    static void rewardGivenToUser(const std::string& scene, int value);
    static void GameOver(); // ends the session
    // The player declined: nothing more reaches the service, and nothing
    // waiting is sent, until `initialize` runs again after an acceptance.
    static void optOut();
};

} // namespace patrol
