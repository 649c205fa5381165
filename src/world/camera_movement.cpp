/*
 * Moves and turns the object from input once a frame: first the wheel, then the arrow keys, then
 * the drag. The moves add to the current position, while the rotation is rebuilt from two stored
 * angles, so a rotation set from elsewhere is replaced at the next drag.
 */
#include "world/camera_movement.h"

#include "platform/app/input.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"

namespace patrol {

void CameraMovement::Describe(TypeBuilder<CameraMovement>& t)
{
    t.Base<Behaviour>()
        .Field<&CameraMovement::speed>("speed")
        .Field<&CameraMovement::zoomSpeed>("zoomSpeed")
        .Field<&CameraMovement::minY>("minY")
        .Field<&CameraMovement::maxY>("maxY")
        .Field<&CameraMovement::sensX>("sensX")
        .Field<&CameraMovement::sensY>("sensY")
        .State<&CameraMovement::rotationX>("rotationX")
        .State<&CameraMovement::rotationY>("rotationY");
}

void CameraMovement::Update()
{
    Transform* self = transform();
    const float wheel = Input::GetAxis("Mouse ScrollWheel");
    // The wheel reading is not scaled by frame time: 0.1 at a `zoomSpeed` of 2 moves 0.2 up and
    // 0.2 forwards.
    self->Translate(Vec3(0, wheel * zoomSpeed, wheel * zoomSpeed), Space::World);

    const float step = speed * Time::deltaTime();
    if (Input::GetKey(KeyCode::RightArrow)) self->Translate(Vec3::right() * step, Space::World);
    if (Input::GetKey(KeyCode::LeftArrow)) self->Translate(Vec3::left() * step, Space::World);
    if (Input::GetKey(KeyCode::UpArrow)) self->Translate(Vec3::forward() * step, Space::World);
    if (Input::GetKey(KeyCode::DownArrow)) self->Translate(Vec3::back() * step, Space::World);

    if (Input::GetMouseButton(0)) {
        rotationX += Input::GetAxis("Mouse X") * sensX * Time::deltaTime();
        rotationY += Input::GetAxis("Mouse Y") * sensY * Time::deltaTime();
        // The stored angle itself is clamped, so a drag back from a limit takes effect at once.
        rotationY = Mathf::Clamp(rotationY, minY, maxY);
        self->SetLocalEulerAngles(Vec3(-rotationY, rotationX, 0));
    }
}

} // namespace patrol
