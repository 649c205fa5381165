/*
 * Turns a pointer's place on the pad into two axis values for the current engine's input system.
 * Drag and HoldAt both end in Hold, which records the pair and sets the axes; Release sends zeros
 * the same way, and OnDisable goes through it. Awake has to run before Drag, which measures from
 * the widget found there.
 */
#include "platform/touch/virtual_stick.h"

#include "platform/app/input_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/type_registry.h"
#include "platform/ui/widget.h"

namespace patrol {

void VirtualStick::Awake()
{
    pad = GetComponent<Widget>();
}

void VirtualStick::Drag(Vec2 canvasPoint)
{
    if (!isActiveAndEnabled()) return;
    if (radius <= 0.0f) {
        Log::Write("VirtualStick on " + gameObject()->path() + ": radius must be positive, using 75");
        radius = 75.0f;
    }
    float h = (canvasPoint.x - pad->x) / radius;
    float v = (canvasPoint.y - pad->y) / radius;
    // Dividing both parts by the length keeps the direction: at radius 75, a point 90 right and
    // 120 up gives (1.2, 1.6), length 2, so (0.6, 0.8).
    const float length = Mathf::Sqrt(h * h + v * v);
    if (length > 1.0f) {
        h /= length;
        v /= length;
    }
    dragging = true;
    Hold(h, v);
}

void VirtualStick::HoldAt(float h, float v)
{
    if (!isActiveAndEnabled()) return;
    dragging = true;
    // Each axis is clamped alone, so (1, 1) stays a full corner, which Drag would shorten.
    Hold(Mathf::Clamp(h, -1.0f, 1.0f), Mathf::Clamp(v, -1.0f, 1.0f));
}

void VirtualStick::Release()
{
    // With no drag under way the axes are left alone, so a repeated release cannot zero a value
    // set elsewhere.
    if (!dragging) return;
    dragging = false;
    Hold(0.0f, 0.0f);
}

void VirtualStick::OnDisable()
{
    Release();
}

void VirtualStick::Hold(float h, float v)
{
    horizontal = h;
    vertical = v;
    InputSystem& input = InputSystem::Of(Engine::Current());
    input.SetAxis(horizontalAxis, h);
    input.SetAxis(verticalAxis, v);
}

void VirtualStick::Describe(TypeBuilder<VirtualStick>& t)
{
    t.Base<Behaviour>()
        .Field<&VirtualStick::horizontalAxis>("horizontalAxis")
        .Field<&VirtualStick::verticalAxis>("verticalAxis")
        .Field<&VirtualStick::radius>("radius")
        .State<&VirtualStick::horizontal>("horizontal")
        .State<&VirtualStick::vertical>("vertical")
        .State<&VirtualStick::dragging>("dragging")
        .Op<&VirtualStick::Release>("Release");
}

} // namespace patrol
