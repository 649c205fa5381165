#pragma once
// Game controllers (any SDL maps) to what the game reads, beside keyboard
// and mouse: the left stick moves ("Horizontal", "Vertical", as W A S D),
// the right stick looks ("Mouse X", "Mouse Y", as the dragged mouse) and
// the left trigger steadies the aim (the look at a third of its speed), the
// right trigger is "Attack", A jumps, B mounts and dismounts, X switches
// weapon, Y throws a grenade, the right shoulder fires the rocket, the left
// one turns the horse, Start and Back are the back key (Escape).
//
// Menus: the D-pad moves a focus between the buttons on screen and A
// presses the focused one; B is then the back key. The focus shows from the
// first D-pad press and goes as soon as the sticks or the triggers are used.
//
// Controllers may come and go while the game runs: one plugged in is used
// at once, and unplugging it lets go of everything it held.
#include "platform/desktop/focus_navigation.h"

#include <cstdint>
#include <string>
#include <vector>

union SDL_Event;
struct _SDL_GameController;
struct _SDL_Joystick;

namespace patrol {

class InputSystem;

class Gamepad {
public:
    Gamepad() = default;
    ~Gamepad();
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;

    // Starts SDL's controller support and opens the controllers already
    // plugged in; false (no gamepads) when SDL has none.
    bool Open();
    // Controller events (added, removed, buttons, axes); others are ignored.
    void Handle(const SDL_Event& event, InputSystem& input);
    // Once per frame after the events: the sticks to the axes, over `seconds`.
    void EndEvents(InputSystem& input, float seconds);

    // The D-pad's moves and A's presses since the last call, for the menus.
    FocusMove TakeMove();
    bool TakePress();
    // Whether the focus is showing (a D-pad press since the sticks were last used).
    bool focusing() const { return focusing_; }
    int connected() const { return static_cast<int>(pads_.size()); }

    // A stand-in controller for scripts (the window's `gamepad` command):
    // plugged in and out, buttons and axes by SDL's names ("a", "dpdown",
    // "leftx", "righttrigger"; axes -1..1). False with `error` when it cannot.
    bool PlugVirtual(std::string& error);
    bool UnplugVirtual(std::string& error);
    bool SetVirtual(const std::string& control, float value, std::string& error);
    // The on-screen button (by object name) a face button asked to press this frame.
    std::string pressedWidget;
    // Start went down or up this frame: the window treats it as the keyboard's
    // Escape (pause and resume in a level, the back key elsewhere).
    bool startDown = false;
    bool startUp = false;

private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        std::int32_t id = 0; // the joystick's instance id
    };
    void Add(int deviceIndex);
    void Remove(std::int32_t id, InputSystem& input);
    void Button(int button, bool down, InputSystem& input);
    float Axis(int axis) const; // the strongest deflection over all pads, -1..1, dead zone removed

    std::vector<Pad> pads_;
    int virtualDevice_ = -1;
    _SDL_Joystick* virtualJoystick_ = nullptr;
    bool opened_ = false;
    bool focusing_ = false;
    bool movedAxes_ = false;  // the stick wrote the movement axes last frame
    bool lookedAxes_ = false; // the stick wrote the look axes last frame
    bool attackHeld_ = false;
    std::vector<FocusMove> moves_;
    int presses_ = 0;
};

} // namespace patrol
