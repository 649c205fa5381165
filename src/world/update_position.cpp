/*
 * Copies the anchor's world position and rotation onto this object's own transform in every
 * Update, so Anchor, dereferenced without a test, must be set by then.
 */
#include "world/update_position.h"

#include "platform/core/transform.h"
#include "platform/core/type_builder.h"

namespace patrol {

void UpdatePosition::Describe(TypeBuilder<UpdatePosition>& t)
{
    t.Base<Behaviour>().Field<&UpdatePosition::Anchor>("Anchor");
}

void UpdatePosition::Update()
{
    const Transform& anchor = *Anchor;
    Transform& t = *transform();
    t.SetPosition(anchor.position());
    t.SetRotation(anchor.rotation());
}

} // namespace patrol
