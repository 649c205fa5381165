#pragma once
// A character's body: a mesh bent by a skeleton. With a model, `skin` names
// the model's skin and `bones` holds the objects of its joints, in the
// skin's joint order (content made from a model fills both). Without one it
// draws its shape like a mesh renderer; content and game code ask for one
// type or the other.
#include "platform/anim/renderer.h"
#include "platform/core/ref.h"
#include "platform/render/matrix4x4.h"

#include <vector>

namespace patrol {

class Transform;

class SkinnedMeshRenderer final : public Renderer {
public:
    int skin = 0;                      // index into the model's skins
    std::vector<Ref<Transform>> bones; // the skin's joints as objects

    // Each joint's bone-to-world matrix times its inverse bind matrix: what
    // takes a vertex of the mesh (in bind space) to world space. A joint
    // whose object is gone, or a skin that does not fit, gives identity
    // entries. Returns false (and leaves `out` empty) without a loaded skin.
    bool JointMatrices(std::vector<Matrix4x4>& out) const;

    static void Describe(TypeBuilder<SkinnedMeshRenderer>& t);
};

} // namespace patrol
