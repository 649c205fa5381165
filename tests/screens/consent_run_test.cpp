// The consent answer as a whole run of the game sees it: accepting starts
// the analytics, whose events then reach their file in the data folder;
// declining leaves that file unwritten.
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

} // namespace
} // namespace patrol
