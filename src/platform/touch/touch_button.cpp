/*
 * Turns press and release calls into the held state of a named input button. The pressed flag lets
 * a repeated Press or Release pass without effect.
 */
#include "platform/touch/touch_button.h"

#include "platform/app/input_system.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"

namespace patrol {

void TouchButton::Press()
{
    if (pressed || !isActiveAndEnabled()) return;
    pressed = true;
    // Release uses this copy: if buttonName changes from "Jump" to "Mount" during a press, "Jump"
    // is still let go.
    heldName = buttonName;
    InputSystem::Of(Engine::Current()).SetButton(heldName, true);
}

void TouchButton::Release()
{
    if (!pressed) return;
    pressed = false;
    InputSystem::Of(Engine::Current()).SetButton(heldName, false);
}

void TouchButton::OnDisable()
{
    Release();
}

void TouchButton::Describe(TypeBuilder<TouchButton>& t)
{
    t.Base<Behaviour>()
        .Field<&TouchButton::buttonName>("buttonName")
        .State<&TouchButton::pressed>("pressed")
        .Op<&TouchButton::Press>("Press")
        .Op<&TouchButton::Release>("Release");
}

} // namespace patrol
