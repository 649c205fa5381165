#pragma once
// The on-screen movement stick: a finger dragged away from the centre of the
// widget on this object (the pad's picture) holds the movement axes, full
// deflection at `radius` canvas units and beyond, so Input::GetAxis
// ("Horizontal"/"Vertical") reads the stick like the keyboard. The window
// front end calls Drag with the pointer's canvas position while it is down
// on the pad, and Release when it lifts. Disabling the stick releases it.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/vec2.h"

#include <string>

namespace patrol {

class Widget;

class VirtualStick final : public Behaviour {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float radius = 75.0f; // canvas units from the pad's centre to full deflection

    void Awake() override;
    void OnDisable() override;

    // Holds the axes for a pointer at `canvasPoint` (canvas units).
    void Drag(Vec2 canvasPoint);
    // Holds the axes at these deflections (-1 to 1 each), as a finger the
    // driver puts on the pad does.
    void HoldAt(float h, float v);
    // Lets the axes fall back to 0.
    void Release();
    // Whether a finger holds the stick now.
    bool isDragged() const { return dragging; }

    static void Describe(TypeBuilder<VirtualStick>& t);

private:
    Ref<Widget> pad;
    float horizontal = 0.0f; // -1..1, what the stick holds now
    float vertical = 0.0f;
    bool dragging = false;

    void Hold(float h, float v);
};

} // namespace patrol
