#include "combat/impact_fuse.h"

#include "combat/grenade.h"
#include "platform/core/type_builder.h"

namespace patrol {

void ImpactFuse::Describe(TypeBuilder<ImpactFuse>& t)
{
    t.Base<Behaviour>();
}

void ImpactFuse::OnCollisionEnter(Collision&)
{
    Grenade* grenade = GetComponent<Grenade>();
    if (grenade == nullptr || !grenade->enabled) return;
    // Switched off first: its fuse must not set it off a second time.
    grenade->enabled = false;
    grenade->explode();
}

} // namespace patrol
