/*
 * Registers a type that adds no fields to those of Renderer.
 */
#include "platform/anim/mesh_renderer.h"

#include "platform/core/type_registry.h"

namespace patrol {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t)
{
    t.Base<Renderer>();
}

} // namespace patrol
