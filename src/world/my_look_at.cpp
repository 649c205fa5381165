#include "world/my_look_at.h"

#include "platform/core/transform.h"
#include "platform/core/type_builder.h"

namespace patrol {

void MyLookAt::Describe(TypeBuilder<MyLookAt>& t)
{
    t.Base<Behaviour>().Field<&MyLookAt::target>("target");
}

void MyLookAt::Update()
{
    // Until a vehicle claims it (when that vehicle starts, possibly after this
    // frame's updates) there is nothing to face.
    if (Transform* t = target.get()) transform()->LookAt(*t);
}

} // namespace patrol
