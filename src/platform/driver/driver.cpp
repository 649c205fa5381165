/*
 * Runs a script of commands against a headless engine and answers a command with one line of JSON.
 * The constructor builds the engine, its services and the command table; Run then feeds lines to
 * Execute, which has Ask parse and dispatch them and writes out the answer. A front end can call
 * Execute, Ask, Idle and Finish itself instead. These paths share State: its started flag lets
 * Start load the first scene at most once, and the context's quitting flag ends the run.
 */
#include "platform/driver/driver.h"

#include "platform/ads/ad_network_simulator.h"
#include "platform/analytics/analytics_sink.h"
#include "platform/anim/material_library.h"
#include "platform/app/application.h"
#include "platform/app/input_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/driver/driver_context.h"
#include "platform/driver/state_hash.h"
#include "platform/net/network_system.h"
#include "platform/prefs/file_prefs_backend.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/content.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/settings.h"

#include <cstdlib>
#include <fstream>
#include <iostream>

namespace patrol {
namespace {

std::string DefaultDataDir()
{
    // A variable that is set but empty counts as unset. With HOME=/home/u and no XDG_DATA_HOME the
    // result is /home/u/.local/share/mounted-patrol; with neither, it is a folder relative to the
    // working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/mounted-patrol";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/mounted-patrol";
    return ".mounted-patrol";
}

std::string Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return std::string(s);
}

void WriteAnswer(std::ostream& out, const nlohmann::json& answer)
{
    out << answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Flushed after each answer, so a program waiting at the other end of a pipe sees it before
    // sending its next command.
    out.flush();
}

nlohmann::json Failure(std::string_view word, std::string_view error)
{
    nlohmann::json j;
    j["ok"] = false;
    j["cmd"] = std::string(word);
    j["error"] = std::string(error);
    return j;
}

} // namespace

struct Driver::State {
    DriverContext ctx;
    bool started = false; // the first scene is loaded (or a script's own load ran)
};

Driver::Driver(DriverOptions options) : state_(std::make_unique<State>())
{
    DriverContext& ctx = state_->ctx;
    ctx.options = std::move(options);
    // Settled before the preferences, the analytics file and setUp take this path below.
    if (ctx.options.dataDir.empty()) ctx.options.dataDir = DefaultDataDir();
    Log::SetEcho(ctx.options.verbose);
    Content::SetRoot(ctx.options.contentDir);
    Settings::Get().Load(Content::SettingsPath());
    MaterialLibrary::Get().Load(Content::MaterialsPath());
    Application::SetHeadless(true);
    // The device's reachability starts as the settings say; `net` changes it.
    const std::string reach = Settings::Get().GetString("internetReachability", "lan");
    // Text other than none or carrier, a misspelt word included, counts as the local network.
    Application::SetInternetReachability(reach == "none" ? NetworkReachability::NotReachable
                                         : reach == "carrier"
                                             ? NetworkReachability::ReachableViaCarrierDataNetwork
                                             : NetworkReachability::ReachableViaLocalAreaNetwork);

    // Headless, frames wait for off-thread answers to settle so a run gives
    // the same results on any machine; a front end with its own frame (the
    // window) keeps real-time behaviour.
    Engine::Options engineOptions;
    engineOptions.fps = ctx.options.fps;
    engineOptions.settleHandOvers = !ctx.options.runFrame;
    ctx.engine = std::make_unique<Engine>(engineOptions);
    ctx.prefs = std::make_unique<PrefsStore>(std::make_unique<FilePrefsBackend>(ctx.options.dataDir));
    // Prefs gets a bare pointer while ctx keeps ownership, so the destructor has to take it back.
    Prefs::Install(ctx.prefs.get());
    ctx.engine->AddQuitCallback([] { Prefs::Save(); });
    InputSystem::Of(*ctx.engine);
    SceneManager::Install(*ctx.engine);
    NetworkSystem::Of(*ctx.engine);
    AdNetworkSimulator::Install(*ctx.engine);
    AnalyticsSink::Install(*ctx.engine)
        .SetOutputFile(std::filesystem::path(ctx.options.dataDir) / "analytics.jsonl");
    // The hook sees dataDir filled in and the services above installed, but no commands in the
    // table yet.
    if (ctx.options.setUp) ctx.options.setUp(*ctx.engine, ctx.options);

    AddRunCommands(ctx);
    AddObjectCommands(ctx);
    AddServiceCommands(ctx);
    if (ctx.options.addCommands) ctx.options.addCommands(ctx);
}

Driver::~Driver()
{
    // This body runs before state_ is destroyed, so Prefs lets go of the store while it still
    // exists.
    Prefs::Install(nullptr);
}

int Driver::Run(std::ostream& out)
{
    DriverContext& ctx = state_->ctx;
    if (ctx.options.scriptPath.empty() || ctx.options.scriptPath == "-") {
        ctx.scriptDir = std::filesystem::current_path();
        return Run(std::cin, out);
    }
    std::ifstream file(ctx.options.scriptPath);
    if (!file) {
        // The failure has the shape of a command's answer, so a reader of the output needs no
        // second format. No scene is loaded and no quit runs on this path.
        WriteAnswer(out, Failure("run", "cannot open script " + ctx.options.scriptPath));
        return 2;
    }
    ctx.scriptDir = std::filesystem::absolute(ctx.options.scriptPath).parent_path();
    return Run(file, out);
}

int Driver::Run(std::istream& in, std::ostream& out)
{
    std::string raw;
    int status = 0;
    bool stopped = false;
    while (!stopped && std::getline(in, raw)) stopped = !Execute(raw, out, status);
    // The input ran out, so the run still has to quit. After a quit or a strict stop Execute has
    // already set status, and Finish is skipped.
    if (!stopped) status = Finish();
    // After the quit, so the digest covers what the quit saved; a run that
    // --strict stopped gets one too, for the state it stopped in.
    if (state_->ctx.options.printHash) WriteAnswer(out, nlohmann::json{{"hash", Hash()}});
    return status;
}

std::string Driver::Hash() const
{
    const DriverContext& ctx = state_->ctx;
    return StateHash::Digest(*ctx.engine, ctx.prefs.get());
}

void Driver::Start()
{
    DriverContext& ctx = state_->ctx;
    if (ctx.scriptDir.empty()) ctx.scriptDir = std::filesystem::current_path();
    if (state_->started) return;
    // Set before the frame runs, so a runFrame hook that calls Ask does not start the run a second
    // time.
    state_->started = true;
    // The first scene of the build list, with its first frame run.
    if (SceneManager::sceneCount() > 0) SceneManager::LoadScene(0);
    ctx.RunFrames(1);
}

nlohmann::json Driver::Ask(const std::string& raw)
{
    DriverContext& ctx = state_->ctx;
    std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') return nullptr;
    std::string error;
    auto cmd = CommandLine::Parse(line, error);
    // A line that does not parse returns before Start, so it does not begin the run. The answer's
    // cmd is then the text up to the first space.
    if (!cmd || cmd->size() == 0)
        return Failure(line.substr(0, line.find(' ')), error.empty() ? "empty command" : error);
    const std::string& word = (*cmd)[0];
    // A script that opens with load brings its own scene, so the default one is not loaded ahead
    // of it. Any other first word, even an unknown one, starts the run.
    if (!state_->started && word != "load") Start();
    if (ctx.scriptDir.empty()) ctx.scriptDir = std::filesystem::current_path();
    // For load, which skipped Start, this keeps a later command from loading the first scene over
    // the script's own.
    state_->started = true;

    auto it = ctx.commands.find(word);
    if (it == ctx.commands.end()) return Failure(word, "unknown command \"" + word + "\"");
    try {
        nlohmann::json answer = it->second(ctx, *cmd);
        // A handler may return null or a bare value. It becomes an empty object, since a string
        // key cannot be set on an array or a number.
        if (!answer.is_object()) answer = nlohmann::json::object();
        answer["ok"] = true;
        return answer;
    } catch (const std::exception& e) {
        return Failure(word, e.what());
    }
}

bool Driver::quitting() const
{
    return state_->ctx.quitting;
}

bool Driver::Execute(const std::string& raw, std::ostream& out, int& status)
{
    DriverContext& ctx = state_->ctx;
    status = 0;
    const nlohmann::json answer = Ask(raw);
    if (answer.is_null()) return true;
    WriteAnswer(out, answer);
    // Tested before strict, so a command that quits ends the run with status 0 whatever its answer
    // says.
    if (ctx.quitting) return false;
    if (ctx.options.strict && !answer.value("ok", false)) {
        status = 2;
        return false;
    }
    return true;
}

bool Driver::Idle(int& status)
{
    DriverContext& ctx = state_->ctx;
    status = 0;
    // If nothing has started yet, this call runs a frame of its own in Start, so the first Idle
    // can run two frames and later ones run one.
    Start();
    ctx.RunFrames(1);
    return !ctx.quitting;
}

int Driver::Finish()
{
    DriverContext& ctx = state_->ctx;
    Start();
    // The frame inside Start can itself quit, so the flag is read only after it; otherwise the
    // quit could run twice.
    if (!ctx.quitting) ctx.Quit();
    return 0;
}

} // namespace patrol
