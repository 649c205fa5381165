#pragma once
// Turns the on-foot camera by the player's swipes (the "Mouse X" and
// "Mouse Y" axes: the window reports mouse and finger motion there). The
// game keeps it disabled while the briefing dialog is up and enables it when
// play begins, so a swipe on the dialog does not swing the view.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace patrol {

class CameraController;

class CameraHandler final : public Behaviour {
public:
    Ref<CameraController> cameraController; // the controller on this object when not set
    float sensitivity = 3.0f;               // degrees per unit of axis motion
    bool invertY = false;

    void Awake() override;
    void Update() override;

    static void Describe(TypeBuilder<CameraHandler>& t);
};

} // namespace patrol
