#pragma once
// Which on-screen control each pointer works: the mouse, and every finger
// on a touch screen at once, so one thumb holds the stick while the other
// drags the look area or holds Fire. A pointer belongs to what it went down
// on until it lifts, wherever it slides meanwhile, as on a phone:
//
// - a button is clicked when its pointer lifts over it again; a finger that
//   slides off and lifts away clicks nothing (sliding back on before
//   lifting still clicks);
// - a touch button is held while its pointer is down, even when the finger
//   drifts off it, and let go when that pointer lifts; a button that is a
//   touch button too (the weapon switch) is both: held while down, clicked
//   when let go over it;
// - the stick follows its pointer anywhere (full deflection past its radius);
// - a finger that goes down on the free screen (no control, no panel, no
//   overlay) drags the look area, where the scene has one; the mouse there
//   is left to the window (its buttons are Attack and looking there).
//
// A control works for one pointer at a time: a second finger going down on
// a control (or on the free screen) that another pointer already holds is
// taken and does nothing, so it neither fires nor steals it. A lifted
// pointer lets go of its own control only.
//
// What a press meets is what WidgetStack finds topmost at its point, as the
// driver's presses find it, so a control covered by a panel, a fade or an ad
// is not pressed. Points are canvas units. Main thread only.
#include "platform/core/ref.h"
#include "platform/core/vec2.h"

#include <cstdint>
#include <vector>

namespace patrol {

class Behaviour;
class Button;
class TouchButton;

// Who a press comes from: the mouse, or one finger of a touch screen by the
// id the screen gives it while it is down.
struct PointerId {
    bool finger = false;
    std::int64_t id = 0;

    static PointerId Mouse() { return {}; }
    static PointerId Finger(std::int64_t id) { return {true, id}; }
    friend bool operator==(PointerId, PointerId) = default;
};

class PointerRouter {
public:
    // A pointer went down: whether a control or the look area took it (a
    // press not taken is the game's, the mouse's Attack). A pointer that is
    // already down (its lift was lost) is lifted first.
    bool Down(PointerId pointer, Vec2 canvasPoint);
    // A pointer that is down moved; others are ignored.
    void Move(PointerId pointer, Vec2 canvasPoint);
    // A pointer lifted: whether its press had been taken.
    bool Up(PointerId pointer, Vec2 canvasPoint);

    // Whether a pointer holds this control (a button, touch button or stick).
    bool Holds(const Behaviour& control) const;
    // Whether a pointer holds this button and is over it now: its pressed look.
    bool HeldOver(const Button& button) const;

    // The control a press at a canvas point works: the one the topmost
    // thing drawn there belongs to (a button's icon is the button's); null
    // when that is no control (a panel, a fade, an ad) or nothing.
    static Behaviour* ControlAt(Vec2 canvasPoint);

private:
    struct Press {
        PointerId pointer;
        Ref<Behaviour> control; // a Button, TouchButton, VirtualStick or TouchLookArea; null: none
        Ref<TouchButton> touch; // the touch button it holds: the control, or one beside its button
        bool taken = false;     // went down on a control or the free screen (not the game's)
        Vec2 at;                // canvas units, where the pointer is now
    };
    std::vector<Press> presses_; // one a pointer down, in the order they went down

    Press* Find(PointerId pointer);
    bool Held(const Behaviour* control) const;
    // Lets go of what the press holds; a button under it (at `at`) is
    // clicked when `click` is set.
    static void LetGo(Press& press, bool click);
};

} // namespace patrol
