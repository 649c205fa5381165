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
    t.SetLocalEulerAngles({0, t.localEulerAngles().y, 0});
}

} // namespace patrol
