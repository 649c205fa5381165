/*
 * Checks the analytics sink that stands behind the SDK's static calls, along its two separate
 * outputs. Calls are kept as records that a test drains, and they are also written as JSON lines
 * to a file, which starts once Initialize has been called. Both sides are bounded and drop their
 * oldest entries. The later tests swap the write call for one that runs out of room, or damage the
 * file beforehand, to show that it ends up with whole lines in the order of the calls.
 */
#include "platform/analytics/analytics_sdk.h"
#include "platform/analytics/analytics_sink.h"
#include "support/engine_fixture.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

namespace patrol {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

class AnalyticsSinkTest : public test::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        sink = &AnalyticsSink::Install(*engine);
        // The process id keeps test processes running side by side from sharing a file.
        file = fs::path(testing::TempDir()) / ("analytics-" + std::to_string(::getpid()) + ".jsonl");
        fs::remove(file);
        sink->SetOutputFile(file);
    }
    void TearDown() override
    {
        // The file is removed after the base has torn down, so anything written on the way out is
        // removed too.
        EngineTest::TearDown();
        fs::remove(file);
    }

    // Reads the file afresh, so it shows what has reached the disk at that moment; a missing file
    // gives an empty list. A cut line makes json::parse throw, which fails the test.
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
    // Widened to double, this float is about 347.600006 and would not equal the 347.6 parsed
    // below, so the record has to carry the short decimal value.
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

// The backlog goes out ahead of the init line that releases it. A second Initialize adds its own
// init line but does not send the earlier events again, which makes five lines in total.
TEST_F(AnalyticsSinkTest, EventsBeforeInitialisationAreDeliveredThenInOrder)
{
    AnalyticsSdk::AddDesignEvent("first");
    AnalyticsSdk::AddProgressionEvent(ProgressionStatus::Start, "GamePlay", "Level", 1);
    EXPECT_TRUE(Delivered().empty()) << "nothing leaves before the SDK is initialised";
    AnalyticsSdk::Initialize();
    AnalyticsSdk::AddDesignEvent("after");
    AnalyticsSdk::Initialize(); // again: harmless, nothing is delivered twice
    const std::vector<json> lines = Delivered();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["id"], "first");
    EXPECT_EQ(lines[1]["kind"], "progression");
    EXPECT_EQ(lines[2]["kind"], "init");
    EXPECT_EQ(lines[3]["id"], "after");
    EXPECT_EQ(lines[4]["kind"], "init");
}

TEST_F(AnalyticsSinkTest, BacklogOfAPlayerWhoNeverConsentsKeepsOnlyTheNewestEvents)
{
    // With the init event, 501 more than the limit are made, so event:0 to event:500 are dropped
    // and event:501 is the oldest left.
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
    EXPECT_EQ(delivered.front()["id"], "event:501");
    EXPECT_EQ(delivered[delivered.size() - 2]["id"], "event:" + std::to_string(made - 1));
    EXPECT_EQ(delivered.back()["kind"], "init");
}

TEST_F(AnalyticsSinkTest, RecordsNotReadBackKeepOnlyTheNewest)
{
    AnalyticsSdk::Initialize();
    // Counting init there are 11 records too many: init and event:0 to event:9 go, leaving
    // event:10 in front. The file gets them all, since delivery is already running.
    for (std::size_t i = 0; i < AnalyticsSink::kMaxRecords + 10; ++i)
        AnalyticsSdk::AddDesignEvent("event:" + std::to_string(i));
    EXPECT_TRUE(Logged("Analytics: more than 1000 events not read back; the oldest are dropped"));
    const json records = sink->DrainRecords();
    ASSERT_EQ(records.size(), AnalyticsSink::kMaxRecords);
    EXPECT_EQ(records.front()["id"], "event:10") << "the init record and the first ten went";
    EXPECT_EQ(Delivered().size(), AnalyticsSink::kMaxRecords + 11)
        << "delivery does not depend on reading back";
}

TEST_F(AnalyticsSinkTest, UnwritableFileIsLoggedAndEventsStillRecorded)
{
    // The parent folder does not exist, so the file cannot be opened. The two calls are still
    // recorded.
    sink->SetOutputFile(file / "no-such-folder" / "analytics.jsonl");
    AnalyticsSdk::Initialize();
    AnalyticsSdk::AddDesignEvent("kept");
    EXPECT_TRUE(Logged("Analytics: cannot write"));
    EXPECT_EQ(sink->DrainRecords().size(), 2u);
}

// A disk with `room` bytes left: writes beyond it stop part-way, then fail
// with ENOSPC, as a full disk does. Room can be given back.
WriteCall DiskWithRoom(std::shared_ptr<std::size_t> room)
{
    // The counter is shared with the test, which can give room back while the sink holds this
    // function.
    return [room](int fd, const char* data, std::size_t size) -> long {
        if (*room == 0) {
            errno = ENOSPC;
            return -1;
        }
        // With 10 bytes of room a 16-byte line is written in part and 10 is returned, as write may
        // do; the next call then fails.
        const ssize_t written = ::write(fd, data, std::min(size, *room));
        if (written > 0) *room -= static_cast<std::size_t>(written);
        return written;
    };
}

std::string Contents(const fs::path& file)
{
    // Raw bytes, unlike Delivered, so a missing newline or a cut line can be seen.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The disk fills part-way through a line, at each point of it in turn: the
// file keeps only whole lines, the failure is logged once, the events wait,
// and once there is room again they all reach the file, in order.
TEST_F(AnalyticsSinkTest, AFullDiskCutsNoLineAndTheFileCatchesUpWhenRoomReturns)
{
    // The init line takes 16 bytes and the first event 33. Rooms 0, 1 and 10 stop within the first
    // line, 20 and 40 within the second.
    for (std::size_t room : {0u, 1u, 10u, 20u, 40u}) {
        SCOPED_TRACE(room);
        fs::remove(file);
        Log::Clear();
        // The fixture's sink pointer belongs to the first engine, which is gone after the first
        // round, so the loop uses this reference instead.
        AnalyticsSink& s = AnalyticsSink::Install(*engine);
        s.SetOutputFile(file);
        auto left = std::make_shared<std::size_t>(room);
        s.SetWriteCall(DiskWithRoom(left));
        AnalyticsSdk::Initialize(); // {"kind":"init"} is 15 bytes and a newline
        for (int i = 0; i < 5; ++i) AnalyticsSdk::AddDesignEvent("event:" + std::to_string(i));
        const std::string partial = Contents(file);
        EXPECT_TRUE(partial.empty() || partial.back() == '\n') << partial;
        EXPECT_LE(partial.size(), room);
        const auto lines = Log::Drain();
        EXPECT_EQ(
            std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.starts_with("Analytics: cannot write"); }),
            1);
        EXPECT_GT(s.waiting(), 0u);

        *left = std::size_t(-1);
        AnalyticsSdk::AddDesignEvent("room again");
        const std::vector<json> all = Delivered();
        ASSERT_EQ(all.size(), 7u);
        EXPECT_EQ(all[0]["kind"], "init");
        for (int i = 0; i < 5; ++i) EXPECT_EQ(all[1 + i]["id"], "event:" + std::to_string(i));
        EXPECT_EQ(all[6]["id"], "room again");
        EXPECT_EQ(s.waiting(), 0u);
        EXPECT_TRUE(Logged("written again;"));
        // Destroyed before the new engine is built; assigning make_unique alone would have both
        // alive for a moment.
        engine.reset();
        engine = std::make_unique<Engine>();
    }
}

TEST_F(AnalyticsSinkTest, ACutLastLineIsRepairedWhenTheFileIsOpened)
{
    // The temporary stream closes at the end of the statement, so the bytes are on file before the
    // sink opens it with its first write. The cut tail is 6 bytes long, the number the log
    // reports.
    std::ofstream(file, std::ios::binary) << "{\"kind\":\"init\"}\n{\"kind";
    AnalyticsSdk::Initialize();
    AnalyticsSdk::AddDesignEvent("next");
    EXPECT_EQ(Contents(file),
              "{\"kind\":\"init\"}\n{\"kind\":\"init\"}\n{\"id\":\"next\",\"kind\":\"design\"}\n");
    EXPECT_TRUE(Logged("ended in a cut line; cut back to its last whole line (6 bytes dropped)"));

    // A file that is nothing but a cut line is emptied.
    sink->SetOutputFile(file);
    std::ofstream(file, std::ios::binary) << "{\"kind{\"kind\":\"init\"}";
    AnalyticsSdk::AddDesignEvent("alone");
    EXPECT_EQ(Contents(file), "{\"id\":\"alone\",\"kind\":\"design\"}\n");
}

} // namespace
} // namespace patrol
