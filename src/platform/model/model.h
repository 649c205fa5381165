#pragma once
// A model read from content/models/<name>.glb: its node tree, meshes,
// materials, textures, skins and animation clips, in the engine's own types
// (nothing of the file format leaks past glb_reader.cpp).
//
// How a renderer reads a model
// - ModelLibrary::Get().Find("horse", error) gives the cached Model (read
//   once per name). Headless, a model keeps no vertex data and no pixels:
//   `hasVertexData` is false and every primitive's arrays are empty. The
//   window calls ModelLibrary::Get().SetKeepVertexData(true) before the first
//   scene loads; a model read without vertex data is read again on its next
//   Find once the switch is on.
// - In a scene, an object that names a model ("model": "horse") gets the
//   model's nodes as child objects, each a plain GameObject with its
//   Transform set from the node. A node with a mesh carries a MeshRenderer
//   (rigid) or a SkinnedMeshRenderer (the node has a skin) whose `model` and
//   `mesh` fields name it: Renderer::modelMesh() is the ModelMesh to draw
//   (null: draw the renderer's `shape`). Draw each primitive with
//   materials[primitive.material] (or ModelMaterial{} for -1); a renderer's
//   own `materials` slot i, when set, replaces the base colour of the
//   model's material i, over the model's texture (how a horse's coat is
//   chosen).
// - A rigid mesh is drawn with its object's world matrix. A skinned mesh's
//   positions are in the skin's bind space: with SkinnedMeshRenderer::
//   JointMatrices(out), each vertex is sum over its four (joint, weight)
//   pairs of weight * out[joint] * position, giving world space directly
//   (the renderer's own transform is not applied, as glTF defines).
// - Vertex data is in the engine's axes (+x right, +y up, +z forward,
//   left-handed, a model facing +z): the reader mirrors the file's
//   right-handed x, and node transforms, inverse bind matrices and clips
//   with it. The file's counter-clockwise front faces thereby read clockwise
//   seen from the front, as the engine's own shapes are wound.
// - Texture pixels are RGBA8 rows top to bottom in sRGB (base colour).
#include "platform/core/color.h"
#include "platform/core/quaternion.h"
#include "platform/core/vec2.h"
#include "platform/core/vec3.h"
#include "platform/render/matrix4x4.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace patrol {

struct Texture;

struct ModelNode {
    std::string name; // unique among its siblings, safe in an object path (see GlbReader)
    int parent = -1;  // node index, -1 for a root
    std::vector<int> children;
    Vec3 translation;
    Quaternion rotation;
    Vec3 scale{1, 1, 1};
    int mesh = -1; // index into Model::meshes
    int skin = -1; // index into Model::skins
};

enum class AlphaMode { Opaque, Mask, Blend };

struct ModelMaterial {
    std::string name;
    Color baseColor = Color::white(); // linear, multiplies the texture and vertex colours
    int baseColorTexture = -1;        // index into Model::textures
    int texCoord = 0;                 // which uv set the texture reads (only set 0 is kept)
    Color emissive = Color::black();  // linear rgb, added unlit; alpha unused
    AlphaMode alphaMode = AlphaMode::Opaque;
    float alphaCutoff = 0.5f; // for Mask
    bool doubleSided = false;
};

struct ModelPrimitive {
    // Empty without vertex data. Every array present has positions.size() entries.
    std::vector<Vec3> positions;
    std::vector<Vec3> normals; // unit length; may be empty
    std::vector<Vec2> uvs;     // texture coordinates set 0, (0,0) at the image's top left
    std::vector<Color> colors; // vertex colours set 0, linear; may be empty
    std::vector<std::array<std::uint16_t, 4>> joints; // indices into the skin's joints; skinned only
    std::vector<std::array<float, 4>> weights;        // summing to 1; skinned only
    std::vector<std::uint32_t> indices;               // triangle list (always present with vertex data)
    int material = -1;                                // index into Model::materials, -1: the default
    // Kept headless too: the local bounds of the positions.
    Vec3 boundsMin, boundsMax;
    int vertexCount = 0;   // also headless
    int triangleCount = 0; // also headless
};

struct ModelMesh {
    std::string name;
    std::vector<ModelPrimitive> primitives;
};

struct ModelSkin {
    std::string name;
    std::vector<int> joints;                    // node indices
    std::vector<Matrix4x4> inverseBindMatrices; // one per joint (identity where the file gives none)
    int skeleton = -1;                          // node index of the skeleton's root, -1 when not given
};

enum class ClipPath { Translation, Rotation, Scale };
enum class ClipInterpolation { Step, Linear, CubicSpline };

struct ClipChannel {
    int node = 0;
    ClipPath path = ClipPath::Translation;
    ClipInterpolation interpolation = ClipInterpolation::Linear;
    std::vector<float> times; // s, ascending
    // Per key: 3 floats (T, S) or 4 (R as x, y, z, w). Cubic spline keys hold
    // in-tangent, value, out-tangent in turn (three times as many floats).
    std::vector<float> values;
};

// A named animation: what a clip does to the nodes it moves. Events are
// named moments (from the file's `extras`: {"events": [{"time": 0.4,
// "name": "FootDown"}]}); the Animator calls them as operations by name.
struct ClipEvent {
    float time = 0; // s
    std::string name;
};

struct AnimationClip {
    std::string name;
    float length = 0; // s: the last key of any channel
    std::vector<ClipChannel> channels;
    std::vector<ClipEvent> events; // by time
};

struct Model {
    std::string name; // the file's name without .glb
    std::string file; // content/models/<name>.glb, for messages
    bool hasVertexData = false;
    std::vector<ModelNode> nodes;
    std::vector<int> roots; // the default scene's root nodes, in order
    std::vector<ModelMesh> meshes;
    std::vector<ModelMaterial> materials;
    std::vector<std::shared_ptr<const Texture>>
        textures; // empty without vertex data; null for an image that did not decode
    std::vector<ModelSkin> skins;
    std::vector<AnimationClip> clips;

    // -1 when there is none of that name.
    int FindClip(const std::string& clipName) const;
    int FindNode(const std::string& nodeName) const;
};

} // namespace patrol
