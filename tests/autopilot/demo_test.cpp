// The autopilot's whole run, as `patrol demo` makes it: from a fresh data
// folder through all eight levels, checked by what it leaves behind (the
// saved progress and coins, the analytics file) and by what it met on the
// way (the ads asked for at each placement, no error in the log); the same
// seed makes the same run byte for byte; slips of the hand do not stop it.
#include "autopilot/demo.h"
#include "game_setup.h"
#include "register_game.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/mount.h>
#include <unistd.h>

namespace patrol {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct DemoRun {
    int status = -1;
    std::string story;
    std::vector<LevelResult> results;
    std::vector<AdCall> ads;
    std::string prefs;     // prefs.json as saved
    std::string analytics; // analytics.jsonl as written
};

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

DemoRun PlayFresh(std::uint32_t seed, double noise)
{
    RegisterGameTypes();
    // ctest runs each test in a process of its own, several at once.
    const fs::path data =
        fs::path(testing::TempDir()) / ("demo-" + std::to_string(getpid()) + "-" + std::to_string(seed) +
                                        "-" + std::to_string(static_cast<int>(noise * 1000)));
    fs::remove_all(data);
    DriverOptions driver;
    driver.dataDir = data.string();
    driver.contentDir = (fs::path(PATROL_SOURCE_DIR) / "content").string();
    driver.setUp = SetUpGame;
    DemoOptions options;
    options.autopilot.seed = seed;
    options.autopilot.noise = noise;
    std::ostringstream out;
    Story story(out, false);
    DemoRun run;
    run.status = RunDemo(driver, options, story);
    run.story = out.str();
    run.results = story.results();
    run.ads = story.ads();
    run.prefs = ReadFile(data / "prefs.json");
    run.analytics = ReadFile(data / "analytics.jsonl");
    fs::remove_all(data);
    return run;
}

json Entries(const DemoRun& run)
{
    return json::parse(run.prefs).at("entries");
}

class DemoRunTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { run_ = new DemoRun(PlayFresh(7, 0)); }
    static void TearDownTestSuite()
    {
        delete run_;
        run_ = nullptr;
    }
    static DemoRun* run_;
};

DemoRun* DemoRunTest::run_ = nullptr;

TEST_F(DemoRunTest, WinsEveryLevelOnce)
{
    ASSERT_EQ(run_->status, 0) << run_->story;
    EXPECT_EQ(Entries(*run_)["unlockedLevels"], json({{"int", 9}}));
    ASSERT_EQ(run_->results.size(), 8u) << run_->story;
    for (std::size_t i = 0; i < run_->results.size(); ++i) {
        EXPECT_EQ(run_->results[i].level, static_cast<int>(i) + 1);
        EXPECT_EQ(run_->results[i].attempts, 1) << "level " << i + 1;
    }
    EXPECT_EQ(run_->story.find("Error in the log"), std::string::npos) << run_->story;
}

TEST_F(DemoRunTest, CoinsAreTheStartRewardsAndVideoLessTheHorse)
{
    // A first launch starts with 500; the free coins' video pays 200; each
    // level pays 300 and its seconds left; the second horse costs 2000.
    double expected = 500 + 200 - 2000;
    for (const LevelResult& r : run_->results) expected += 300 + r.timeLeft;
    const json coins = Entries(*run_)["currency"]["float"];
    EXPECT_NEAR(std::stod(coins.get<std::string>()), expected, 0.01) << run_->story;
    EXPECT_EQ(Entries(*run_)["horse2"], json({{"int", 1}}));
    EXPECT_NE(run_->story.find("Bought the Canadian Patrol horse for 2000 coins"), std::string::npos);
}

TEST_F(DemoRunTest, AnalyticsEventsComeInTheGamesOrder)
{
    std::vector<std::string> got;
    std::istringstream lines(run_->analytics);
    for (std::string line; std::getline(lines, line);) {
        const json e = json::parse(line);
        const std::string kind = e.at("kind");
        if (kind == "design")
            got.push_back(e.at("id").get<std::string>());
        else if (kind == "progression")
            got.push_back(e.at("status").get<std::string>() + " " + std::to_string(e.at("score").get<int>()));
        else
            got.push_back(kind);
    }
    std::vector<std::string> want = {"init"};
    for (int k = 1; k <= 8; ++k) {
        const std::string n = std::to_string(k);
        want.insert(want.end(), {"screenName:GamePlay:" + n, "start " + n, "complete " + n,
                                 "LevelComplete:levelNumber:" + n});
    }
    want.push_back("GameExitted:LevelSelection:1");
    EXPECT_EQ(got, want) << run_->story;
}

TEST_F(DemoRunTest, AnAdIsAskedForAtEachPlacementPassed)
{
    auto count = [&](const std::string& call, const std::string& format, const std::string& scene, int level,
                     bool completed) {
        return std::count_if(run_->ads.begin(), run_->ads.end(), [&](const AdCall& a) {
            return a.call == call && a.format == format && a.scene == scene && a.level == level &&
                   a.completed == completed;
        });
    };
    auto asked = [&](const std::string& call, const std::string& format, const std::string& scene, int level,
                     bool completed) { return count(call, format, scene, level, completed) > 0; };
    // The ads start with the consent and load an interstitial; the play
    // button's interstitial, not ready yet, is asked for again.
    EXPECT_EQ(count("load", "interstitial", "MainMenu", 0, false), 2) << "the main menu's play button";
    EXPECT_TRUE(asked("show", "rewarded", "CharacterSelection", 0, false)) << "the free coins";
    for (int k = 1; k <= 8; ++k) {
        EXPECT_TRUE(asked("hide", "banner", "GamePlay", k, false)) << "level " << k << "'s start";
        EXPECT_TRUE(asked("show", "interstitial", "GamePlay", k, true)) << "level " << k << "'s completion";
        EXPECT_TRUE(asked("show", "banner", "GamePlay", k, true)) << "level " << k << "'s completion";
    }
}

// A hurried new player: Play at once past the privacy question, the horse
// selection never opened, so every level is ridden by the first policeman
// on the horse a new game gives him; all eight are won, and the coins are
// the start's and the rewards', with no video and no horse bought.
TEST(DemoHurried, PlayAtOnceWinsEveryLevelOnTheFirstHorse)
{
    ASSERT_TRUE(IsHurriedSeed(10));
    ASSERT_FALSE(IsHurriedSeed(1));
    const DemoRun run = PlayFresh(10, 0);
    ASSERT_EQ(run.status, 0) << run.story;
    ASSERT_EQ(run.results.size(), 8u) << run.story;
    EXPECT_NE(run.story.find("In a hurry: Play at once, no horse chosen"), std::string::npos) << run.story;
    EXPECT_EQ(run.story.find("CharacterSelection"), std::string::npos) << run.story;
    double expected = 500;
    for (const LevelResult& r : run.results) expected += 300 + r.timeLeft;
    const json coins = Entries(run)["currency"]["float"];
    EXPECT_NEAR(std::stod(coins.get<std::string>()), expected, 0.01) << run.story;
    EXPECT_FALSE(Entries(run).contains("horse2"));
}

// Two launches of `patrol demo` with the same seed on fresh folders: the
// same story, the same state digest and the same saved files.
TEST(DemoRepeat, TheSameSeedMakesTheSameRun)
{
    const fs::path patrol = fs::path(PATROL_BINARY_DIR) / "patrol";
    if (!fs::exists(patrol)) GTEST_SKIP() << "no patrol binary in " << PATROL_BINARY_DIR;
    std::vector<std::string> stories;
    std::vector<std::string> saved;
    for (int run = 0; run < 2; ++run) {
        const fs::path data = fs::path(testing::TempDir()) /
                              ("demo-repeat-" + std::to_string(getpid()) + "-" + std::to_string(run));
        fs::remove_all(data);
        const fs::path out = data.string() + ".txt";
        const std::string command = patrol.string() + " demo --seed 5 --hash --content " + PATROL_SOURCE_DIR +
                                    "/content --data-dir " + data.string() + " > " + out.string();
        ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(out);
        const std::string story = ReadFile(out);
        // The first line names the data folder, which differs.
        stories.push_back(story.substr(story.find('\n')));
        saved.push_back(ReadFile(data / "prefs.json") + ReadFile(data / "analytics.jsonl"));
        fs::remove_all(data);
        fs::remove(out);
    }
    EXPECT_NE(stories[0].find("{\"hash\":\""), std::string::npos);
    EXPECT_EQ(stories[0], stories[1]);
    EXPECT_EQ(saved[0], saved[1]);
}

// A small tmpfs of our own, filled to the last byte: a disk with no room.
// Mounting needs root (the CI runs as root); elsewhere `reason` says why not.
class FullDisk {
public:
    FullDisk()
    {
        dir_ = fs::path(testing::TempDir()) / ("full-disk-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        if (::mount("tmpfs", dir_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0) {
            reason = std::string("cannot mount a small tmpfs here: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
        fs::create_directories(data());
        std::ofstream filler(dir_ / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
        }
    }
    ~FullDisk()
    {
        if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    bool ready() const { return mounted_; }
    fs::path data() const { return dir_ / "data"; }
    std::string reason;

private:
    fs::path dir_;
    bool mounted_ = false;
};

// The autopilot wins level 1 on a disk with no room: nothing was saved, so
// the run says so in its story and fails.
TEST(DemoFullDisk, ARunWhoseProgressCannotBeSavedFails)
{
    FullDisk disk;
    if (!disk.ready()) GTEST_SKIP() << disk.reason;
    RegisterGameTypes();
    DriverOptions driver;
    driver.dataDir = disk.data().string();
    driver.contentDir = (fs::path(PATROL_SOURCE_DIR) / "content").string();
    driver.setUp = SetUpGame;
    DemoOptions options;
    options.autopilot.lastLevel = 1;
    std::ostringstream out;
    Story story(out, false);
    EXPECT_EQ(RunDemo(driver, options, story), kDemoNotSaved) << out.str();
    ASSERT_EQ(story.results().size(), 1u) << out.str();
    EXPECT_NE(out.str().find("The game's progress was not saved"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("No space left on device"), std::string::npos) << out.str();
    EXPECT_FALSE(fs::exists(disk.data() / "prefs.json"));
}

// A player's slips: now and then a wrong key or button, a flick of an axis
// or a late reaction. Every level is still won and nothing gets stuck.
TEST(DemoNoise, SlipsOfTheHandDoNotStopTheRun)
{
    for (std::uint32_t seed : {11u, 12u}) {
        const DemoRun run = PlayFresh(seed, 0.05);
        EXPECT_EQ(run.status, 0) << "seed " << seed << "\n" << run.story;
        EXPECT_EQ(Entries(run)["unlockedLevels"], json({{"int", 9}})) << "seed " << seed;
    }
}

// The full robustness run: 100 seeds with slips (ctest -C long -L long).
TEST(DemoNoiseLong, AHundredSeedsWithSlips)
{
    for (std::uint32_t seed = 1000; seed < 1100; ++seed) {
        const DemoRun run = PlayFresh(seed, 0.05);
        EXPECT_EQ(run.status, 0) << "seed " << seed << "\n" << run.story;
    }
}

} // namespace
} // namespace patrol
