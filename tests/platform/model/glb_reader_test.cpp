// Reading .glb files: the node tree, meshes, materials, skins and clips of a
// small fixture, converted into the engine's left-handed axes, with and
// without vertex data; and damaged files refused with a reason, never a crash.
#include "platform/model/glb_reader.h"
#include "platform/model/model.h"
#include "platform/net/texture.h"

#include <cstring>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace patrol::test {
namespace {

// Returns the fixture's raw bytes. Binary mode keeps the stream from translating line endings,
// which would shift the chunk offsets. A file that can't be opened yields an empty string rather
// than a failure here, so the tests notice it later.
std::string Fixture(const std::string& name)
{
    std::ifstream in(std::string(PATROL_SOURCE_DIR) + "/tests/fixtures/models/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Hands back the model even when reading failed, and only `error` tells the two apart. Callers
// must check it before they index into the model.
Model Read(const std::string& bytes, bool keep, std::string& error)
{
    Model m;
    GlbReadOptions options;
    options.keepVertexData = keep;
    ReadGlb(bytes, options, m, error);
    return m;
}

// The fixture with its JSON chunk replaced by the result of `edit`.
std::string EditJson(const std::string& glb, const std::function<void(std::string&)>& edit)
{
    // A .glb starts with a 12-byte header, then the first chunk's length at byte 12, its type at
    // 16 and its JSON at 20. memcpy reads the length without needing an aligned address.
    std::uint32_t jsonLength;
    std::memcpy(&jsonLength, glb.data() + 12, 4);
    std::string json = glb.substr(20, jsonLength);
    // The edit may change the length, but chunks must end on a 4-byte boundary, so spaces, which
    // JSON ignores, fill it up: 1001 bytes become 1004.
    edit(json);
    while (json.size() % 4 != 0) json += ' ';
    const std::string bin = glb.substr(20 + jsonLength);
    // The first 20 bytes still carry the old lengths. The file's total at byte 8 and the JSON
    // chunk's length at byte 12 are patched below, so the reader meets the edit itself and not a
    // length mismatch.
    std::string out = glb.substr(0, 20) + json + bin;
    const auto total = static_cast<std::uint32_t>(out.size());
    const auto length = static_cast<std::uint32_t>(json.size());
    std::memcpy(out.data() + 8, &total, 4);
    std::memcpy(out.data() + 12, &length, 4);
    return out;
}

// Changes the first match only. The ASSERT leaves just this function, so after a missing `from`
// the caller carries on with unedited text, though the test is already marked failed.
void Replace(std::string& s, const std::string& from, const std::string& to)
{
    const auto at = s.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    s.replace(at, from.size(), to);
}

TEST(GlbReaderTest, ReadsTheNodeTreeInTheEnginesAxes)
{
    std::string error;
    const Model m = Read(Fixture("rig.glb"), true, error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(m.nodes.size(), 5u);
    // Arm and Lid hang under Body, and Hand under Arm, so of the five nodes the second root is
    // ArmMesh.
    ASSERT_EQ(m.roots.size(), 2u);
    const ModelNode& body = m.nodes[static_cast<std::size_t>(m.roots[0])];
    EXPECT_EQ(body.name, "Body");
    const int arm = m.FindNode("Arm"), hand = m.FindNode("Hand"), lid = m.FindNode("Lid");
    ASSERT_GE(arm, 0);
    EXPECT_EQ(m.nodes[static_cast<std::size_t>(arm)].parent, m.roots[0]);
    EXPECT_EQ(m.nodes[static_cast<std::size_t>(hand)].parent, arm);
    EXPECT_EQ(body.children, (std::vector<int>{arm, lid}));
    // The file's +x is the model's left: ours is -x.
    EXPECT_EQ(m.nodes[static_cast<std::size_t>(arm)].translation, Vec3(-1, 0, 0));
    // Mirroring x alone is enough to change handedness, so y and z keep their signs.
    EXPECT_EQ(m.nodes[static_cast<std::size_t>(lid)].translation, Vec3(0, 0.5f, 2));
}

TEST(GlbReaderTest, ReadsMeshesMaterialsSkinsAndClips)
{
    std::string error;
    const Model m = Read(Fixture("rig.glb"), true, error);
    ASSERT_EQ(error, "");
    ASSERT_TRUE(m.hasVertexData);
    // The lid: one mesh, two primitives with a material each.
    const ModelNode& lid = m.nodes[static_cast<std::size_t>(m.FindNode("Lid"))];
    ASSERT_GE(lid.mesh, 0);
    const ModelMesh& lidMesh = m.meshes[static_cast<std::size_t>(lid.mesh)];
    ASSERT_EQ(lidMesh.primitives.size(), 2u);
    EXPECT_EQ(lidMesh.primitives[0].material, 0);
    EXPECT_EQ(lidMesh.primitives[1].material, 1);
    EXPECT_EQ(lidMesh.primitives[0].triangleCount, 12);
    // Three indices a triangle: 12 * 3 = 36.
    EXPECT_EQ(lidMesh.primitives[0].indices.size(), 36u);
    EXPECT_EQ(lidMesh.primitives[0].colors.size(), lidMesh.primitives[0].positions.size());
    EXPECT_EQ(lidMesh.primitives[0].boundsMin, Vec3(-0.5f, -0.05f, -0.5f));
    ASSERT_EQ(m.materials.size(), 2u);
    EXPECT_EQ(m.materials[1].name, "Glass");
    EXPECT_EQ(m.materials[1].alphaMode, AlphaMode::Blend);
    EXPECT_FLOAT_EQ(m.materials[1].baseColor.a, 0.4f);
    EXPECT_FLOAT_EQ(m.materials[1].emissive.r, 0.2f);

    // The arm: skinned, each vertex on one of two joints.
    ASSERT_EQ(m.skins.size(), 1u);
    const ModelSkin& skin = m.skins[0];
    // The skin lists node indices. A vertex's joint number is a position in this list, not a node
    // index: below, 0 means Arm and 1 means Hand.
    EXPECT_EQ(skin.joints, (std::vector<int>{m.FindNode("Arm"), m.FindNode("Hand")}));
    // The inverse of a move to the file's (1, 1, 0), mirrored: a move by (1, -1, 0).
    EXPECT_FLOAT_EQ(skin.inverseBindMatrices[0].at(0, 3), 1);
    // at() takes row, then column; column 3 holds the translation.
    EXPECT_FLOAT_EQ(skin.inverseBindMatrices[0].at(1, 3), -1);
    const ModelNode& armMesh = m.nodes[static_cast<std::size_t>(m.FindNode("ArmMesh"))];
    EXPECT_EQ(armMesh.skin, 0);
    const ModelPrimitive& arm = m.meshes[static_cast<std::size_t>(armMesh.mesh)].primitives[0];
    ASSERT_EQ(arm.joints.size(), arm.positions.size());
    EXPECT_EQ(arm.joints.front()[0], 0);
    EXPECT_EQ(arm.joints.back()[0], 1);
    EXPECT_FLOAT_EQ(arm.weights.back()[0], 1);
    EXPECT_LT(arm.positions.front().x, 0); // mirrored

    // Clips: one of each interpolation, events from the clip's extras.
    ASSERT_EQ(m.clips.size(), 3u);
    const AnimationClip& swing = m.clips[static_cast<std::size_t>(m.FindClip("Swing"))];
    EXPECT_FLOAT_EQ(swing.length, 1);
    ASSERT_EQ(swing.channels.size(), 1u);
    EXPECT_EQ(swing.channels[0].path, ClipPath::Rotation);
    // Rotation values lie flat, four floats a key in x, y, z, w order, so values[6] is the second
    // key's z (4 + 2). Its size is sin(45°), half the 90° turn, or 0.7071.
    EXPECT_EQ(swing.channels[0].interpolation, ClipInterpolation::Linear);
    // A turn about the file's z by 90° reads as one about our z by -90°.
    EXPECT_NEAR(swing.channels[0].values[6], -0.7071f, 1e-4f);
    ASSERT_EQ(swing.events.size(), 1u);
    EXPECT_EQ(swing.events[0].name, "Ping");
    EXPECT_FLOAT_EQ(swing.events[0].time, 0.5f);
    EXPECT_EQ(m.clips[static_cast<std::size_t>(m.FindClip("Hop"))].channels[0].interpolation,
              ClipInterpolation::Step);
    const ClipChannel& ease = m.clips[static_cast<std::size_t>(m.FindClip("Ease"))].channels[0];
    EXPECT_EQ(ease.interpolation, ClipInterpolation::CubicSpline);
    // A cubic spline key stores an in-tangent, a value and an out-tangent, here of three floats
    // each: 9 a key, 18 for two keys.
    EXPECT_EQ(ease.values.size(), 2u * 9u);
}

TEST(GlbReaderTest, WithoutVertexDataKeepsTheTreeClipsAndBoundsOnly)
{
    std::string error;
    const Model m = Read(Fixture("rig.glb"), false, error);
    ASSERT_EQ(error, "");
    EXPECT_FALSE(m.hasVertexData);
    EXPECT_EQ(m.nodes.size(), 5u);
    EXPECT_EQ(m.clips.size(), 3u);
    EXPECT_EQ(m.skins[0].joints.size(), 2u);
    for (const ModelMesh& mesh : m.meshes)
        for (const ModelPrimitive& p : mesh.primitives) {
            EXPECT_TRUE(p.positions.empty() && p.indices.empty() && p.joints.empty());
            // With the indices dropped, the count can't be worked out from them afterwards; the
            // reader has to fill it in, and the bounds too, while reading.
            EXPECT_GT(p.triangleCount, 0);
            EXPECT_LT(p.boundsMin.y, p.boundsMax.y);
        }
    EXPECT_TRUE(m.textures.empty());
}

TEST(GlbReaderTest, RefusesDamagedFilesWithAReason)
{
    const std::string good = Fixture("rig.glb");
    // EditJson copies from byte 12 and cuts at byte 20 without checking the size, so a fixture
    // that didn't load must stop the test here.
    ASSERT_FALSE(good.empty());
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // The edited cases start from the good file and go through EditJson, which keeps the chunk
    // lengths right, so each is refused for its own damage.
    const std::vector<Case> cases = {
        {"empty", "", "Too short"},
        {"not a glb", std::string(64, 'x'), "Invalid magic"},
        {"truncated", good.substr(0, good.size() / 2), "glTF binary"},
        {"a cut JSON chunk", EditJson(good, [](std::string& j) { j.resize(j.size() / 2); }), ""},
        {"an accessor past its buffer view",
         EditJson(good,
                  [](std::string& j) {
                      // A MAT4 of floats takes 64 bytes, so the count now asks for 576 bytes where
                      // two matrices need 128.
                      Replace(j, "\"count\":2,\"type\":\"MAT4\"", "\"count\":9,\"type\":\"MAT4\"");
                  }),
         "run past"},
        {"a node that is its own ancestor",
         EditJson(
             good,
             [](std::string& j) { Replace(j, "\"name\":\"Hand\"", "\"name\":\"Hand\",\"children\":[0]"); }),
         "its own ancestor"},
        {"a child index out of range",
         EditJson(
             good,
             [](std::string& j) { Replace(j, "\"name\":\"Hand\"", "\"name\":\"Hand\",\"children\":[77]"); }),
         "no such child"},
        {"a vertex naming a joint its skin lacks",
         EditJson(good,
                  [](std::string& j) {
                      // The matrix count drops along with the joint list so that the two still
                      // agree. What remains wrong is the vertices on joint 1, when the skin has
                      // only joint 0.
                      Replace(j, "\"joints\":[1,2]", "\"joints\":[1]");
                      Replace(j, "\"count\":2,\"type\":\"MAT4\"", "\"count\":1,\"type\":\"MAT4\"");
                  }),
         "names joint 1"},
        {"a mesh index out of range",
         EditJson(good, [](std::string& j) { Replace(j, "\"mesh\":0", "\"mesh\":9"); }), "no such mesh"},
        {"JSON nested too deep",
         EditJson(good,
                  [](std::string& j) {
                      // The brackets balance, so the text is still valid JSON and only its depth
                      // of 200 arrays is at fault.
                      Replace(j, "{\"asset\":",
                              "{\"extras\":" + std::string(200, '[') + std::string(200, ']') + ",\"asset\":");
                  }),
         "nested too deep"},
    };
    for (const Case& c : cases) {
        std::string error;
        const Model m = Read(c.bytes, true, error);
        EXPECT_NE(error, "") << c.what;
        // The reason is matched as a part of the message, so the wording around it may change.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        // A refused file must not leave a half-read tree behind.
        EXPECT_TRUE(m.nodes.empty()) << c.what;
    }
}

} // namespace
} // namespace patrol::test
