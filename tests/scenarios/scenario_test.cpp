// Driver scenarios on the real content: every tests/scenarios/*.script runs
// through the driver as `patrol run --strict` would run it. A comment line
// `#> {json}` after a command lists fields its answer must have (a subset
// match); the driver itself skips those lines as comments. A line
// `#! restart` ends the run there and starts the game again on the same data
// folder, as a player launching it a second time would (the commands after
// it read @FILE arguments from the working directory).
#include "game_setup.h"
#include "platform/core/log.h"
#include "platform/driver/driver.h"
#include "register_game.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace patrol {
namespace {

namespace fs = std::filesystem;

fs::path SourceDir()
{
    return fs::path(PATROL_SOURCE_DIR);
}

std::vector<std::string> Scripts()
{
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(SourceDir() / "tests" / "scenarios"))
        if (e.path().extension() == ".script") out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

// `want` holds in `got`: objects key by key, everything else equal.
bool Matches(const nlohmann::json& want, const nlohmann::json& got, std::string& where)
{
    if (want.is_object()) {
        if (!got.is_object()) return where = "not an object", false;
        for (auto& [k, v] : want.items()) {
            if (!got.contains(k)) return where = "missing \"" + k + "\"", false;
            if (!Matches(v, got[k], where)) return where = k + ": " + where, false;
        }
        return true;
    }
    if (want != got) return where = "expected " + want.dump() + ", got " + got.dump(), false;
    return true;
}

class Scenario : public ::testing::TestWithParam<std::string> {};

TEST_P(Scenario, AnswersAsExpected)
{
    RegisterGameTypes();
    Log::Clear();
    const fs::path script = SourceDir() / "tests" / "scenarios" / (GetParam() + ".script");
    std::ifstream in(script);
    ASSERT_TRUE(in) << script;

    // Expectations by command number.
    std::map<int, nlohmann::json> expected;
    std::map<int, std::string> commandText;
    std::vector<std::string> runs(1); // the script's lines, one text per run of the game
    int command = -1;
    for (std::string line; std::getline(in, line);) {
        std::string_view t = line;
        while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
        if (t.rfind("#! restart", 0) == 0) {
            runs.emplace_back();
            continue;
        }
        runs.back() += line + "\n";
        if (t.rfind("#>", 0) == 0) {
            ASSERT_GE(command, 0) << "expectation before any command: " << line;
            expected[command] = nlohmann::json::parse(t.substr(2));
        } else if (!t.empty() && t.front() != '#') {
            commandText[++command] = std::string(t);
        }
    }

    const fs::path data =
        fs::temp_directory_path() / ("scenario-" + GetParam() + "-" + std::to_string(::getpid()));
    fs::remove_all(data);
    DriverOptions o;
    o.scriptPath = script.string();
    o.contentDir = (SourceDir() / "content").string();
    o.dataDir = data.string();
    o.strict = true;
    o.setUp = SetUpGame; // as `patrol run` does: each script is a fresh run
    std::ostringstream out;
    int status = 0;
    if (runs.size() == 1) {
        Driver driver(o);
        status = driver.Run(out);
    } else {
        for (const std::string& run : runs) {
            std::istringstream commands(run);
            Driver driver(o);
            status = driver.Run(commands, out);
            if (status != 0) break;
        }
    }
    fs::remove_all(data);

    std::istringstream answers(out.str());
    int n = 0;
    for (std::string line; std::getline(answers, line); ++n) {
        nlohmann::json got = nlohmann::json::parse(line);
        auto it = expected.find(n);
        if (it == expected.end()) continue;
        std::string where;
        EXPECT_TRUE(Matches(it->second, got, where))
            << "command " << n << " `" << commandText[n] << "`: " << where << "\n  answer: " << line;
    }
    EXPECT_EQ(status, 0) << "the script stopped at a failed command:\n" << out.str();
    EXPECT_EQ(n, command + 1) << "answers: " << out.str();
}

INSTANTIATE_TEST_SUITE_P(Scripts, Scenario, ::testing::ValuesIn(Scripts()),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace patrol
