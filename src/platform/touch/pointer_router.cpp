#include "platform/touch/pointer_router.h"

#include "platform/core/game_object.h"
#include "platform/core/lifetime.h"
#include "platform/touch/touch_button.h"
#include "platform/touch/touch_look_area.h"
#include "platform/touch/virtual_stick.h"
#include "platform/ui/button.h"
#include "platform/ui/widget_stack.h"

#include <algorithm>

namespace patrol {
namespace {

bool Shown(const Behaviour* b)
{
    return b != nullptr && b->enabled;
}

// The control on an object a press can work: a button, a touch button or a stick.
Behaviour* ControlOn(GameObject& g)
{
    if (auto* b = g.GetComponent<Button>(); Shown(b)) return b;
    if (auto* t = g.GetComponent<TouchButton>(); Shown(t)) return t;
    if (auto* s = g.GetComponent<VirtualStick>(); Shown(s)) return s;
    return nullptr;
}

// The look area a finger down at a point of the free screen drags; null
// where the scene has none there.
TouchLookArea* LookAreaAt(Vec2 canvasPoint)
{
    for (TouchLookArea* look : FindObjectsOfType<TouchLookArea>())
        if (look->isActiveAndEnabled() && look->IsFree(canvasPoint)) return look;
    return nullptr;
}

// The control the thing a press met belongs to, itself or an ancestor.
Behaviour* ControlOf(const WidgetStack::Hit& hit)
{
    for (GameObject* g = hit.object; g != nullptr;) {
        if (Behaviour* control = ControlOn(*g)) return control;
        Transform* parent = g->transform()->parent();
        g = parent != nullptr ? parent->gameObject() : nullptr;
    }
    return nullptr;
}

} // namespace

Behaviour* PointerRouter::ControlAt(Vec2 canvasPoint)
{
    return ControlOf(WidgetStack::At(canvasPoint));
}

PointerRouter::Press* PointerRouter::Find(PointerId pointer)
{
    auto it =
        std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.pointer == pointer; });
    return it != presses_.end() ? &*it : nullptr;
}

bool PointerRouter::Held(const Behaviour* control) const
{
    return control != nullptr && std::any_of(presses_.begin(), presses_.end(),
                                             [&](const Press& p) { return p.control == control; });
}

bool PointerRouter::Down(PointerId pointer, Vec2 canvasPoint)
{
    if (Press* stale = Find(pointer)) {
        LetGo(*stale, false);
        presses_.erase(presses_.begin() + (stale - presses_.data()));
    }
    const WidgetStack::Hit hit = WidgetStack::At(canvasPoint);
    Behaviour* control = ControlOf(hit);
    // Only a finger looks round: the mouse has its right button for that.
    if (control == nullptr && pointer.finger && hit.object == nullptr && hit.overlay.empty())
        control = LookAreaAt(canvasPoint);
    if (control == nullptr) return false;
    if (Held(control)) {
        // Another pointer has it: this one is taken, and works nothing.
        presses_.push_back({pointer, nullptr, nullptr, true, canvasPoint});
        return true;
    }
    // A button may carry the input of a touch button on its object too.
    auto* touch = dynamic_cast<TouchButton*>(control);
    if (touch == nullptr && dynamic_cast<Button*>(control) != nullptr)
        if (auto* beside = control->GetComponent<TouchButton>(); Shown(beside)) touch = beside;
    presses_.push_back({pointer, control, touch, true, canvasPoint});
    if (touch != nullptr) touch->Press();
    if (auto* stick = dynamic_cast<VirtualStick*>(control))
        stick->Drag(canvasPoint);
    else if (auto* look = dynamic_cast<TouchLookArea*>(control))
        look->Drag(canvasPoint);
    return true;
}

void PointerRouter::Move(PointerId pointer, Vec2 canvasPoint)
{
    Press* press = Find(pointer);
    if (press == nullptr) return;
    press->at = canvasPoint;
    Behaviour* control = press->control.get();
    if (auto* stick = dynamic_cast<VirtualStick*>(control))
        stick->Drag(canvasPoint);
    else if (auto* look = dynamic_cast<TouchLookArea*>(control))
        look->Drag(canvasPoint);
}

bool PointerRouter::Up(PointerId pointer, Vec2 canvasPoint)
{
    Press* press = Find(pointer);
    if (press == nullptr) return false;
    press->at = canvasPoint;
    // Out of the list first: a click's handler may load a scene or press again.
    Press lifted = *press;
    presses_.erase(presses_.begin() + (press - presses_.data()));
    LetGo(lifted, true);
    return lifted.taken;
}

void PointerRouter::LetGo(Press& press, bool click)
{
    if (TouchButton* touch = press.touch.get()) touch->Release();
    Behaviour* control = press.control.get();
    if (auto* button = dynamic_cast<Button*>(control)) {
        if (click && ControlAt(press.at) == button) button->Click();
    } else if (auto* stick = dynamic_cast<VirtualStick*>(control)) {
        stick->Release();
    } else if (auto* look = dynamic_cast<TouchLookArea*>(control)) {
        look->Release();
    }
}

bool PointerRouter::Holds(const Behaviour& control) const
{
    return Held(&control) || std::any_of(presses_.begin(), presses_.end(),
                                         [&](const Press& p) { return p.touch.get() == &control; });
}

bool PointerRouter::HeldOver(const Button& button) const
{
    return std::any_of(presses_.begin(), presses_.end(),
                       [&](const Press& p) { return p.control == &button && button.Contains(p.at); });
}

} // namespace patrol
