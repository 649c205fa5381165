#include "platform/desktop/play.h"

#include "platform/ads/ad_network_simulator.h"
#include "platform/app/application.h"
#include "platform/desktop/frame_loop.h"
#include "platform/desktop/play_session.h"
#include "platform/driver/driver_context.h"
#include "platform/scene/settings.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>

namespace patrol {
namespace {

nlohmann::json ScreenshotCommand(DriverContext&, const CommandLine& cmd)
{
    RequireWords(cmd, 2, 2, "screenshot PATH.png");
    std::string error;
    if (PlaySession::current == nullptr || !PlaySession::current->Screenshot(cmd[1], error))
        throw CommandError(error.empty() ? "no window to take a screenshot of" : error);
    nlohmann::json j;
    j["path"] = cmd[1];
    return j;
}

// `gamepad plug`, `gamepad unplug`, `gamepad CONTROL VALUE`: a stand-in
// controller, for scripts that play as a gamepad player would.
nlohmann::json GamepadCommand(DriverContext&, const CommandLine& cmd)
{
    RequireWords(cmd, 2, 3, "gamepad plug|unplug|CONTROL VALUE");
    std::string error;
    if (PlaySession::current == nullptr) throw CommandError("no window to plug a controller into");
    Gamepad& pad = PlaySession::current->gamepad();
    bool ok = false;
    if (cmd.size() == 2 && cmd[1] == "plug")
        ok = pad.PlugVirtual(error);
    else if (cmd.size() == 2 && cmd[1] == "unplug")
        ok = pad.UnplugVirtual(error);
    else if (cmd.size() == 3)
        ok = pad.SetVirtual(cmd[1], static_cast<float>(NumberWord(cmd, 2, "value")), error);
    else
        error = "gamepad plug|unplug|CONTROL VALUE";
    if (!ok) throw CommandError(error);
    return nlohmann::json::object();
}

// Lines of a pipe or standard input, read on a thread of their own so the
// window keeps drawing while no command has come.
class LineReader {
public:
    explicit LineReader(std::istream& in) : thread_([this, &in] { Read(in); }) {}
    ~LineReader() { thread_.detach(); } // a blocked read cannot be interrupted; the process ends soon after

    // The next line if one has come; `ended` once the input is over and drained.
    bool Next(std::string& line, bool& ended)
    {
        std::lock_guard lock(mutex_);
        ended = false;
        if (!lines_.empty()) {
            line = std::move(lines_.front());
            lines_.pop_front();
            return true;
        }
        ended = eof_;
        return false;
    }

private:
    void Read(std::istream& in)
    {
        std::string line;
        while (std::getline(in, line)) {
            std::lock_guard lock(mutex_);
            lines_.push_back(line);
        }
        std::lock_guard lock(mutex_);
        eof_ = true;
    }

    std::mutex mutex_;
    std::deque<std::string> lines_;
    bool eof_ = false;
    std::thread thread_;
};

} // namespace

int RunPlay(PlayOptions options)
{
    constexpr float kWindowVideoSeconds = 5;
    // Both live as long as the frames do, which in the browser is past the
    // end of this call (see RunFrameLoop).
    auto session = std::make_shared<PlaySession>(options.fixedClock, options.driver.fps);
    std::string error;
    if (!session->Open(error, options.audioOut)) {
        std::cerr << "The window cannot open here (" << error
                  << ").\nWatch the game play itself headless instead: patrol demo\n";
        return 3;
    }
    PlaySession::current = session.get();
    options.driver.runFrame = [s = session.get()](Engine& engine) { s->Frame(engine); };
    const std::string scriptPath = options.hasScript ? options.driver.scriptPath : std::string();
    options.driver.addCommands = [scriptPath](DriverContext& ctx) {
        ctx.commands["screenshot"] = &ScreenshotCommand;
        ctx.commands["gamepad"] = &GamepadCommand;
        // @FILE arguments are found next to a script file, as `patrol run` finds them.
        if (!scriptPath.empty() && scriptPath != "-")
            ctx.scriptDir = std::filesystem::absolute(scriptPath).parent_path();
    };

    int status = 0;
    {
        auto driverOwner = std::make_shared<Driver>(options.driver);
        Driver& driver = *driverOwner;
        Application::SetHeadless(false); // links open in the player's browser
        // A person watching the window sees a simulated video play for a
        // short video's length, and its count down, before it pays; the
        // settings may give another length.
        if (!options.player && !Settings::Get().Has("adsViewSeconds") &&
            !Settings::Get().Has("adsVideoSeconds")) {
            std::string unused;
            AdNetworkSimulator::Current().SetOption("videoSeconds", kWindowVideoSeconds, unused);
        }
        const std::string& path = options.driver.scriptPath;
        if (options.player) {
            // Someone plays through the driver from inside (the autopilot).
            status = options.player(driver);
            if (!driver.quitting()) driver.Finish();
        } else if (!options.hasScript) {
            // Play until the window closes or the game quits.
            if (options.watch) options.watch(driverOwner);
            RunFrameLoop([session, driverOwner] {
                int frameStatus = 0;
                if (driverOwner->Idle(frameStatus)) return true;
                PlaySession::current = nullptr;
                return false;
            });
            return 0;
        } else if (path != "-" && !path.empty()) {
            std::ifstream file(path);
            if (!file) {
                nlohmann::json answer = {
                    {"ok", false}, {"cmd", "play"}, {"error", "cannot open script " + path}};
                std::cout << answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
                PlaySession::current = nullptr;
                return 2;
            }
            // A file's commands run back to back, as `patrol run` runs them.
            std::string line;
            bool going = true;
            while (going && std::getline(file, line)) going = driver.Execute(line, std::cout, status);
            if (going) status = driver.Finish();
        } else {
            LineReader reader(std::cin);
            bool going = true;
            while (going) {
                std::string line;
                bool ended = false;
                if (reader.Next(line, ended))
                    going = driver.Execute(line, std::cout, status);
                else if (ended)
                    break;
                else
                    going = driver.Idle(status);
            }
            if (going) status = driver.Finish();
        }
    }
    PlaySession::current = nullptr;
    return status;
}

} // namespace patrol
