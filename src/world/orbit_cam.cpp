/*
 * Places the object on a sphere round the target. Start takes over the angles the object already
 * has; each LateUpdate adds the velocities to them, derives rotation and position from the result,
 * and then damps the velocities.
 */
#include "world/orbit_cam.h"

#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"
#include "platform/physics/rigidbody.h"

namespace patrol {

void OrbitCam::Describe(TypeBuilder<OrbitCam>& t)
{
    t.Base<Behaviour>()
        .Field<&OrbitCam::target>("target")
        .Field<&OrbitCam::distance>("distance")
        .Field<&OrbitCam::yMinLimit>("yMinLimit")
        .Field<&OrbitCam::yMaxLimit>("yMaxLimit")
        .Field<&OrbitCam::smoothTime>("smoothTime")
        .State<&OrbitCam::rotationYAxis>("rotationYAxis")
        .State<&OrbitCam::rotationXAxis>("rotationXAxis")
        .State<&OrbitCam::velocityX>("velocityX")
        .State<&OrbitCam::velocityY>("velocityY");
}

float OrbitCam::ClampAngle(float angle, float min, float max)
{
    // At most one turn is corrected: 370 becomes 10 and -370 becomes -10, while exactly 360 stays
    // 360 for the clamp.
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return Mathf::Clamp(angle, min, max);
}

void OrbitCam::Start()
{
    const Vec3 angles = transform()->eulerAngles();
    rotationYAxis = angles.y;
    rotationXAxis = angles.x;
    // Otherwise physics could turn the body as well.
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->freezeRotation = true;
}

void OrbitCam::LateUpdate()
{
    if (!target) return;
    rotationYAxis += velocityX;
    rotationXAxis = ClampAngle(rotationXAxis - velocityY, yMinLimit, yMaxLimit);
    const Quaternion rotation = Quaternion::Euler(rotationXAxis, rotationYAxis, 0);
    // With both angles 0 and a distance of 5 this is 5 units behind the target in z, so the
    // rotation alone already faces it.
    const Vec3 position = rotation * Vec3(0, 0, -distance) + target->position();
    transform()->SetRotation(rotation);
    transform()->SetPosition(position);
    // At 0.02 s a frame and a `smoothTime` of 2, each velocity loses 4 % per frame.
    velocityX = Mathf::Lerp(velocityX, 0, Time::deltaTime() * smoothTime);
    velocityY = Mathf::Lerp(velocityY, 0, Time::deltaTime() * smoothTime);
}

} // namespace patrol
