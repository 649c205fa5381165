// The consent answer as a whole run of the game sees it: accepting starts
// the analytics, whose events then reach their file in the data folder;
// declining leaves that file unwritten, also when it takes back an earlier
// acceptance through the main menu's Privacy button, in that run and later.
#include "game_setup.h"
#include "platform/core/log.h"
#include "platform/driver/driver.h"
#include "platform/prefs/temp_dir.h"
#include "register_game.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace patrol {
namespace {

// Runs `commands` as `patrol run` would on the real content; returns the
// exit status.
int RunGame(const std::filesystem::path& data, const std::string& commands)
{
    RegisterGameTypes();
    Log::Clear();
    DriverOptions o;
    o.contentDir = PATROL_SOURCE_DIR "/content";
    o.dataDir = data.string();
    o.strict = true;
    o.setUp = SetUpGame;
    std::istringstream in(commands);
    std::ostringstream out;
    Driver driver(o);
    return driver.Run(in, out);
}

TEST(ConsentRun, AcceptedAnalyticsWriteTheirFileAndDeclinedOnesDoNot)
{
    struct Case {
        const char* button;
        bool written;
    };
    for (const Case& c : {Case{"AcceptButton", true}, Case{"DeclineButton", false}}) {
        SCOPED_TRACE(c.button);
        TempDir data;
        ASSERT_EQ(RunGame(data.path(), "net none\nclick PrivacyCanvas/PrivacyPanel/" + std::string(c.button) +
                                           "\nframes 2\nquit\n"),
                  0);
        const std::filesystem::path file = data.path() / "analytics.jsonl";
        ASSERT_EQ(std::filesystem::exists(file), c.written);
        if (!c.written) continue;
        std::ifstream in(file);
        std::string first;
        std::getline(in, first);
        EXPECT_EQ(first, R"({"kind":"init"})");
    }
}

std::vector<std::string> Lines(const std::filesystem::path& file)
{
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(ConsentRun, AcceptanceTakenBackStopsTheAnalyticsFileNowAndOnLaterRuns)
{
    TempDir data;
    const std::filesystem::path file = data.path() / "analytics.jsonl";
    ASSERT_EQ(RunGame(data.path(), "net none\nclick PrivacyCanvas/PrivacyPanel/AcceptButton\nframes 2\n"
                                   "load GamePlay\nquit\n"),
              0);
    const std::vector<std::string> accepted = Lines(file);
    ASSERT_GT(accepted.size(), 2u) << "the init and the level's start";

    // Accepted again at this start; then taken back, and a level played.
    ASSERT_EQ(RunGame(data.path(), "net none\nframes 2\nclick Canvas/PrivacyButton\n"
                                   "click PrivacyCanvas/PrivacyPanel/DeclineButton\nload GamePlay\n"
                                   "seconds 1\nload MainMenu\nquit\n"),
              0);
    const std::vector<std::string> afterDecline = Lines(file);
    ASSERT_EQ(afterDecline.size(), accepted.size() + 1) << "only this start's init";
    EXPECT_EQ(afterDecline.back(), R"({"kind":"init"})");

    // The next launch asks again and, unanswered, writes nothing.
    ASSERT_EQ(RunGame(data.path(), "net none\nframes 2\nload GamePlay\nseconds 1\nquit\n"), 0);
    EXPECT_EQ(Lines(file), afterDecline);
}

} // namespace
} // namespace patrol
