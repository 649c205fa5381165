#include "world/register_world.h"

#include "platform/core/type_registry.h"
#include "world/bg_sound_controller.h"
#include "world/camera_movement.h"
#include "world/my_look_at.h"
#include "world/orbit_cam.h"
#include "world/smooth_mouse_look.h"
#include "world/target_follow_cam.h"

namespace patrol {

void RegisterWorldTypes(TypeRegistry& r)
{
    r.AddEnum<SmoothMouseLook::RotationAxes>("RotationAxes",
                                             {{"MouseXAndY", SmoothMouseLook::RotationAxes::MouseXAndY},
                                              {"MouseX", SmoothMouseLook::RotationAxes::MouseX},
                                              {"MouseY", SmoothMouseLook::RotationAxes::MouseY}});
    r.Add<OrbitCam>("OrbitCam");
    r.Add<TargetFollowCam>("TargetFollowCam");
    r.Add<CameraMovement>("CameraMovement");
    r.Add<SmoothMouseLook>("SmoothMouseLook");
    r.Add<MyLookAt>("MyLookAt");
    r.Add<BgSoundController>("BgSoundController");
}

} // namespace patrol
