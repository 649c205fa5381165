// Commands that run frames, feed input and load scenes.
#include "platform/app/input_system.h"
#include "platform/app/key_code.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/driver/driver_context.h"
#include "platform/scene/scene_load_system.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/value_json.h"

#include <cmath>

namespace patrol {
namespace {

constexpr const char* kTouchButtons[] = {"Attack", "Mount", "Dismount", "Switch", "Jump", "Spray"};

// Reads the active scene at the moment of the call, so after a load it describes the scene that
// actually came up.
nlohmann::json SceneAnswer()
{
    nlohmann::json j;
    const Scene& s = Engine::Current().activeScene();
    j["scene"] = s.name;
    j["index"] = s.buildIndex;
    return j;
}

nlohmann::json Load(DriverContext& ctx, const CommandLine& cmd)
{
    RequireWords(cmd, 2, 2, "load SCENE");
    int index = SceneLoadSystem::Of(*ctx.engine).buildList().IndexOf(cmd[1]);
    if (index < 0) {
        SceneManager::LoadScene(cmd[1]); // logs it, as a game's request would
        throw CommandError("scene \"" + cmd[1] + "\" is not in the build list");
    }
    // The load applies at the start of the next frame, which also runs the
    // new scene's Awake and Start.
    SceneManager::LoadScene(index);
    ctx.RunFrames(1);
    if (SceneManager::GetActiveScene().buildIndex != index)
        throw CommandError("scene \"" + cmd[1] + "\" could not be loaded (see log)");
    return SceneAnswer();
}

nlohmann::json Frames(DriverContext& ctx, const CommandLine& cmd)
{
    RequireWords(cmd, 2, 2, "frames N");
    double n = NumberWord(cmd, 1, "frame count");
    if (n < 0 || n != std::floor(n) || n > 1e8) throw CommandError("bad frame count \"" + cmd[1] + "\"");
    return ctx.RunFrames(static_cast<long long>(n));
}

nlohmann::json Seconds(DriverContext& ctx, const CommandLine& cmd)
{
    RequireWords(cmd, 2, 2, "seconds S");
    double s = NumberWord(cmd, 1, "seconds");
    if (s < 0 || s > 1e6) throw CommandError("bad seconds \"" + cmd[1] + "\"");
    // ⌈S × fps⌉ after rounding off float noise: 118.4 s at 60 fps is 7104 frames.
    double x = s * ctx.options.fps;
    double r = std::round(x);
    long long frames = static_cast<long long>(std::fabs(x - r) < 1e-6 ? r : std::ceil(x));
    return ctx.RunFrames(frames);
}

nlohmann::json Key(DriverContext& ctx, const CommandLine& cmd)
{
    RequireWords(cmd, 3, 3, "key down|up|tap NAME");
    KeyCode code = KeyCodeFromName(cmd[2]);
    if (code == KeyCode::None) throw CommandError("unknown key \"" + cmd[2] + "\"");
    InputSystem& input = InputSystem::Of(*ctx.engine);
    const std::string& how = cmd[1];
    if (how == "down") {
        input.SetKey(code, true);
    } else if (how == "up") {
        input.SetKey(code, false);
    } else if (how == "tap") {
        input.SetKey(code, true);
        ctx.RunFrames(1);
        input.SetKey(code, false);
        return ctx.RunFrames(1);
    } else {
        throw CommandError("key takes down, up or tap, not \"" + how + "\"");
    }
    return {};
}

nlohmann::json Button(DriverContext& ctx, const CommandLine& cmd)
{
    RequireWords(cmd, 3, 3, "button down|up NAME");
    bool known = false;
    for (const char* b : kTouchButtons) known = known || cmd[2] == b;
    if (!known) throw CommandError("unknown button \"" + cmd[2] + "\"");
    if (cmd[1] == "up") {
        ctx.fingers.Lift(cmd[2]);
        return {};
    }
    if (cmd[1] != "down") throw CommandError("button takes down or up, not \"" + cmd[1] + "\"");
    // A finger goes down on the button as the screen shows it.
    if (const std::string why = ctx.fingers.Press(cmd[2]); !why.empty()) throw CommandError(why);
    return {};
}

nlohmann::json Axis(DriverContext& ctx, const CommandLine& cmd)
{
    RequireWords(cmd, 3, 3, "axis NAME VALUE");
    double v = NumberWord(cmd, 2, "axis value");
    // A stick's axes stop at full travel; the mouse's report any distance.
    if ((cmd[1] == "Horizontal" || cmd[1] == "Vertical") && (v < -1 || v > 1))
        throw CommandError("axis \"" + cmd[1] + "\" takes a value from -1 to 1, not " + cmd[2]);
    if (std::fabs(v) > 1e4) throw CommandError("axis value " + cmd[2] + " is out of range");
    // The stick and the look axes are held by a finger on the screen's
    // stick or look area; the scroll wheel is the mouse's own.
    if (TouchFingers::OnScreen(cmd[1])) {
        if (const std::string why = ctx.fingers.Hold(cmd[1], static_cast<float>(v)); !why.empty())
            throw CommandError(why);
        return {};
    }
    if (!InputSystem::Of(*ctx.engine).SetAxis(cmd[1], static_cast<float>(v)))
        throw CommandError("unknown axis \"" + cmd[1] + "\"");
    return {};
}

nlohmann::json TimeScale(DriverContext&, const CommandLine& cmd)
{
    RequireWords(cmd, 1, 1, "timescale");
    nlohmann::json j;
    j["value"] = ValueJson::WriteFloat(Time::timeScale());
    return j;
}

nlohmann::json SceneCmd(DriverContext&, const CommandLine& cmd)
{
    RequireWords(cmd, 1, 1, "scene");
    return SceneAnswer();
}

nlohmann::json QuitCmd(DriverContext& ctx, const CommandLine& cmd)
{
    RequireWords(cmd, 1, 1, "quit");
    return ctx.Quit();
}

} // namespace

nlohmann::json DriverContext::Quit()
{
    // Set before the engine shuts down, so the flag is already true for anything that runs during
    // the shutdown.
    quitting = true;
    // What came before the quit belongs to `log` and `events`; the answer
    // carries what the quit itself wrote.
    Log::Drain();
    DrainEvents();
    // The two drains above drop what they return. A caller who wants earlier log lines or events
    // must ask for them before quit.
    engine->Quit();
    nlohmann::json j;
    j["log"] = Log::Drain();
    j["events"] = DrainEvents();
    return j;
}

// Adds the handlers of this group to the context's table, under the word that starts each command
// line.
void AddRunCommands(DriverContext& ctx)
{
    ctx.commands["load"] = Load;
    ctx.commands["frames"] = Frames;
    ctx.commands["seconds"] = Seconds;
    ctx.commands["key"] = Key;
    ctx.commands["button"] = Button;
    ctx.commands["axis"] = Axis;
    ctx.commands["timescale"] = TimeScale;
    ctx.commands["scene"] = SceneCmd;
    ctx.commands["quit"] = QuitCmd;
}

} // namespace patrol
