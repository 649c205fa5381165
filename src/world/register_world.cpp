/*
 * Gives the registry a text name for each world behaviour class and for the values of the one enum
 * they need, in a single pass that keeps no state of its own.
 */
#include "world/register_world.h"

#include "platform/core/type_registry.h"
#include "world/back_lights_effect.h"
#include "world/bg_sound_controller.h"
#include "world/camera_movement.h"
#include "world/direction_arrow_anim.h"
#include "world/engine_sound.h"
#include "world/far_look.h"
#include "world/hoof_beats.h"
#include "world/jump_effect.h"
#include "world/level_city.h"
#include "world/my_look_at.h"
#include "world/my_way_point.h"
#include "world/orbit_cam.h"
#include "world/rotate_around.h"
#include "world/scale_icons.h"
#include "world/siren_script.h"
#include "world/smooth_mouse_look.h"
#include "world/straight_traffic.h"
#include "world/straight_tram.h"
#include "world/target_follow_cam.h"
#include "world/traffic.h"
#include "world/update_position.h"
#include "world/vehicle_variant.h"
#include "world/wheel_roll.h"

namespace patrol {

void RegisterWorldTypes(TypeRegistry& r)
{
    // Pairs each enumerator with its text name by hand, so one added to RotationAxes has no name
    // here until it gets a row too.
    r.AddEnum<SmoothMouseLook::RotationAxes>("RotationAxes",
                                             {{"MouseXAndY", SmoothMouseLook::RotationAxes::MouseXAndY},
                                              {"MouseX", SmoothMouseLook::RotationAxes::MouseX},
                                              {"MouseY", SmoothMouseLook::RotationAxes::MouseY}});
    // In this and the calls below, the string repeats the C++ class name exactly. It is a separate
    // literal, so renaming a class leaves the registered name as it was.
    r.Add<OrbitCam>("OrbitCam");
    r.Add<HoofBeats>("HoofBeats");
    r.Add<EngineSound>("EngineSound");
    r.Add<TargetFollowCam>("TargetFollowCam");
    r.Add<CameraMovement>("CameraMovement");
    r.Add<SmoothMouseLook>("SmoothMouseLook");
    r.Add<MyLookAt>("MyLookAt");
    r.Add<Traffic>("Traffic");
    r.Add<MyWayPoint>("MyWayPoint");
    // StraightTraffic and StraightTram describe only their Behaviour base, so neither has fields
    // of its own to set.
    r.Add<StraightTraffic>("StraightTraffic");
    r.Add<StraightTram>("StraightTram");
    r.Add<UpdatePosition>("UpdatePosition");
    r.Add<LevelCity>("LevelCity");
    // The class itself begins with a small letter, and the name keeps that spelling.
    r.Add<jumpEffect>("jumpEffect");
    r.Add<BackLightsEffect>("BackLightsEffect");
    r.Add<SirenScript>("SirenScript");
    r.Add<DirectionArrowAnim>("DirectionArrowAnim");
    r.Add<RotateAround>("RotateAround");
    r.Add<ScaleIcons>("ScaleIcons");
    r.Add<BgSoundController>("BgSoundController");
    // WheelRoll and VehicleVariant meet on a vehicle: the variant builds its body in Awake, and
    // WheelRoll, when no wheels are listed, searches the objects below it in Start.
    r.Add<WheelRoll>("WheelRoll");
    r.Add<VehicleVariant>("VehicleVariant");
    r.Add<FarLook>("FarLook");
}

} // namespace patrol
