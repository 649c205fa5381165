#pragma once
// Keyboard and mouse to what the game reads: keys by their KeyCode (WASD
// and the arrows drive the movement axes through the engine's input), the
// on-screen buttons the keys stand for (E = Mount and Dismount, Q = Switch,
// Space = Jump; the left mouse button away from any widget = Attack), the
// mouse position, and mouse motion as the look axes ("Mouse X", "Mouse Y")
// while the right button is held, so the pointer stays free for the screens.
// G and R press the on-screen grenade and rocket buttons: the window asks
// the canvas for them by name (pressedWidget). While the right button is
// held the pointer is captured (relative mouse mode), so looking round never
// stops at the window's edge.
//
// Escape and Backspace: Backspace is the back key (the game's Escape key
// code) on every screen. Escape is handed to the window (escapeDown, Up):
// in a level it presses the pause button, or the pause panel's resume
// button, and elsewhere it is the back key too.
#include <string>

union SDL_Event;

namespace patrol {

class InputSystem;

class InputMapper {
public:
    // Handles a keyboard or mouse event that no widget took.
    void Handle(const SDL_Event& event, InputSystem& input, int screenHeight);
    // The frame's accumulated motion goes to the look axes; called once per frame.
    void EndEvents(InputSystem& input);

    // Set for the frame in which F3 went down (the frame-time overlay).
    bool overlayToggled = false;
    // The on-screen button (by object name) a key asked to press this frame.
    std::string pressedWidget;
    // Escape went down, and up, since the window last looked (both may
    // come between two frames).
    bool escapeDown = false;
    bool escapeUp = false;

private:
    float motionX_ = 0, motionY_ = 0; // pixels since the last frame
    float wheel_ = 0;                 // wheel steps × 0.1 since the last frame
    bool looking_ = false;            // the right button is down
    bool mouseHeld_ = false;          // the mouse wrote the look axes last frame
};

} // namespace patrol
