/*
 * Rebuilds the local rotation every frame from the one saved in Start and the clamped angles,
 * instead of turning the current one further. `axes` chooses whether yaw, pitch or both are
 * applied; an angle that is not chosen is neither clamped nor used. The clamping is OrbitCam's, so
 * angles wrap here as they do there.
 */
#include "world/smooth_mouse_look.h"

#include "platform/core/transform.h"
#include "platform/core/type_builder.h"
#include "platform/physics/rigidbody.h"
#include "world/orbit_cam.h"

namespace patrol {

void SmoothMouseLook::Describe(TypeBuilder<SmoothMouseLook>& t)
{
    t.Base<Behaviour>()
        .Field<&SmoothMouseLook::axes>("axes")
        .Field<&SmoothMouseLook::minimumX>("minimumX")
        .Field<&SmoothMouseLook::maximumX>("maximumX")
        .Field<&SmoothMouseLook::minimumY>("minimumY")
        .Field<&SmoothMouseLook::maximumY>("maximumY")
        .State<&SmoothMouseLook::rotationX>("rotationX")
        .State<&SmoothMouseLook::rotationY>("rotationY");
}

void SmoothMouseLook::Start()
{
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->freezeRotation = true;
    // Must be read before Update first writes the rotation, since each later result builds on it.
    originalRotation = transform()->localRotation();
}

void SmoothMouseLook::Update()
{
    Transform* self = transform();
    switch (axes) {
    case RotationAxes::MouseXAndY: {
        rotationX = OrbitCam::ClampAngle(rotationX, minimumX, maximumX);
        rotationY = OrbitCam::ClampAngle(rotationY, minimumY, maximumY);
        const Quaternion yaw = Quaternion::AngleAxis(rotationX, Vec3::up());
        const Quaternion pitch = Quaternion::AngleAxis(rotationY, Vec3::left());
        // The order matters: the pitch turns about the sideways axis that the yaw has already
        // swung round.
        self->SetLocalRotation(originalRotation * yaw * pitch);
        break;
    }
    case RotationAxes::MouseX:
        rotationX = OrbitCam::ClampAngle(rotationX, minimumX, maximumX);
        self->SetLocalRotation(originalRotation * Quaternion::AngleAxis(rotationX, Vec3::up()));
        break;
    case RotationAxes::MouseY:
        rotationY = OrbitCam::ClampAngle(rotationY, minimumY, maximumY);
        // A negative turn about right equals the positive turn about left used for both axes.
        self->SetLocalRotation(originalRotation * Quaternion::AngleAxis(-rotationY, Vec3::right()));
        break;
    }
}

} // namespace patrol
