/*
 * Checks the exact records that calls to the Analytics wrapper leave in the sink, and that a probe
 * component sends its own when it starts. Each test makes a call or runs a frame, drains the sink
 * through Events and compares the result with JSON text. Draining empties the sink, so a
 * comparison sees just what was sent since the one before.
 */
#include "platform/analytics/analytics_sink.h"
#include "services/analytics.h"
#include "services/analytics_probe.h"
#include "services/services_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace patrol {
namespace {

using nlohmann::json;

class AnalyticsWrapper : public test::ServicesTest {
protected:
    json Events() { return sink->DrainRecords(); }
};

TEST_F(AnalyticsWrapper, ComposesWhatReachesTheSdk)
{
    // Each row pairs a call with the full list of records it must produce. Level complete and
    // level fail send two, a progression record followed by a design event with the level in its
    // id; level start sends only the progression. LogEvent joins its parts with colons, so the
    // value 7.5 ends the id as :7.5.
    struct Case {
        std::function<void()> call;
        const char* expected;
    } cases[] = {
        {[] { Analytics::LogLevelComplete(3); },
         R"([{"kind":"progression","status":"complete","p1":"GamePlay","p2":"Level","score":3},
             {"kind":"design","id":"LevelComplete:levelNumber:3"}])"},
        {[] { Analytics::LogLevelFail(5); },
         R"([{"kind":"progression","status":"fail","p1":"GamePlay","p2":"Level","score":5},
             {"kind":"design","id":"LevelFail:levelNumber:5"}])"},
        {[] { Analytics::LogLevelStart(2); },
         R"([{"kind":"progression","status":"start","p1":"GamePlay","p2":"Level","score":2}])"},
        {[] { Analytics::LogEvent("GamePlay", "MinutesPlayed:GreaterThanTwo", 3); },
         R"([{"kind":"design","id":"GamePlay:MinutesPlayed:GreaterThanTwo:3"}])"},
        {[] { Analytics::LogEvent("GamePlay", "MinutesPlayed:GreaterThanFive", 7.5f); },
         R"([{"kind":"design","id":"GamePlay:MinutesPlayed:GreaterThanFive:7.5"}])"},
        {[] { Analytics::LogEvent("RewardedVideo", "skipLevel", 4); },
         R"([{"kind":"design","id":"RewardedVideo:skipLevel:4"}])"},
        {[] { Analytics::LogScreen("GamePlay:3"); }, R"([{"kind":"design","id":"screenName:GamePlay:3"}])"},
        {[] { Analytics::rewardedVideoFailed("GamePlay", 7); },
         R"([{"kind":"ad","action":"failedShow","type":"rewardedVideo","sdk":"GamePlay","placement":"7"}])"},
        {[] { Analytics::rewardGivenToUser("CharacterSelection", 200); },
         R"([{"kind":"ad","action":"rewardReceived","type":"rewardedVideo","sdk":"CharacterSelection","placement":"200"}])"},
        {[] { Analytics::initialize(false); }, R"([{"kind":"init"}])"},
        {[] { Analytics::GameOver(); }, R"([{"kind":"end"}])"},
    };
    for (const Case& c : cases) {
        c.call();
        // Parsed values are compared, so spacing and key order in the expected text do not matter,
        // but the order of the records does. An extra record also fails.
        EXPECT_EQ(Events(), json::parse(c.expected)) << c.expected;
    }
}

TEST_F(AnalyticsWrapper, ProbeInitialisesAndSendsItsEventWhenItsSceneStarts)
{
    GameObject::Create("Probe")->AddComponent<AnalyticsProbe>();
    EXPECT_EQ(Events(), json::array()) << "nothing before Start";
    engine->Frame();
    // The probe's 50 arrives in a separate value field, unlike LogEvent, which puts the number in
    // the id. Init must come first.
    EXPECT_EQ(Events(), json::parse(R"([{"kind":"init"},{"kind":"design","id":"eventName","value":50}])"));
    EXPECT_TRUE(sink->initialized());
}

} // namespace
} // namespace patrol
