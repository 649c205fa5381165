/*
 * Runs static AnalyticsSdk calls against a sink installed on the fixture's engine and checks the
 * two places an event ends up. One is a list of records in memory, which DrainRecords hands over
 * and empties; the other is a file with one JSON object per line, read back through Delivered.
 * Records are kept from the first call on, while the file stays empty until Initialize releases
 * the backlog. Each store has its own cap, and the tests drive both past it to see that the oldest
 * entries go first.
 */
#include "platform/analytics/analytics_sdk.h"
#include "platform/analytics/analytics_sink.h"
#include "support/engine_fixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace patrol {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

class AnalyticsSinkTest : public test::EngineTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first because Install needs the engine.
        EngineTest::SetUp();
        sink = &AnalyticsSink::Install(*engine);
        // The process id keeps test processes running side by side apart. Tests within one process
        // share the name, hence the removal before each.
        file = fs::path(testing::TempDir()) / ("analytics-" + std::to_string(::getpid()) + ".jsonl");
        fs::remove(file);
        sink->SetOutputFile(file);
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        fs::remove(file);
    }

    // Reads the whole file anew on each call. A file that was never created gives an empty list,
    // and a line that is not valid JSON throws and so fails the test.
    std::vector<json> Delivered() const
    {
        std::vector<json> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
        return lines;
    }

    AnalyticsSink* sink = nullptr;
    fs::path file;
};

TEST_F(AnalyticsSinkTest, RecordsEveryCallInTheDriverForms)
{
    AnalyticsSdk::AddDesignEvent("screenName:GamePlay:3");
    // Widened to double, 347.6f is about 347.600006 and would not equal the 347.6 parsed below, so
    // the record has to carry the short decimal value.
    AnalyticsSdk::AddDesignEvent("eventName", 347.6f);
    AnalyticsSdk::AddProgressionEvent(ProgressionStatus::Complete, "GamePlay", "Level", 3);
    AnalyticsSdk::AddAdEvent(AnalyticsAdAction::RewardReceived, AnalyticsAdType::RewardedVideo, "MainMenu",
                             "2");
    AnalyticsSdk::Initialize();
    AnalyticsSdk::EndSession();
    const json expected = json::parse(R"([
        {"kind":"design","id":"screenName:GamePlay:3"},
        {"kind":"design","id":"eventName","value":347.6},
        {"kind":"progression","status":"complete","p1":"GamePlay","p2":"Level","score":3},
        {"kind":"ad","action":"rewardReceived","type":"rewardedVideo","sdk":"MainMenu","placement":"2"},
        {"kind":"init"},
        {"kind":"end"}
    ])");
    EXPECT_EQ(sink->DrainRecords(), expected);
    EXPECT_EQ(sink->DrainRecords(), json::array());
}

TEST_F(AnalyticsSinkTest, EventsBeforeInitialisationAreDeliveredThenInOrder)
{
    AnalyticsSdk::AddDesignEvent("first");
    AnalyticsSdk::AddProgressionEvent(ProgressionStatus::Start, "GamePlay", "Level", 1);
    EXPECT_TRUE(Delivered().empty()) << "nothing leaves before the SDK is initialised";
    AnalyticsSdk::Initialize();
    AnalyticsSdk::AddDesignEvent("after");
    AnalyticsSdk::Initialize(); // again: harmless, nothing is delivered twice
    const std::vector<json> lines = Delivered();
    // Two waiting events, the first init, "after" and the second init make five. A repeated
    // Initialize is recorded as an event of its own but does not send the backlog again.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["id"], "first");
    EXPECT_EQ(lines[1]["kind"], "progression");
    EXPECT_EQ(lines[2]["kind"], "init");
    EXPECT_EQ(lines[3]["id"], "after");
    EXPECT_EQ(lines[4]["kind"], "init");
}

TEST_F(AnalyticsSinkTest, BacklogOfAPlayerWhoNeverConsentsKeepsOnlyTheNewestEvents)
{
    const std::size_t made = AnalyticsSink::kMaxUndelivered + 500;
    for (std::size_t i = 0; i < made; ++i) AnalyticsSdk::AddDesignEvent("event:" + std::to_string(i));
    const auto lines = Log::Drain();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.starts_with("Analytics: more than 1000 events wait");
                            }),
              1)
        << "said once, not once per dropped event";

    // Consent after all: the newest of the backlog go out, in order, the
    // initialisation itself being the newest of them.
    AnalyticsSdk::Initialize();
    const std::vector<json> delivered = Delivered();
    ASSERT_EQ(delivered.size(), AnalyticsSink::kMaxUndelivered);
    // With a cap of 1000, events 0 to 1499 plus the init make 1501 entries, so the oldest 501 (0
    // to 500) are dropped.
    EXPECT_EQ(delivered.front()["id"], "event:501");
    EXPECT_EQ(delivered[delivered.size() - 2]["id"], "event:" + std::to_string(made - 1));
    EXPECT_EQ(delivered.back()["kind"], "init");
}

TEST_F(AnalyticsSinkTest, RecordsNotReadBackKeepOnlyTheNewest)
{
    AnalyticsSdk::Initialize();
    for (std::size_t i = 0; i < AnalyticsSink::kMaxRecords + 10; ++i)
        AnalyticsSdk::AddDesignEvent("event:" + std::to_string(i));
    EXPECT_TRUE(Logged("Analytics: more than 1000 events not read back; the oldest are dropped"));
    const json records = sink->DrainRecords();
    // The init and 1010 events make 1011 records, 11 over the cap of 1000.
    ASSERT_EQ(records.size(), AnalyticsSink::kMaxRecords);
    EXPECT_EQ(records.front()["id"], "event:10") << "the init record and the first ten went";
    EXPECT_EQ(Delivered().size(), AnalyticsSink::kMaxRecords + 11)
        << "delivery does not depend on reading back";
}

TEST_F(AnalyticsSinkTest, UnwritableFileIsLoggedAndEventsStillRecorded)
{
    // The folder does not exist, so opening the file fails. The two records expected below are the
    // init and "kept".
    sink->SetOutputFile(file / "no-such-folder" / "analytics.jsonl");
    AnalyticsSdk::Initialize();
    AnalyticsSdk::AddDesignEvent("kept");
    EXPECT_TRUE(Logged("Analytics: cannot write"));
    EXPECT_EQ(sink->DrainRecords().size(), 2u);
}

} // namespace
} // namespace patrol
