/*
 * Wraps the autopilot in a run that plays on a new data folder unless given one, and ends in an
 * exit status. RunDemo completes the driver options, whose set-up stages the canned feed answer,
 * then builds the driver, lets PlayDemo step the autopilot to its end and checks afterwards
 * whether saves failed.
 */
#include "autopilot/demo.h"

#include "autopilot/game_view.h"
#include "autopilot/story.h"
#include "platform/net/network_system.h"
#include "platform/net/url.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/settings.h"

#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace patrol {
namespace {

} // namespace

void StageDemoWorld(Engine& engine)
{
    std::string error;
    const std::optional<Url> feed = Url::Parse(Settings::Get().GetString("feedUrl", ""), error);
    // A feed address that does not parse or has no host leaves the network unstaged.
    if (feed && !feed->host.empty())
        NetworkSystem::Of(engine).client().AddCannedAnswer(feed->host, 200, "[]");
}

int PlayDemo(Driver& driver, const DemoOptions& options, Story& story)
{
    GameView view(driver);
    Autopilot autopilot(view, story, options.autopilot);
    story.Tell(view.time(), fmt::format("The autopilot starts a new game (seed {}, levels 1 to {})",
                                        options.autopilot.seed, options.autopilot.lastLevel));
    while (autopilot.Step()) {
    }
    story.PrintSummary();
    if (autopilot.stuck()) {
        story.PrintLastLines(
            fmt::format("The run got stuck (seed {}). Its last lines:", options.autopilot.seed));
        return 1;
    }
    // Neither done nor stuck means the driver quit early, which counts as a failure too.
    return autopilot.done() ? 0 : 1;
}

// mkdtemp creates the folder and writes its name over the X's in place, so pattern then holds the
// real path.
std::string FreshDataFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "patrol-demo-XXXXXX").string();
    return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

DriverOptions DemoDriverOptions(DriverOptions options)
{
    if (options.dataDir.empty()) options.dataDir = FreshDataFolder();
    // The earlier set-up is kept before options.setUp is overwritten, and captured by value
    // because the lambda outlives this call.
    auto setUp = options.setUp;
    options.setUp = [setUp](Engine& engine, const DriverOptions& o) {
        if (setUp) setUp(engine, o);
        StageDemoWorld(engine);
    };
    return options;
}

int RunDemo(DriverOptions driverOptions, const DemoOptions& options, Story& story)
{
    driverOptions = DemoDriverOptions(std::move(driverOptions));
    if (driverOptions.dataDir.empty()) {
        story.Say(fmt::format("Cannot make a data folder for the demo in {}",
                              std::filesystem::temp_directory_path().string()));
        return 2;
    }
    story.Say(fmt::format("Saved games and analytics of this run go to {}", driverOptions.dataDir));
    Driver driver(driverOptions);
    int status = PlayDemo(driver, options, story);
    driver.Finish();
    // A game that played through but kept nothing has failed its player.
    if (const PrefsStore* prefs = Prefs::Current(); prefs != nullptr && prefs->failedSaves() > 0) {
        story.Say(fmt::format("The game's progress was not saved: {} of {} saves failed. Last: {}",
                              prefs->failedSaves(), prefs->saves(), prefs->lastSaveFailure()));
        // Only 0 is replaced, so a stuck run keeps its 1 even when saves failed too.
        if (status == 0) status = kDemoNotSaved;
    }
    if (driverOptions.printHash) story.Say(fmt::format("{{\"hash\":\"{}\"}}", driver.Hash()));
    return status;
}

} // namespace patrol
