// Models come from the content folder, which a player or a script chooses:
// any byte string must either read as a model whose every index is in range
// or be refused with a reason, never crash, hang or balloon; and a model that
// reads must give an object tree the content reader takes.
#include "platform/model/glb_reader.h"
#include "platform/model/model.h"
#include "platform/net/texture.h"
#include "platform/scene/content_json.h"
#include "platform/scene/json_document.h"
#include "platform/scene/model_tree.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Hands each input to the GLB reader twice, first without and then with vertex data kept, and
// traps on the first broken promise. A refusal must leave an error text and a model with no nodes.
// A model that reads goes through Check, which uses InRange to test each reference against the
// list it points into, and is then written out by ModelTreeJson and parsed back by the content
// reader. A trap ends the process, so the fuzzer keeps the input that caused it.
bool InRange(int index, std::size_t size, bool optional = true)
{
    // The sign is tested before the cast, because a negative int turned into size_t becomes a huge
    // number. With a size of 3, the indices 0 to 2 pass, 3 and -2 fail, and -1 passes only where
    // the reference may be absent.
    return (optional && index == -1) || (index >= 0 && static_cast<std::size_t>(index) < size);
}

void Check(const patrol::Model& m)
{
    using namespace patrol;
    for (const ModelNode& n : m.nodes) {
        if (!InRange(n.parent, m.nodes.size()) || !InRange(n.mesh, m.meshes.size()) ||
            !InRange(n.skin, m.skins.size()))
            __builtin_trap();
        for (int c : n.children)
            if (!InRange(c, m.nodes.size(), false)) __builtin_trap();
    }
    for (int r : m.roots)
        if (!InRange(r, m.nodes.size(), false)) __builtin_trap();
    for (const ModelMesh& mesh : m.meshes)
        for (const ModelPrimitive& p : mesh.primitives) {
            const std::size_t count = p.positions.size();
            if (!InRange(p.material, m.materials.size())) __builtin_trap();
            // Optional vertex arrays are either empty or exactly as long as the positions, so one
            // index can address them all. Joints and weights must come together, and indices come
            // in threes, one triangle each.
            if ((!p.normals.empty() && p.normals.size() != count) ||
                (!p.uvs.empty() && p.uvs.size() != count) ||
                (!p.colors.empty() && p.colors.size() != count) || p.joints.size() != p.weights.size() ||
                (!p.joints.empty() && p.joints.size() != count) || p.indices.size() % 3 != 0)
                __builtin_trap();
            for (std::uint32_t i : p.indices)
                if (i >= count) __builtin_trap();
        }
    // With vertex data the texture index must lie inside the list. Without it the limit is raised
    // by 1 << 20, or 1048576, so an index may point past the textures held.
    for (const ModelMaterial& mat : m.materials)
        if (!InRange(mat.baseColorTexture, m.textures.size() + (m.hasVertexData ? 0 : 1u << 20)))
            __builtin_trap();
    for (const ModelSkin& s : m.skins) {
        if (s.inverseBindMatrices.size() != s.joints.size()) __builtin_trap();
        for (int j : s.joints)
            if (!InRange(j, m.nodes.size(), false)) __builtin_trap();
    }
    for (const AnimationClip& clip : m.clips)
        for (const ClipChannel& c : clip.channels) {
            // A cubic spline stores three values for every key, the other modes one. Five rotation
            // keys therefore need 5 * 4 * 3 = 60 floats as a spline and 20 otherwise.
            const std::size_t width = c.path == ClipPath::Rotation ? 4 : 3;
            const std::size_t keys = c.interpolation == ClipInterpolation::CubicSpline ? 3 : 1;
            if (!InRange(c.node, m.nodes.size(), false) || c.times.empty() ||
                c.values.size() != c.times.size() * width * keys)
                __builtin_trap();
        }
    for (const auto& t : m.textures)
        if (t != nullptr && t->pixels.size() != static_cast<std::size_t>(t->width) * t->height * 4)
            __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (bool keep : {false, true}) {
        patrol::Model m;
        m.name = "fuzz";
        patrol::GlbReadOptions options;
        options.keepVertexData = keep;
        std::string error;
        if (!patrol::ReadGlb(bytes, options, m, error)) {
            if (error.empty() || !m.nodes.empty()) __builtin_trap();
            continue;
        }
        Check(m);
        // The parser gets a depth limit of 256. A refusal for depth is recognised by the words
        // "depth" or "deep" in its message, so rewording that message would make this trap.
        patrol::JsonDocument doc;
        // A tree too deep is refused by the reader too; anything else must parse.
        if (!patrol::ContentJson::ParseDocument(patrol::ModelTreeJson(m), doc, error, 256) &&
            error.find("depth") == std::string::npos && error.find("deep") == std::string::npos)
            __builtin_trap();
    }
    return 0;
}
