/*
 * Adds the enums and component types for animation and drawing to a type registry. The enums go in
 * first, ahead of the types whose fields use them, such as the shape of Renderer.
 */
#include "platform/anim/register_anim.h"

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/anim/line_renderer.h"
#include "platform/anim/mesh_renderer.h"
#include "platform/anim/particle_system.h"
#include "platform/anim/skinned_mesh_renderer.h"
#include "platform/anim/sprite_renderer.h"
#include "platform/core/type_registry.h"

namespace patrol {

void RegisterAnimTypes(TypeRegistry& r)
{
    // Fields keep a pointer to their enum's names, so an enum is added once only.
    if (r.EnumOf<WrapMode>() == nullptr)
        r.AddEnum<WrapMode>("WrapMode", {{"Once", WrapMode::Once}, {"Loop", WrapMode::Loop}});
    // Checked apart from WrapMode, since a registry may already hold one of the two enums and not
    // the other.
    if (r.EnumOf<MeshShape>() == nullptr)
        r.AddEnum<MeshShape>("MeshShape", {{"Box", MeshShape::Box},
                                           {"Sphere", MeshShape::Sphere},
                                           {"Capsule", MeshShape::Capsule},
                                           {"Cylinder", MeshShape::Cylinder},
                                           {"Plane", MeshShape::Plane}});
    r.Add<Animator>("Animator");
    r.Add<Animation>("Animation");
    r.Add<ParticleSystem>("ParticleSystem");
    r.Add<LineRenderer>("LineRenderer");
    // Goes in ahead of MeshRenderer and SkinnedMeshRenderer, which both name it as their base when
    // they describe themselves.
    r.Add<Renderer>("Renderer");
    r.Add<MeshRenderer>("MeshRenderer");
    r.Add<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    r.Add<SpriteRenderer>("SpriteRenderer");
}

} // namespace patrol
