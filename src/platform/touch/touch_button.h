#pragma once
// The press input of an on-screen control: while a finger (or the mouse)
// holds the widget on this object, the named input button is held, so game
// code reads it like any button: Input::GetButton("Attack"),
// GetButtonDown("Mount"), GetButtonUp("Jump"). The window front end calls
// Press when a pointer goes down inside the widget's rectangle and Release
// when it lifts; the driver calls them by name.
//
// Disabling the component (a control locked for a while) releases a held
// press and ignores presses until it is enabled again; the widget itself
// may stay visible.
#include "platform/core/behaviour.h"

#include <string>

namespace patrol {

class TouchButton final : public Behaviour {
public:
    std::string buttonName = "Attack"; // "Attack", "Mount", "Dismount", "Switch", "Jump", "Spray"

    void OnDisable() override;

    void Press();
    void Release();
    // Whether a press holds the button now.
    bool isPressed() const { return pressed; }

    static void Describe(TypeBuilder<TouchButton>& t);

private:
    bool pressed = false;
    std::string heldName; // the name the press went down under, should buttonName change meanwhile
};

} // namespace patrol
