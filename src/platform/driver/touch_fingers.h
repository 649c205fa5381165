#pragma once
// The driver's fingers on the on-screen controls, so a script presses only
// what a player could touch. `button down NAME` puts a finger on the touch
// button of that name, `axis Horizontal|Vertical V` on the stick that
// carries the axis, `axis "Mouse X"|"Mouse Y" V` on a free part of the look
// area; each needs its control drawn with nothing over the point touched
// (WidgetStack's rule, the one `click` follows) and is refused otherwise,
// saying what hides or covers it. After every frame a finger whose control
// is now hidden, switched off or covered (a dialog opened over it, the
// riding controls made way for the walking ones) lifts, as it would on the
// glass: the game sees the control let go, and touching it again needs it
// shown again. Keys are not on screen and do not come through here.
#include "platform/core/ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace patrol {

class TouchButton;
class TouchLookArea;
class VirtualStick;

class TouchFingers {
public:
    // A finger down on the touch button called `name` (already down: it
    // stays); empty, or why no such button can be touched now.
    std::string Press(std::string_view name);
    // The finger on the button called `name` lifts; nothing when none is down.
    void Lift(std::string_view name);
    // Whether `axis` is one a stick or the look area holds.
    static bool OnScreen(std::string_view axis);
    // Holds an on-screen axis at `value`: the finger on its stick or the
    // look area moves there, going down first when none is, and lifts once
    // both of its axes are back at 0. Empty, or why it cannot go down.
    std::string Hold(std::string_view axis, float value);
    // After a frame: lifts every finger whose control a player no longer
    // sees uncovered where the finger is.
    void LiftCovered();

private:
    struct ButtonFinger {
        std::string name;
        Ref<TouchButton> control;
    };
    // A finger on a stick or on the look area and the two axes it holds.
    template <class Control> struct AxisFinger {
        Ref<Control> control;
        float horizontal = 0.0f;
        float vertical = 0.0f;
    };

    std::string HoldStick(std::string_view axis, float value);
    std::string HoldLook(std::string_view axis, float value);
    void LiftStick();
    void LiftLook();

    std::vector<ButtonFinger> buttons_;
    AxisFinger<VirtualStick> stick_;
    AxisFinger<TouchLookArea> look_;
};

} // namespace patrol
