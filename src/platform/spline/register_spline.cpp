#include "platform/spline/register_spline.h"

#include "platform/core/type_registry.h"
#include "platform/spline/spline_mover.h"
#include "platform/spline/waypoint_path.h"

namespace patrol {

void RegisterSplineTypes(TypeRegistry& r)
{
    // Once only: registered fields keep a pointer to the enum's record.
    if (r.EnumOf<SplineLoopType>() == nullptr)
        r.AddEnum<SplineLoopType>("SplineLoopType", {{"Once", SplineLoopType::Once},
                                                     {"Loop", SplineLoopType::Loop},
                                                     {"PingPong", SplineLoopType::PingPong}});
    r.Add<WaypointPath>("WaypointPath");
    r.Add<SplineMover>("SplineMover");
}

} // namespace patrol
