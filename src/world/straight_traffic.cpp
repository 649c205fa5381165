#include "world/straight_traffic.h"

#include "platform/core/transform.h"
#include "platform/core/type_builder.h"

namespace patrol {

void StraightTraffic::Describe(TypeBuilder<StraightTraffic>& t)
{
    t.Base<Behaviour>();
}

void StraightTraffic::Update()
{
    Transform& t = *transform();
    // A turn about the vertical alone has no x or z part: already upright,
    // so the Euler round trip (and its rounding) is skipped.
    const Quaternion q = t.localRotation();
    if (q.x == 0 && q.z == 0) return;
    t.SetLocalEulerAngles({0, t.localEulerAngles().y, 0});
}

} // namespace patrol
