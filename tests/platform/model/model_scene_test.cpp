// Objects that name a model: the model's nodes become child objects that
// content overrides like a prefab's, renderers reach their meshes and
// skins, and a model that cannot be read leaves a logged box in its place.
#include "platform/anim/mesh_renderer.h"
#include "platform/anim/skinned_mesh_renderer.h"
#include "platform/model/model.h"
#include "platform/model/model_instance.h"
#include "platform/model/model_library.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/content_fixture.h"
#include "platform/scene/object_path.h"
#include "platform/scene/scene_file.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace patrol::test {
namespace {

// Gives a test its own copy of the rig under `dir`, so that scenes can name it as "rig" and a test
// can damage a copy without touching the fixture in the source tree.
class ModelSceneTest : public ContentTest {
protected:
    void SetUp() override
    {
        ContentTest::SetUp();
        std::filesystem::create_directories(dir.path() / "models");
        std::filesystem::copy_file(std::filesystem::path(PATROL_SOURCE_DIR) / "tests/fixtures/models/rig.glb",
                                   dir.path() / "models/rig.glb");
    }
    void TearDown() override
    {
        // The library is reached through a static Get() and so outlives a test. What it holds is
        // dropped here, before the base fixture is torn down.
        ModelLibrary::Get().Clear();
        ContentTest::TearDown();
    }
    // Returns the parser's message, with "" meaning success. When parsing gives no file, nothing
    // is loaded, so callers compare the result before they look up objects.
    std::string Load(const std::string& text)
    {
        std::string error;
        auto file = SceneFile::ParseScene(text, "content/scenes/Yard.json", prefabs(), error);
        if (file != nullptr) file->LoadAsActiveScene("Yard", 0);
        return error;
    }
};

TEST_F(ModelSceneTest, TheModelsNodesBecomeChildObjectsWithTheirRenderers)
{
    // An override key is the node's path below Cart, then '#' and the component type. The two
    // material entries match the lid's two primitives checked below, and the authored child Seat
    // has to stand beside the model's own nodes.
    ASSERT_EQ(Load(R"({"objects": [{"name": "Cart", "model": "rig", "transform": {"position": [0, 0, 10]},
        "components": [{"type": "TestMarker", "fields": {"id": 5}}],
        "children": [{"name": "Seat"}],
        "overrides": {"Body/Lid#MeshRenderer": {"materials": ["", "Tinted"]}}}]})"),
              "");
    GameObject* cart = FindByPath("Cart");
    ASSERT_NE(cart, nullptr);
    EXPECT_EQ(cart->GetComponent<TestMarker>()->id, 5);
    ASSERT_NE(FindByPath("Cart/Seat"), nullptr);
    GameObject* hand = FindByPath("Cart/Body/Arm/Hand");
    ASSERT_NE(hand, nullptr);
    // Node transforms, under the object's own.
    EXPECT_EQ(hand->transform()->position(), Vec3(-1, 2, 10));

    auto* instance = cart->GetComponent<ModelInstance>();
    ASSERT_NE(instance, nullptr);
    ASSERT_NE(instance->loadedModel(), nullptr);
    // The instance has to map a model node to the same transform that the path lookup finds, not
    // to a copy of it.
    EXPECT_EQ(instance->Node(instance->loadedModel()->FindNode("Hand")), hand->transform());

    auto* lid = FindByPath("Cart/Body/Lid")->GetComponent<MeshRenderer>();
    ASSERT_NE(lid, nullptr);
    ASSERT_NE(lid->modelMesh(), nullptr);
    EXPECT_EQ(lid->modelMesh()->primitives.size(), 2u);
    EXPECT_EQ(lid->materials, (std::vector<std::string>{"", "Tinted"}));

    auto* skinned = FindByPath("Cart/ArmMesh")->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(skinned, nullptr);
    ASSERT_EQ(skinned->bones.size(), 2u);
    EXPECT_EQ(skinned->bones[1].get(), hand->transform());
    // In the bind pose each joint's matrix undoes its inverse bind matrix,
    // leaving only the object's own placement.
    std::vector<Matrix4x4> joints;
    ASSERT_TRUE(skinned->JointMatrices(joints));
    ASSERT_EQ(joints.size(), 2u);
    // The point is in model space, half a unit above Hand at (-1, 2, 0). With the bind matrices
    // cancelled, only Cart's offset of 10 along z is added, giving (-1, 2.5, 10).
    const Vec3 p = joints[1].MultiplyPoint(Vec3(-1, 2.5f, 0));
    EXPECT_NEAR(p.x, -1, 1e-5f);
    EXPECT_NEAR(p.y, 2.5f, 1e-5f);
    EXPECT_NEAR(p.z, 10, 1e-5f);
}

TEST_F(ModelSceneTest, ChildrenNamedAfterNodesAddToTheBones)
{
    ASSERT_EQ(Load(R"({"objects": [{"name": "Cart", "model": "rig", "children": [
        {"name": "Body", "children": [{"name": "Arm", "children": [{"name": "Hand",
            "components": [{"type": "TestMarker", "fields": {"id": 9}}],
            "children": [{"name": "Gun", "transform": {"position": [0, 0, 0.5]}}]}]}]},
        {"name": "Lid"}]}]})"),
              "");
    GameObject* hand = FindByPath("Cart/Body/Arm/Hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->GetComponent<TestMarker>()->id, 9);
    EXPECT_EQ(hand->transform()->localPosition(), Vec3(0, 1, 0)); // the node's own place
    ASSERT_NE(FindByPath("Cart/Body/Arm/Hand/Gun"), nullptr);
    // Cart has no transform of its own here, so Hand is at (-1, 2, 0) and Gun's local 0.5 along z
    // gives (-1, 2, 0.5).
    EXPECT_EQ(FindByPath("Cart/Body/Arm/Hand/Gun")->transform()->position(), Vec3(-1, 2, 0.5f));
    // Nothing stands twice: Body keeps its two model children; "Lid" is only
    // a node of Body, so at the top it is an object of its own.
    EXPECT_EQ(FindByPath("Cart/Body")->transform()->childCount(), 2);
    EXPECT_EQ(FindByPath("Cart")->transform()->childCount(), 3); // Body, ArmMesh and the new Lid
}

TEST_F(ModelSceneTest, ARendererMetHeadlessGetsVertexDataOnceTheWindowAsks)
{
    ASSERT_EQ(Load(R"({"objects": [{"name": "Cart", "model": "rig"}]})"), "");
    auto* lid = FindByPath("Cart/Body/Lid")->GetComponent<MeshRenderer>();
    ASSERT_NE(lid->modelMesh(), nullptr);
    // The primitives are there without vertex data, so the mesh can be inspected although its
    // positions are empty.
    EXPECT_TRUE(lid->modelMesh()->primitives[0].positions.empty());
    ModelLibrary::Get().SetKeepVertexData(true);
    // The mesh is asked for again after the switch, since the earlier answer had no positions. The
    // count is copied out so that the setting can go back to false before the check.
    const std::size_t corners = lid->modelMesh()->primitives[0].positions.size();
    ModelLibrary::Get().SetKeepVertexData(false);
    EXPECT_EQ(corners, 24u);
}

TEST_F(ModelSceneTest, AModelThatCannotBeReadLeavesALoggedColliderSizedBox)
{
    std::filesystem::path damaged = dir.path() / "models/broken.glb";
    std::filesystem::copy_file(dir.path() / "models/rig.glb", damaged);
    // Cutting the copy to 100 bytes leaves a file that exists but cannot be read, while "absent"
    // has no file at all. Both must end in the same box.
    std::filesystem::resize_file(damaged, 100);
    for (const char* name : {"broken", "absent"}) {
        SCOPED_TRACE(name);
        // Cleared on each pass, so that messages from "broken" cannot satisfy the checks for
        // "absent".
        Log::Clear();
        // The collider sits on Van and the model on its child Look, so the size (2, 2, 4) and
        // centre (0, 1, 0) expected below have to be taken from the parent.
        ASSERT_EQ(Load(std::string(R"({"objects": [{"name": "Van",
            "components": [{"type": "BoxCollider", "fields": {"center": [0, 1, 0], "size": [2, 2, 4]}}],
            "children": [{"name": "Look", "model": ")") +
                       name + R"("}]}]})"),
                  "");
        GameObject* box = FindByPath("Van/Look/Box");
        ASSERT_NE(box, nullptr);
        auto* r = box->GetComponent<MeshRenderer>();
        EXPECT_EQ(r->shape, MeshShape::Box);
        EXPECT_EQ(r->modelMesh(), nullptr);
        EXPECT_EQ(r->size, Vec3(2, 2, 4));
        EXPECT_EQ(box->transform()->position(), Vec3(0, 1, 0));
        EXPECT_TRUE(Logged(std::string("models/") + name + ".glb")) << Log::Peek().front();
        EXPECT_TRUE(Logged("\"Van/Look/Box\""));
    }
}

TEST_F(ModelSceneTest, AModelAndAPrefabOnOneObjectIsALayoutFault)
{
    // The prefab really exists, so the error has to come from the combination and not from a
    // missing prefab.
    WritePrefab("Crate", R"({"name": "Crate"})");
    EXPECT_NE(Load(R"({"objects": [{"prefab": "Crate", "model": "rig"}]})").find("not both"),
              std::string::npos);
}

} // namespace
} // namespace patrol::test
