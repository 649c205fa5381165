#pragma once
// The engine side of input. The driver and the window report the raw state of
// keys, on-screen buttons, axes and the mouse as it changes (Set*); at step 2
// of every frame PollInput turns what changed since the previous frame into
// this frame's view, which Input reads. The view does not change during a
// frame.
//
// Edges: each frame sees at most one change of a key or button. A key pressed
// between frames is seen as went-down by the next frame that runs and as held
// from then on; pressed and released before any frame ran, it still gives one
// went-down frame followed by one went-up frame. Main thread only.
#include "platform/app/key_code.h"
#include "platform/core/engine_system.h"
#include "platform/core/vec2.h"

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace patrol {

class Engine;

class InputSystem final : public EngineSystem {
public:
    // The engine's input system, added to it on first use.
    static InputSystem& Of(Engine& engine);

    // Raw side. Mouse buttons are the keys Mouse0..Mouse2.
    void SetKey(KeyCode key, bool down);
    void SetButton(std::string_view name, bool down);
    // Holds the axis at `value` until it is set again. False (and nothing held)
    // for a name that is no axis or a value that is not finite. The window
    // sets the mouse axes to each frame's motion, 0 when the mouse is still.
    bool SetAxis(std::string_view name, float value);
    void SetMouseButton(int button, bool down);
    // Pixels from the lower-left corner of the screen.
    void SetMousePosition(Vec2 position);

    void PollInput() override;

    // This frame's view.
    bool key(KeyCode key) const;
    bool keyDown(KeyCode key) const;
    bool keyUp(KeyCode key) const;
    bool button(std::string_view name) const;
    bool buttonDown(std::string_view name) const;
    bool buttonUp(std::string_view name) const;
    // An unknown name reads 0 and logs one line the first time. `eased`: the
    // keys' share of Horizontal and Vertical as it ramps up (see Input).
    float axis(std::string_view name, bool eased = false) const;

    // Seconds a held movement key takes to push its axis all the way.
    static constexpr float kKeyRampSeconds = 0.35f;
    Vec2 mousePosition() const { return mousePosition_; }

private:
    // One key or button: what was last reported, the changes the frames have
    // not seen yet (a press and a release at most: a release and a new press
    // in between cancel out) and what the current frame sees.
    struct Control {
        bool raw = false;
        int unseen = 0;
        bool held = false;
        bool wentDown = false;
        bool wentUp = false;
        void Set(bool down);
        void Poll();
    };
    static constexpr int kAxisCount = 5;

    const Control* FindKey(KeyCode key) const;
    const Control* FindButton(std::string_view name) const;
    float KeyAxis(KeyCode positive, KeyCode positiveAlt, KeyCode negative, KeyCode negativeAlt) const;
    float KeyAxis(int axis) const;

    std::array<Control, kKeyCodeCount> keys_{};
    std::map<std::string, Control, std::less<>> buttons_;
    std::array<float, kAxisCount> rawAxes_{};
    std::array<float, kAxisCount> axes_{};
    std::array<float, 2> easedKeys_{}; // Horizontal and Vertical as the keys ease them in
    Vec2 rawMousePosition_;
    Vec2 mousePosition_;
    mutable std::set<std::string, std::less<>> unknownAxes_;
};

} // namespace patrol
