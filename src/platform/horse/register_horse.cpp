/*
 * Adds the horse's behaviours to the registry, each under a string equal to its class name; the
 * string is separate, so renaming a class leaves its registered name unchanged.
 */
#include "platform/horse/register_horse.h"

#include "platform/core/type_registry.h"
#include "platform/horse/horse_controller.h"
#include "platform/horse/material_changer.h"
#include "platform/horse/material_list.h"
#include "platform/horse/mount_trigger.h"
#include "platform/horse/riding_camera.h"

namespace patrol {

void RegisterHorseTypes(TypeRegistry& r)
{
    r.Add<MountTrigger>("MountTrigger");
    r.Add<HorseController>("HorseController");
    r.Add<MaterialList>("MaterialList");
    r.Add<MaterialChanger>("MaterialChanger");
    r.Add<RidingCamera>("RidingCamera");
}

} // namespace patrol
