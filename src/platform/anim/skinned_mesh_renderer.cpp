/*
 * Registers the same fields as Renderer under a separate type.
 */
#include "platform/anim/skinned_mesh_renderer.h"

#include "platform/core/type_registry.h"

namespace patrol {

void SkinnedMeshRenderer::Describe(TypeBuilder<SkinnedMeshRenderer>& t)
{
    t.Base<Renderer>();
}

} // namespace patrol
