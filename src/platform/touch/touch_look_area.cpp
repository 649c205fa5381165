/*
 * Turns a pointer's drag into motion on two input axes. The first Drag decides whether the pointer
 * belongs to this area; later ones add their movement to pending, and Hold writes the sum to the
 * axes. Update sets the sum and the axes back to zero, and Release makes the next Drag decide
 * anew.
 */
#include "platform/touch/touch_look_area.h"

#include "platform/app/input_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/lifetime.h"
#include "platform/core/type_registry.h"
#include "platform/touch/touch_button.h"
#include "platform/touch/virtual_stick.h"
#include "platform/ui/button.h"
#include "platform/ui/widget.h"

namespace patrol {
namespace {

// A widget that takes a pointer for itself: a button, a touch button, a stick.
bool IsControl(const Widget& w)
{
    const GameObject& g = *w.gameObject();
    return g.GetComponent<Button>() != nullptr || g.GetComponent<TouchButton>() != nullptr ||
           g.GetComponent<VirtualStick>() != nullptr;
}

} // namespace

void TouchLookArea::Awake()
{
    area = GetComponent<Widget>();
}

bool TouchLookArea::IsFree(Vec2 canvasPoint) const
{
    // Without a widget the area has no bounds, and only the controls below can refuse the point.
    if (area && !area->Contains(canvasPoint)) return false;
    for (const Widget* w : FindObjectsOfType<Widget>())
        if (w != area.get() && w->isActiveAndEnabled() && IsControl(*w) && w->Contains(canvasPoint))
            return false;
    return true;
}

void TouchLookArea::Drag(Vec2 canvasPoint)
{
    if (!isActiveAndEnabled() || refused) return;
    if (!dragging) {
        if (!IsFree(canvasPoint)) {
            refused = true;
            return;
        }
        // The first accepted point only sets the origin. Moving from (100, 50) to (110, 50) then
        // adds 10, which at sensitivity 0.1 holds 1 on the horizontal axis.
        dragging = true;
        last = canvasPoint;
        return;
    }
    pending = pending + (canvasPoint - last);
    last = canvasPoint;
    Hold(pending);
}

void TouchLookArea::Release()
{
    // pending is left alone, so motion from just before the lift stays on the axes until Update
    // clears it.
    dragging = false;
    refused = false;
}

void TouchLookArea::Update()
{
    // This frame has read the motion; the next one sees only new drags.
    if (!holding) return;
    pending = Vec2::zero();
    Hold(pending);
}

void TouchLookArea::OnDisable()
{
    Release();
    pending = Vec2::zero();
    if (holding) Hold(pending);
}

void TouchLookArea::Hold(Vec2 motion)
{
    InputSystem& input = InputSystem::Of(Engine::Current());
    input.SetAxis(horizontalAxis, motion.x * sensitivity);
    input.SetAxis(verticalAxis, motion.y * sensitivity);
    // Zero motion clears the flag, and Update then writes nothing until a drag moves again.
    holding = motion.x != 0.0f || motion.y != 0.0f;
}

void TouchLookArea::Describe(TypeBuilder<TouchLookArea>& t)
{
    t.Base<Behaviour>()
        .Field<&TouchLookArea::horizontalAxis>("horizontalAxis")
        .Field<&TouchLookArea::verticalAxis>("verticalAxis")
        .Field<&TouchLookArea::sensitivity>("sensitivity")
        .State<&TouchLookArea::dragging>("dragging")
        .Op<&TouchLookArea::Release>("Release");
}

} // namespace patrol
