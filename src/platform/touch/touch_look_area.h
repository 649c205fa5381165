#pragma once
// Looking round on a touch screen: a finger that goes down on the free part
// of the screen (inside the widget on this object, or anywhere when it has
// none, but not on an on-screen button or stick) and drags turns the view
// as the mouse does: its motion since the previous frame, times
// `sensitivity`, is held on the look axes ("Mouse X", "Mouse Y") for one
// frame, so the cameras read a drag like mouse motion. The window front end
// calls Drag with the pointer's canvas position while it is down (the mouse
// with its button held, a finger), and Release when it lifts; a pointer that
// went down on a control is left to the control.
//
// Disabling the area ends a drag and lets the axes fall back to 0.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/vec2.h"

#include <string>

namespace patrol {

class Widget;

class TouchLookArea final : public Behaviour {
public:
    std::string horizontalAxis = "Mouse X";
    std::string verticalAxis = "Mouse Y";
    float sensitivity = 0.1f; // axis units per canvas unit dragged

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    // A pointer at `canvasPoint` (canvas units) while it is down.
    void Drag(Vec2 canvasPoint);
    // The pointer lifted.
    void Release();
    // Whether a pointer going down at `canvasPoint` would look round: inside
    // the area and on no on-screen control.
    bool IsFree(Vec2 canvasPoint) const;

    static void Describe(TypeBuilder<TouchLookArea>& t);

private:
    Ref<Widget> area;
    bool dragging = false;
    bool refused = false; // the pointer went down on a control: ignored until it lifts
    bool holding = false; // the axes carry this area's motion
    Vec2 last;            // canvas units, where the pointer was at its previous Drag
    Vec2 pending;         // canvas units dragged since the frame last saw the axes

    void Hold(Vec2 motion);
};

} // namespace patrol
