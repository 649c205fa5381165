// The `patrol` page of the browser build. The page's script passes one
// argument: "play" (the game, index.html), "demo" (the autopilot's run told
// as a story, demo.html) or "script" (what `patrol play --fixed-clock
// --script` does natively: the driver's commands that a test put in the
// page's /script.txt, run against the window in a fresh data folder, so the
// browser tests take the same pictures as the window's tests). Saved games
// live in /save, the browser's IndexedDB store; the content is packed with
// the page under /content.
//
// While the game is played, the page (its console, the browser tests) can
// read it: Module.patrolAsk("pos Horse") answers as the driver's reading
// commands do (get, pos, active, text, scene, find, children, raycast,
// timescale). Nothing else is answered, so only the player's own fingers,
// mouse and keys change the game.
#include "autopilot/demo.h"
#include "game_setup.h"
#include "platform/desktop/play.h"
#include "platform/web/browser_save_folder.h"
#include "register_game.h"

#include <algorithm>
#include <emscripten.h>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace {

constexpr const char* kSaveFolder = "/save";
constexpr const char* kContent = "/content";

// The driver of the game being played, once its frames run.
std::weak_ptr<patrol::Driver>& Played()
{
    static std::weak_ptr<patrol::Driver> driver;
    return driver;
}

bool IsReading(const std::string& line)
{
    static constexpr const char* kReading[] = {"get",  "pos",      "active",  "text",     "scene",
                                               "find", "children", "raycast", "timescale"};
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) return false;
    const std::string word = line.substr(start, line.find_first_of(" \t", start) - start);
    return std::any_of(std::begin(kReading), std::end(kReading), [&](const char* r) { return word == r; });
}

void Play()
{
    patrol::PlayOptions options;
    options.driver.dataDir = kSaveFolder;
    options.driver.contentDir = kContent;
    options.driver.setUp = patrol::SetUpGame;
    options.watch = [](std::weak_ptr<patrol::Driver> driver) { Played() = std::move(driver); };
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

// The page's question about the game being played (one of the driver's
// reading commands); the answer is the driver's JSON line, kept until the
// next question.
extern "C" EMSCRIPTEN_KEEPALIVE const char* patrol_ask(const char* line)
{
    static std::string answer;
    nlohmann::json reply;
    const std::shared_ptr<patrol::Driver> driver = Played().lock();
    if (driver == nullptr)
        reply = {{"ok", false}, {"error", "no game is being played on this page"}};
    else if (!IsReading(line))
        reply = {{"ok", false}, {"error", "only the reading commands are answered while the game is played"}};
    else
        reply = driver->Ask(line);
    answer = reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return answer.c_str();
}

int main(int argc, char** argv)
{
    patrol::RegisterGameTypes();
    const std::string page = argc > 1 ? argv[1] : "play";
    if (page == "demo") return Demo();
    if (page == "script") return Script();
    patrol::MountSaveFolder(kSaveFolder, &Play);
    return 0;
}
