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
    // The quarter turn is worked out once for every tram.
    static const Quaternion kSquare = Quaternion::Euler(0, 90, 0);
    transform()->SetLocalRotation(kSquare);
}

} // namespace patrol
