/*
 * Computes the matrices that bend a skinned mesh, pairing the model's joints with the scene's bone
 * objects by index.
 */
#include "platform/anim/skinned_mesh_renderer.h"

#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/model/model.h"

namespace patrol {

void SkinnedMeshRenderer::Describe(TypeBuilder<SkinnedMeshRenderer>& t)
{
    t.Base<Renderer>().Field<&SkinnedMeshRenderer::skin>("skin").Field<&SkinnedMeshRenderer::bones>("bones");
}

bool SkinnedMeshRenderer::JointMatrices(std::vector<Matrix4x4>& out) const
{
    // Clearing first makes resize build every entry anew; otherwise a reused vector would keep the
    // previous matrix of a joint whose bone is gone.
    out.clear();
    const Model* m = loadedModel();
    if (m == nullptr || skin < 0 || static_cast<std::size_t>(skin) >= m->skins.size()) return false;
    const ModelSkin& s = m->skins[static_cast<std::size_t>(skin)];
    out.resize(s.joints.size());
    for (std::size_t j = 0; j < s.joints.size(); ++j) {
        const Transform* bone = j < bones.size() ? bones[j].get() : nullptr;
        if (bone == nullptr) continue;
        out[j] =
            Matrix4x4::TRS(bone->position(), bone->rotation(), bone->lossyScale()) * s.inverseBindMatrices[j];
    }
    return true;
}

} // namespace patrol
