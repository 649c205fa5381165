#include "platform/character/camera_handler.h"

#include "platform/app/input.h"
#include "platform/character/camera_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"

namespace patrol {

void CameraHandler::Awake()
{
    if (!cameraController) cameraController = GetComponent<CameraController>();
}

void CameraHandler::Update()
{
    const float x = Input::GetAxis("Mouse X");
    const float y = Input::GetAxis("Mouse Y");
    if (x == 0.0f && y == 0.0f) return;
    // Moving up looks up, and looking up is a negative pitch.
    cameraController->Rotate(x * sensitivity, (invertY ? y : -y) * sensitivity);
}

void CameraHandler::Describe(TypeBuilder<CameraHandler>& t)
{
    t.Base<Behaviour>()
        .Field<&CameraHandler::cameraController>("cameraController")
        .Field<&CameraHandler::sensitivity>("sensitivity")
        .Field<&CameraHandler::invertY>("invertY");
}

} // namespace patrol
