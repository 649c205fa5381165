/*
 * Registers the sprite's name, tint and mirroring; `picture` is left out, so it cannot be reached
 * through the registered fields.
 */
#include "platform/anim/sprite_renderer.h"

#include "platform/core/type_registry.h"

namespace patrol {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t)
{
    t.Base<Behaviour>()
        .Field<&SpriteRenderer::sprite>("sprite")
        .Field<&SpriteRenderer::color>("color")
        .Field<&SpriteRenderer::flipX>("flipX")
        .Field<&SpriteRenderer::flipY>("flipY");
}

} // namespace patrol
