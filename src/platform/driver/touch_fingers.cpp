/*
 * Plays a player's fingers on touch buttons, a stick and a look area. Press and Hold search the
 * loaded objects for a matching control that can be touched, then remember it with the finger;
 * when none can, they return the reason as text. Buttons have one finger per name, while the stick
 * and the look area have one each that carries two axes. LiftCovered is meant to run after a frame
 * and applies the same touch test to the fingers already down.
 */
#include "platform/driver/touch_fingers.h"

#include "platform/app/input_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/lifetime.h"
#include "platform/scene/object_path.h"
#include "platform/touch/touch_button.h"
#include "platform/touch/touch_look_area.h"
#include "platform/touch/virtual_stick.h"
#include "platform/ui/widget_stack.h"

#include <algorithm>

namespace patrol {
namespace {

bool IsStickAxis(std::string_view axis)
{
    return axis == "Horizontal" || axis == "Vertical";
}

bool IsLookAxis(std::string_view axis)
{
    return axis == "Mouse X" || axis == "Mouse Y";
}

// Every control of type T, shown or not, that `carries` picks, in scene order.
template <class T, class Pick> std::vector<T*> ControlsThat(Pick carries)
{
    std::vector<T*> out;
    // Inactive objects are included so that Touchable can report a hidden control as "is not
    // active" and not as missing from the screen.
    ForEachLoadedObject(true, [&](GameObject& g) {
        for (T* c : g.GetComponents<T>())
            if (carries(*c)) out.push_back(c);
        return true;
    });
    return out;
}

// Why a finger cannot touch this control now (empty when it can): not
// shown, switched off, or covered where it would go down. A look area is
// touched anywhere on it, a control at its centre.
std::string Untouched(const std::vector<WidgetStack::Entry>& drawn, const Behaviour& control, bool area)
{
    const GameObject& g = *control.gameObject();
    // The first test that fails supplies the reason, so a hidden control is reported as not active
    // even if it is covered too.
    if (!g.activeInHierarchy()) return "is not active";
    if (!control.enabled) return "is switched off";
    return area ? WidgetStack::Untouchable(drawn, g) : WidgetStack::Blocking(drawn, g);
}

// The first of `controls` a finger can touch, or null with `why` naming
// what keeps the first of them from it.
template <class T>
T* Touchable(const std::vector<T*>& controls, bool area, const std::string& what, std::string& why)
{
    if (controls.empty()) {
        why = "no " + what + " is on this screen";
        return nullptr;
    }
    // Taken once, so all the candidates are judged against the same picture of the screen.
    const std::vector<WidgetStack::Entry> drawn = WidgetStack::Drawn();
    std::string first;
    for (T* c : controls) {
        std::string reason = Untouched(drawn, *c, area);
        // A later control can still win: with two Jump buttons, the first hidden and the second in
        // the open, the second is returned and why stays empty.
        if (reason.empty()) return c;
        if (first.empty()) first = "\"" + UniquePath(*c->gameObject()) + "\" " + reason;
    }
    why = "the " + what + " " + first;
    return nullptr;
}

} // namespace

std::string TouchFingers::Press(std::string_view name)
{
    auto held =
        std::find_if(buttons_.begin(), buttons_.end(), [&](const ButtonFinger& f) { return f.name == name; });
    if (held != buttons_.end()) {
        const TouchButton* on = held->control.get();
        // A finger that is still good stays as it is, without a second Press on the control. The
        // null test covers a control that no longer exists.
        if (on != nullptr && on->isPressed() && Untouched(WidgetStack::Drawn(), *on, false).empty())
            return {};
        // Whatever the finger was on has gone from under it meanwhile.
        Lift(name);
    }
    std::string why;
    TouchButton* button =
        Touchable(ControlsThat<TouchButton>([&](const TouchButton& b) { return b.buttonName == name; }),
                  false, std::string(name) + " button", why);
    if (button == nullptr) return why;
    button->Press();
    buttons_.push_back({std::string(name), button});
    return {};
}

void TouchFingers::Lift(std::string_view name)
{
    auto held =
        std::find_if(buttons_.begin(), buttons_.end(), [&](const ButtonFinger& f) { return f.name == name; });
    // Lifting twice is harmless, for instance when LiftCovered took the finger off before the
    // script's own `button up`.
    if (held == buttons_.end()) return;
    // The entry is erased even when its control is gone and there is nothing to release.
    if (TouchButton* on = held->control.get()) on->Release();
    buttons_.erase(held);
}

bool TouchFingers::OnScreen(std::string_view axis)
{
    return IsStickAxis(axis) || IsLookAxis(axis);
}

std::string TouchFingers::Hold(std::string_view axis, float value)
{
    // Expects an axis that OnScreen accepts: whatever is not a stick axis is treated as a look
    // axis.
    return IsStickAxis(axis) ? HoldStick(axis, value) : HoldLook(axis, value);
}

std::string TouchFingers::HoldStick(std::string_view axis, float value)
{
    // Checked before the new value is stored, so a drag that has ended or been covered cannot pass
    // its other axis on to a new finger.
    if (stick_.control &&
        (!stick_.control->isDragged() || !Untouched(WidgetStack::Drawn(), *stick_.control, false).empty()))
        LiftStick();
    // Covers a stick that vanished while held. If Horizontal was 0.5, a following Vertical 1
    // starts from (0, 1) and not (0.5, 1).
    if (!stick_.control) stick_ = {}; // a finger that is not down holds nothing
    const bool horizontal = axis == "Horizontal";
    (horizontal ? stick_.horizontal : stick_.vertical) = value;
    // Comes before the search for a stick, so setting an axis to 0 succeeds even on a screen that
    // has none.
    if (stick_.horizontal == 0 && stick_.vertical == 0) {
        LiftStick();
        return {};
    }
    if (!stick_.control) {
        std::string why;
        VirtualStick* stick = Touchable(ControlsThat<VirtualStick>([&](const VirtualStick& s) {
                                            return (horizontal ? s.horizontalAxis : s.verticalAxis) == axis;
                                        }),
                                        false, "stick", why);
        if (stick == nullptr) {
            // Forgets the value stored above, since no finger went down to hold it.
            stick_ = {};
            return why;
        }
        stick_.control = stick;
    }
    // Both axes are sent each time: Horizontal 1 followed by Vertical 0.5 holds the stick at (1,
    // 0.5).
    stick_.control->HoldAt(stick_.horizontal, stick_.vertical);
    return {};
}

std::string TouchFingers::HoldLook(std::string_view axis, float value)
{
    // Follows the same steps as HoldStick, but the area is tested as a whole and there is no drag
    // state to ask about.
    if (look_.control && !Untouched(WidgetStack::Drawn(), *look_.control, true).empty()) LiftLook();
    if (!look_.control) look_ = {};
    const bool horizontal = axis == "Mouse X";
    (horizontal ? look_.horizontal : look_.vertical) = value;
    if (look_.horizontal == 0 && look_.vertical == 0) {
        LiftLook();
        return {};
    }
    if (!look_.control) {
        std::string why;
        TouchLookArea* area = Touchable(ControlsThat<TouchLookArea>([&](const TouchLookArea& a) {
                                            return (horizontal ? a.horizontalAxis : a.verticalAxis) == axis;
                                        }),
                                        true, "look area", why);
        if (area == nullptr) {
            look_ = {};
            return why;
        }
        look_.control = area;
    }
    // A drag held on the look axes, as the mouse's motion holds them.
    InputSystem& input = InputSystem::Of(Engine::Current());
    // The axis names come from the area itself, and both are written so that the one not named in
    // this call keeps its value.
    input.SetAxis(look_.control->horizontalAxis, look_.horizontal);
    input.SetAxis(look_.control->verticalAxis, look_.vertical);
    return {};
}

void TouchFingers::LiftStick()
{
    if (VirtualStick* stick = stick_.control.get()) stick->Release();
    stick_ = {};
}

void TouchFingers::LiftLook()
{
    if (TouchLookArea* area = look_.control.get()) {
        InputSystem& input = InputSystem::Of(Engine::Current());
        // The drag lives in the input system as axis values, so lifting has to write the zeros
        // itself; a stick is told through Release.
        input.SetAxis(area->horizontalAxis, 0.0f);
        input.SetAxis(area->verticalAxis, 0.0f);
    }
    look_ = {};
}

void TouchFingers::LiftCovered()
{
    // Skips building the drawn list on frames when no finger is down.
    if (buttons_.empty() && !stick_.control && !look_.control) return;
    const std::vector<WidgetStack::Entry> drawn = WidgetStack::Drawn();
    // Runs backwards because Lift erases the entry: removing index 1 of 3 moves the last one down,
    // and that one has already been checked. The test comes before the decrement, so an unsigned
    // index works for an empty list too.
    for (std::size_t i = buttons_.size(); i-- > 0;) {
        const TouchButton* on = buttons_[i].control.get();
        // The name is copied because Lift takes a view and erases the entry that owns the text.
        if (on == nullptr || !on->isPressed() || !Untouched(drawn, *on, false).empty())
            Lift(std::string(buttons_[i].name));
    }
    // A stick that no longer exists is passed over here; HoldStick clears its leftover values on
    // the next call.
    if (stick_.control && (!stick_.control->isDragged() || !Untouched(drawn, *stick_.control, false).empty()))
        LiftStick();
    if (look_.control && !Untouched(drawn, *look_.control, true).empty()) LiftLook();
}

} // namespace patrol
