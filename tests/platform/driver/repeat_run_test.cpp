// Two headless runs of the same script on fresh data folders give the same
// answers, the same `--hash` and byte-identical saved files, with web
// answers and ad events coming from other threads; another input gives
// another hash. The runs are separate `patrol run` processes, as a player
// (or the autopilot) comparing runs would start them.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace patrol {
namespace {

namespace fs = std::filesystem;

// Consent accepted (the ads start, raised on the network's worker), the feed
// answered from a canned reply, a rewarded video watched for coins; then
// level 1 played through as its scenario plays it, without its "net none".
std::string Script()
{
    std::string script = "ads set thread worker\n"
                         "http feed.example.com 200 "
                         "\"[{\\\"app_name\\\":\\\"A\\\",\\\"app_link\\\":\\\"https://example.com/a\\\","
                         "\\\"image_link\\\":\\\"https://feed.example.com/icon-a.png\\\"}]\"\n"
                         "ads set viewer earn\n"
                         "click PrivacyCanvas/PrivacyPanel/AcceptButton\n"
                         "seconds 1\n"
                         "click Canvas/HorsesButton\n"
                         "frames 1\n"
                         "click UI/FreeCoinsButton\n"
                         "click UI/StoreDialog/ContinueButton\n"
                         "frames 2\n";
    std::ifstream level(fs::path(PATROL_SOURCE_DIR) / "tests/scenarios/fight_level_1.script");
    for (std::string line; std::getline(level, line);)
        if (line != "net none") script += line + "\n";
    return script;
}

struct RunResult {
    std::string answers; // every line the run wrote, the hash line last
    std::string hash;    // that line
    std::string prefs;   // prefs.json as saved
    std::string analytics;
};

std::string ReadFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// `patrol run --hash` on a fresh data folder named `name`.
RunResult RunPatrol(const std::string& name, const std::string& script)
{
    const fs::path root = fs::path(PATROL_BINARY_DIR) / "repeat_runs" / name;
    fs::remove_all(root);
    fs::create_directories(root);
    std::ofstream(root / "run.script") << script;
    const std::string command = "SDL_AUDIODRIVER=dummy '" PATROL_BINARY_DIR
                                "/patrol' run --hash --content '" PATROL_SOURCE_DIR "/content' --data-dir '" +
                                (root / "data").string() + "' --script '" + (root / "run.script").string() +
                                "' 2>/dev/null";
    RunResult run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer;
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        run.answers.append(buffer.data(), n);
    const int status = pclose(pipe);
    EXPECT_EQ(status, 0) << command;
    const auto last = run.answers.rfind('\n', run.answers.size() - 2);
    run.hash = run.answers.substr(last == std::string::npos ? 0 : last + 1);
    run.prefs = ReadFile(root / "data" / "prefs.json");
    run.analytics = ReadFile(root / "data" / "analytics.jsonl");
    return run;
}

TEST(RepeatRun, SameScriptTwiceGivesTheSameRunAndAnotherInputAnotherHash)
{
    const std::string script = Script();
    const RunResult first = RunPatrol("first", script);
    const RunResult second = RunPatrol("second", script);
    ASSERT_EQ(first.hash.rfind("{\"hash\":\"", 0), 0u) << first.hash;
    EXPECT_EQ(first.answers.find("\"ok\":false"), std::string::npos) << "every command of the script works";
    EXPECT_NE(first.prefs.find("unlockedLevels"), std::string::npos) << first.prefs;
    EXPECT_NE(first.analytics.find("progression"), std::string::npos) << first.analytics;

    EXPECT_EQ(second.hash, first.hash);
    EXPECT_EQ(second.answers, first.answers);
    EXPECT_EQ(second.prefs, first.prefs);
    EXPECT_EQ(second.analytics, first.analytics);

    // The viewer closes the video before its end this time: no reward.
    std::string closed = script;
    closed.replace(closed.find("ads set viewer earn"), 19, "ads set viewer close");
    const RunResult other = RunPatrol("other", closed);
    EXPECT_NE(other.hash, first.hash);
    EXPECT_NE(other.prefs, first.prefs);
}

} // namespace
} // namespace patrol
