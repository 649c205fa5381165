#pragma once
// Draws the renderers that show a mesh of a model: rigid meshes with their
// object's world matrix, skinned meshes bent by their joints on the GPU,
// each primitive in its material (base colour factor, times its texture
// and vertex colours; emissive added unlit; opaque, cut out below the
// alpha cutoff, or blended). A renderer's own material slot, where set,
// replaces the base colour over the model's texture (a horse's coat).
//
// Rigid primitives of the same mesh and material are drawn together, one
// instance per object, so a street of the same car costs one draw call;
// those wholly out of the view are left out.
// Blended primitives are drawn after the opaque world, farthest first.
#include "platform/core/color.h"
#include "platform/core/vec3.h"
#include "platform/desktop/model_buffers.h"
#include "platform/desktop/view_volume.h"
#include "platform/model/model.h"
#include "platform/render/matrix4x4.h"

#include <array>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace patrol {

class Renderer;
class SkinnedMeshRenderer;
class Transform;

class ModelPass {
public:
    static constexpr int kMaxJoints = 64; // a skin's joints past these stay in their bind pose

    struct Counts {
        int drawCalls = 0, triangles = 0, instances = 0;
    };

    // What material `material` of the renderer's model is drawn with: its
    // base colour (linear) and its texture (an index into the model's
    // textures, -1 for none). A named slot of the renderer recolours it and
    // keeps the texture.
    struct Surface {
        Color color;
        int texture = -1;
    };
    static Surface SurfaceOf(const Renderer& renderer, const Model& model, int material);

    ModelPass() = default;
    ~ModelPass(); // with the context of Init still current
    ModelPass(const ModelPass&) = delete;
    ModelPass& operator=(const ModelPass&) = delete;

    // `blockObjects` objects fit one bound objects block, which must start
    // on a multiple of `alignObjects`.
    bool Init(int blockObjects, int alignObjects, std::string& error);

    void Clear();
    // A renderer (enabled, on an active object) whose model mesh is `mesh`;
    // each primitive is left out when it lies outside `view` (the picture)
    // and `casters` (the sun's box the shadow map covers), and drawn only
    // into the shadow map when it lies in the second alone.
    void Add(const Renderer& renderer, const ModelMesh& mesh, Vec3 camera, const ViewVolume& view,
             const ViewVolume& casters);
    // The frame's objects and joints into their buffers, before drawing.
    void Upload();
    // The opaque and cut-out primitives, into the picture or (`casters`)
    // into the shadow map.
    void DrawSolid(bool casters, Counts& counts);
    // The blended primitives, to be sorted with the other see-through
    // things: how many, how far each is, and drawing one.
    int blendedCount() const { return static_cast<int>(blended_.size()); }
    float BlendedDistance(int i) const { return blended_[static_cast<std::size_t>(i)].distance; }
    void DrawBlended(int i, Counts& counts);

    // Draws a triangle with every program in every state the frame uses
    // (opaque, cut out, blended; into the picture and the shadow map), so
    // that a driver compiling its shader variants on first use does it now
    // and not in the frame where a new kind of model first shows.
    // `casters`: into the bound shadow map; else the picture, with
    // `blended` choosing the see-through state.
    void WarmUp(bool casters, bool blended);

    // Every mesh and texture of the content folder's models made on the GPU
    // now, rather than in the frame where one first shows (a rocket fired,
    // a car spawned); again only when the content folder changes.
    void PrepareContentModels();

private:
    struct Look {
        unsigned texture = 0;
        Color emissive;
        int mode = 0; // AlphaMode
        float cutoff = 0.5f;
        bool cull = true;
        bool mirrored = false; // the object's matrix turns faces inside out
    };
    using Key = std::tuple<const ModelPrimitive*, unsigned, float, float, float, int, float, bool, bool>;
    struct Rigid {
        const ModelBuffers::Mesh* mesh = nullptr;
        Look look;
        std::vector<std::array<float, 16>> objects; // matrix with the colour in its last row
        int first = 0;                              // in the objects buffer
    };
    struct Skinned {
        const ModelBuffers::Mesh* mesh = nullptr;
        Look look;
        Color color;
        int joints = 0; // its first joint's place in the joints buffer
    };
    struct Blended {
        float distance = 0;
        bool skinned = false;
        int index = 0; // into rigidBlended_ or skinned_
    };
    enum Variant { RigidOpaque, RigidMask, SkinnedOpaque, SkinnedMask, VariantCount };
    struct Program {
        unsigned id = 0;
        int first = -1, baseColor = -1, emissive = -1, cutoff = -1;
    };

    void Use(const Program& p, const Look& look);
    void DrawRigid(Rigid& r, bool casters, Counts& counts);
    void DrawSkinned(const Skinned& s, bool casters, Counts& counts);

    ModelBuffers buffers_;
    ModelPrimitive warmUp_;             // one small triangle, skinned to joint 0
    Program programs_[2][VariantCount]; // lit, then casters
    std::map<Key, Rigid> rigid_;
    std::map<Key, Rigid> casterOnly_; // out of the picture, in the sun's box
    std::vector<Rigid> rigidBlended_;
    std::vector<Skinned> skinned_;
    std::vector<Blended> blended_;
    std::vector<Matrix4x4> jointScratch_;
    std::vector<float> joints_; // kMaxJoints matrices for each skinned primitive, aligned
    std::vector<std::array<float, 16>> objects_;
    unsigned objectBuffer_ = 0, jointBuffer_ = 0;
    int blockObjects_ = 0, alignObjects_ = 1;
    int jointStride_ = 0; // floats of joints_ a skin takes
    std::string preparedRoot_;
};

} // namespace patrol
