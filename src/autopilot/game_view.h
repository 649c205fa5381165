#pragma once
// What a player of the game can see and do, and nothing more: the autopilot
// reaches the game only through this view, which speaks the driver's
// command language (docs/driver.md) in process. It reads what the screen
// shows (the scene, widgets, texts, where objects stand) and acts with a
// player's inputs (clicks, axes, touch buttons, keys) and the passing of
// frames. Commands that change the game from outside (set, call, move,
// spawn, load, ...) are refused, so no play decision can cheat.
#include "platform/core/vec3.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace patrol {

class Driver;

// Where an object stands and how it is turned (Euler angles in degrees).
struct Pose {
    Vec3 position;
    Vec3 euler;
};

class GameView {
public:
    explicit GameView(Driver& driver) : driver_(driver) {}

    // Reading the screen.
    std::string Scene();
    // Whether a panel, button or any other widget is on screen for a player
    // to see: drawn, and not covered by what is drawn above it. Every
    // widget is read through this, never through Active.
    bool Shown(std::string_view path);
    // Whether an object of the world (the horse, a soldier, a car, a fire)
    // is there at all, for the camera to show.
    bool Active(std::string_view path);
    std::optional<std::string> Text(std::string_view path);
    std::optional<Pose> Where(std::string_view path);
    std::vector<std::string> Find(std::string_view type);
    // A field as the game shows it (a gauge, a weapon in hand, a camera's
    // direction); null when there is nothing to read.
    nlohmann::json Read(std::string_view address);
    // What happened since the previous call of each: log lines, calls and
    // events of the ad network.
    nlohmann::json Log();
    nlohmann::json Ads();

    // A player's inputs.
    bool Click(std::string_view path);
    void Axis(std::string_view name, float value);
    // A touch button pressed or let go; false when the screen shows no such
    // button a finger can reach.
    bool Button(std::string_view name, bool down);
    void Frames(int count);
    // A driver command line that acts as an input (noise handed out by the
    // random-input generator); refused unless it is one.
    bool Input(const std::string& line);

    double time() const { return time_; }
    long long frame() const { return frame_; }
    bool over() const;

private:
    nlohmann::json Ask(const std::string& line);

    Driver& driver_;
    double time_ = 0;
    long long frame_ = 0;
};

// Whether a command word only reads the game or is one of a player's inputs.
bool IsPlayerCommand(std::string_view word);

} // namespace patrol
