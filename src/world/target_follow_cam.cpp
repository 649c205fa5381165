/*
 * Trails the target from behind and looks at it. Heading and height are eased from the object's
 * own current values, so nothing is stored between frames, while the horizontal distance is set in
 * full each time.
 */
#include "world/target_follow_cam.h"

#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"

namespace patrol {

void TargetFollowCam::Describe(TypeBuilder<TargetFollowCam>& t)
{
    t.Base<Behaviour>()
        .Field<&TargetFollowCam::target>("target")
        .Field<&TargetFollowCam::distance>("distance")
        .Field<&TargetFollowCam::height>("height")
        .Field<&TargetFollowCam::heightDamping>("heightDamping")
        .Field<&TargetFollowCam::rotationDamping>("rotationDamping");
}

void TargetFollowCam::LateUpdate()
{
    if (!target) return;
    Transform* self = transform();
    const float wantedHeading = target->eulerAngles().y;
    const float wantedHeight = target->position().y + height;
    // LerpAngle takes the short way round: from 350 to 10 it turns through 20 degrees, not back
    // through 340.
    const float heading =
        Mathf::LerpAngle(self->eulerAngles().y, wantedHeading, rotationDamping * Time::deltaTime());
    const float currentHeight =
        Mathf::Lerp(self->position().y, wantedHeight, heightDamping * Time::deltaTime());

    Vec3 position = target->position() - Quaternion::Euler(0, heading, 0) * Vec3::forward() * distance;
    // Replaces the target's own height, which the line above left in y.
    position.y = currentHeight;
    self->SetPosition(position);
    self->LookAt(*target);
}

} // namespace patrol
