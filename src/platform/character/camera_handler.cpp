/*
 * Each frame the look axes, already scaled to degrees, are passed to the camera controller as one
 * Rotate call; Awake picks the controller on this object only if none was set.
 */
#include "platform/character/camera_handler.h"

#include "platform/character/camera_controller.h"
#include "platform/character/look_input.h"
#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"

namespace patrol {

void CameraHandler::Awake()
{
    if (!cameraController) cameraController = GetComponent<CameraController>();
}

void CameraHandler::Update()
{
    const Vec2 look = LookInput(sensitivity, invertY);
    // Also the paused case, where LookInput returns exactly zero.
    if (look.x == 0.0f && look.y == 0.0f) return;
    cameraController->Rotate(look.x, look.y);
}

void CameraHandler::Describe(TypeBuilder<CameraHandler>& t)
{
    t.Base<Behaviour>()
        .Field<&CameraHandler::cameraController>("cameraController")
        .Field<&CameraHandler::sensitivity>("sensitivity")
        .Field<&CameraHandler::invertY>("invertY");
}

} // namespace patrol
