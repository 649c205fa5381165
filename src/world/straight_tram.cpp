#include "world/straight_tram.h"

#include "platform/core/transform.h"
#include "platform/core/type_builder.h"

namespace patrol {

void StraightTram::Describe(TypeBuilder<StraightTram>& t)
{
    t.Base<Behaviour>();
}

void StraightTram::Update()
{
    transform()->SetLocalEulerAngles({0, 90, 0});
}

} // namespace patrol
