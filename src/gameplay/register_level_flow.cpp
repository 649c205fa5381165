/*
 * Adds seven behaviours to the given type registry in one call, each under a string that matches
 * its class name exactly, down to the lower-case first letter of fadeIn.
 */
#include "gameplay/register_level_flow.h"

#include "gameplay/check_points.h"
#include "gameplay/destination_point.h"
#include "gameplay/fade_camera.h"
#include "gameplay/fade_in.h"
#include "gameplay/ground_arrow.h"
#include "gameplay/mini_map.h"
#include "gameplay/target_pointer.h"
#include "platform/core/type_registry.h"

namespace patrol {

void RegisterLevelFlowTypes(TypeRegistry& r)
{
    r.Add<DestinationPoint>("DestinationPoint");
    r.Add<CheckPoints>("CheckPoints");
    r.Add<GroundArrow>("GroundArrow");
    r.Add<fadeIn>("fadeIn");
    r.Add<FadeCamera>("FadeCamera");
    r.Add<TargetPointer>("TargetPointer");
    r.Add<MiniMap>("MiniMap");
}

} // namespace patrol
