#pragma once
// What game code asks of input: this frame's keys, on-screen buttons by name,
// axes and the mouse, as the engine's InputSystem saw them at the start of the
// frame. With no engine, or before anything was reported, every key and
// button reads up and every axis 0.
//
// Axes: "Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel".
// A value the driver or the window holds wins; while none is held (0), the
// arrow keys and W/A/S/D drive Horizontal and Vertical. GetAxisRaw reads the
// keys as -1, 0 or 1; GetAxis eases a held key in like a stick pushed over
// (full after InputSystem::kKeyRampSeconds) and lets go at once, so a tap
// steers a little and a held key steadily. Held values read the same in both.
#include "platform/app/key_code.h"
#include "platform/core/vec2.h"

#include <string_view>

namespace patrol {

class Input {
public:
    // True only during the frame in which the key went down (up).
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // True while held.
    static bool GetKey(KeyCode key);

    // On-screen touch buttons: "Attack", "Mount", "Dismount", "Switch", "Jump".
    static bool GetButtonDown(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);

    // 0 primary, 1 secondary, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Pixels from the lower-left corner of the screen.
    static Vec2 mousePosition();
};

} // namespace patrol
