#pragma once
// Turns the on-foot camera by the player's look (the "Mouse X" and "Mouse Y"
// axes: the window reports mouse motion there, the touch look area finger
// drags), within the camera controller's pitch limits. The game keeps it
// disabled while the briefing dialog is up and enables it when play begins,
// and no look turns it while the game is paused.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace patrol {

class CameraController;

class CameraHandler final : public Behaviour {
public:
    Ref<CameraController> cameraController; // the controller on this object when not set
    float sensitivity = 3.0f;               // degrees per unit of look axis
    bool invertY = false;

    void Awake() override;
    void Update() override;

    static void Describe(TypeBuilder<CameraHandler>& t);
};

} // namespace patrol
