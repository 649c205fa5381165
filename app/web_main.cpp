// The `patrol` page of the browser build. The page's script passes one
// argument: "play" (the game, index.html), "demo" (the autopilot's run told
// as a story, demo.html) or "script" (what `patrol play --fixed-clock
// --script` does natively: the driver's commands that a test put in the
// page's /script.txt, run against the window in a fresh data folder, so the
// browser tests take the same pictures as the window's tests). Saved games
// live in /save, the browser's IndexedDB store; the content is packed with
// the page under /content.
#include "autopilot/demo.h"
#include "game_setup.h"
#include "platform/desktop/play.h"
#include "platform/web/browser_save_folder.h"
#include "register_game.h"

#include <iostream>
#include <string>

namespace {

constexpr const char* kSaveFolder = "/save";
constexpr const char* kContent = "/content";

void Play()
{
    patrol::PlayOptions options;
    options.driver.dataDir = kSaveFolder;
    options.driver.contentDir = kContent;
    options.driver.setUp = patrol::SetUpGame;
    const int status = patrol::RunPlay(options);
    if (status != 0) std::cerr << "The game could not start (status " << status << ")\n";
}

int Script()
{
    patrol::PlayOptions options;
    options.driver.dataDir = patrol::FreshDataFolder();
    options.driver.contentDir = kContent;
    options.driver.scriptPath = "/script.txt";
    options.driver.strict = true;
    options.driver.setUp = patrol::SetUpGame;
    options.hasScript = true;
    options.fixedClock = true;
    return patrol::RunPlay(options);
}

// The same run as `patrol demo --hash`: a fresh temporary folder, seed 1,
// all eight levels, so its story and hash can be set beside the native ones.
int Demo()
{
    patrol::DriverOptions driver;
    driver.contentDir = kContent;
    driver.printHash = true;
    driver.setUp = patrol::SetUpGame;
    patrol::DemoOptions options;
    patrol::Story story(std::cout, false);
    const int status = patrol::RunDemo(driver, options, story);
    std::cout << "The autopilot's run ended with status " << status << std::endl;
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    patrol::RegisterGameTypes();
    const std::string page = argc > 1 ? argv[1] : "play";
    if (page == "demo") return Demo();
    if (page == "script") return Script();
    patrol::MountSaveFolder(kSaveFolder, &Play);
    return 0;
}
