/*
 * Builds the camera's yaw and pitch from two parts: a heading that trails the horse, and a look
 * offset that the player turns and that fades when he stops. Update advances both parts, then
 * Apply limits the sum and writes it to the camera controller. OnEnable resets them, so no offset
 * survives from an earlier ride.
 */
#include "platform/horse/riding_camera.h"

#include "platform/character/camera_controller.h"
#include "platform/character/look_input.h"
#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"

#include <cmath>

namespace patrol {

void RidingCamera::Awake()
{
    if (!cameraController) cameraController = GetComponent<CameraController>();
}

void RidingCamera::OnEnable()
{
    // Mounting shows this camera: it starts right behind the horse.
    lookYaw = 0.0f;
    lookPitch = 0.0f;
    stillFor = 0.0f;
    if (const Transform* h = Horse()) heading = HeadingOf(*h);
    Apply();
}

Transform* RidingCamera::Horse() const
{
    if (horse) return horse.get();
    return cameraController ? cameraController->character.get() : nullptr;
}

float RidingCamera::HeadingOf(const Transform& t)
{
    const Vec3 f = t.forward();
    // Taking x before z measures from +z towards +x: facing +z gives 0, +x gives 90, and -x gives
    // -90, which wraps to 270.
    return Mathf::Repeat(Mathf::Atan2(f.x, f.z) * Mathf::Rad2Deg, 360.0f);
}

void RidingCamera::Update()
{
    const float dt = Time::deltaTime();
    const Vec2 look = LookInput(sensitivity, invertY);
    if (look.x != 0.0f || look.y != 0.0f) {
        lookYaw = Mathf::Clamp(lookYaw + look.x, -180.0f, 180.0f);
        lookPitch += look.y;
        stillFor = 0.0f;
    } else if ((stillFor += dt) >= returnDelay) {
        // A look 90 degrees aside at the default 180 degrees per second is back in half a second.
        lookYaw = Mathf::MoveTowards(lookYaw, 0.0f, returnSpeed * dt);
        lookPitch = Mathf::MoveTowards(lookPitch, 0.0f, returnSpeed * dt);
    }
    // The exponential makes the lag independent of frame rate: at followSpeed 5 and a 0.02 s
    // frame, 1 - e^-0.1 closes about a tenth of the gap.
    if (const Transform* h = Horse())
        heading = Mathf::LerpAngle(heading, HeadingOf(*h), 1.0f - std::exp(-followSpeed * dt));
    Apply();
}

void RidingCamera::Apply()
{
    if (!cameraController) return;
    CameraController& c = *cameraController;
    // The tilt is kept as far as the limits let it go, so looking back down
    // from a limit answers at once.
    const float pitch = Mathf::Clamp(restPitch + lookPitch, c.minPitch, c.maxPitch);
    // With restPitch 12 and a maxPitch of 60, a lookPitch of 70 is cut back to 48.
    lookPitch = pitch - restPitch;
    c.yaw = Mathf::Repeat(heading + lookYaw, 360.0f);
    c.pitch = pitch;
}

void RidingCamera::Describe(TypeBuilder<RidingCamera>& t)
{
    t.Base<Behaviour>()
        .Field<&RidingCamera::cameraController>("cameraController")
        .Field<&RidingCamera::horse>("horse")
        .Field<&RidingCamera::followSpeed>("followSpeed")
        .Field<&RidingCamera::sensitivity>("sensitivity")
        .Field<&RidingCamera::invertY>("invertY")
        .Field<&RidingCamera::returnDelay>("returnDelay")
        .Field<&RidingCamera::returnSpeed>("returnSpeed")
        .Field<&RidingCamera::restPitch>("restPitch")
        .State<&RidingCamera::lookYaw>("lookYaw")
        .State<&RidingCamera::lookPitch>("lookPitch");
}

} // namespace patrol
