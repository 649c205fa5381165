#pragma once
// Keys and mouse buttons, numbered as the classic engine numbers them, so
// rules that quote a key code (Escape is 27, F5 is 286) read the same here.
// Letters are their lowercase ASCII codes.
#include <string_view>

namespace patrol {

enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    F1 = 282,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    F13,
    F14,
    F15,
    LeftShift = 304,
    LeftControl = 306,
    Mouse0 = 323,
    Mouse1 = 324,
    Mouse2 = 325,
};

// One past the highest key code: the size of a table indexed by key.
inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Mouse2) + 1;

// The key for its name as the driver and the window spell it ("Escape", "F5",
// "LeftArrow", "A", "Alpha0", "Mouse0", ...; case-sensitive). None for a name
// that is no key.
KeyCode KeyCodeFromName(std::string_view name);

// Mouse0..Mouse2 for mouse buttons 0 (primary), 1 (secondary) and 2 (middle);
// None for any other number.
KeyCode MouseButtonKey(int button);

} // namespace patrol
