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
    transform()->LookAt(*target);
}

} // namespace patrol
