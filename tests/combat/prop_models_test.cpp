// The props as their prefabs build them: each is drawn by its model, not a
// stand-in shape, and the model fills the collider it is hit and stood on
// by (a model set off its collider shows a crate floating or a fence sunk
// in the road). The office's pieces keep their broken look first and their
// whole look second, the order their breaking swaps them in.
#include "platform/anim/mesh_renderer.h"
#include "platform/core/transform.h"
#include "platform/model/model_library.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/content.h"
#include "platform/scene/prefab.h"
#include "support/engine_fixture.h"

#include <algorithm>
#include <limits>

namespace patrol::test {
namespace {

struct Box {
    Vec3 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
             std::numeric_limits<float>::max()};
    Vec3 max{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
             -std::numeric_limits<float>::max()};
    void Add(Vec3 p)
    {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
};

// The world box of the collider on `g` (placed at the origin, unturned).
Box ColliderBox(GameObject& g)
{
    Box b;
    Vec3 half;
    Vec3 center;
    if (auto* box = g.GetComponent<BoxCollider>()) {
        center = box->center, half = box->size * 0.5f;
    } else if (auto* sphere = g.GetComponent<SphereCollider>()) {
        center = sphere->center, half = Vec3{1, 1, 1} * sphere->radius;
    } else if (auto* capsule = g.GetComponent<CapsuleCollider>()) {
        center = capsule->center, half = Vec3{1, 1, 1} * capsule->radius;
        const float along = capsule->height * 0.5f;
        (capsule->direction == 0 ? half.x : capsule->direction == 1 ? half.y : half.z) = along;
    }
    b.Add(center - half);
    b.Add(center + half);
    return b;
}

// The world box of every active mesh under `g`; `standIns` counts meshes
// drawn as plain shapes for want of a model.
Box ModelBox(GameObject& g, int& standIns)
{
    Box b;
    for (MeshRenderer* r : g.GetComponentsInChildren<MeshRenderer>()) {
        if (!r->enabled) continue;
        if (r->modelMesh() == nullptr) ++standIns;
        Vec3 lo, hi;
        r->LocalBounds(lo, hi);
        for (int corner = 0; corner < 8; ++corner)
            b.Add(r->transform()->TransformPoint(
                {corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z}));
    }
    return b;
}

class PropModelsTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Content::SetRoot(PATROL_SOURCE_DIR "/content");
        ModelLibrary::Get().Clear();
    }
    void TearDown() override
    {
        ModelLibrary::Get().Clear();
        Content::SetRoot("content");
        EngineTest::TearDown();
    }
};

TEST_F(PropModelsTest, EachPropsModelFillsItsCollider)
{
    const struct {
        const char* prefab;
        const char* piece; // the object under the prefab carrying the collider; "" for the root
        Vec3 beyond;       // m the model may stand out past the collider (chains, a rod, fins)
    } props[] = {
        {"Barrel", "", {0.05f, 0.05f, 0.05f}},        {"Container", "", {0.05f, 0.05f, 0.05f}},
        {"LooseCrate", "", {0.05f, 0.05f, 0.05f}},    {"HayBale", "", {0.05f, 0.05f, 0.05f}},
        {"LowFence", "", {0.05f, 0.05f, 0.05f}},      {"HangingSign", "", {0.05f, 0.7f, 0.05f}},
        {"Grenade", "", {0.02f, 0.02f, 0.02f}},       {"Rocket", "", {0.05f, 0.05f, 0.05f}},
        {"HomingMissile", "", {0.1f, 0.1f, 0.05f}},   {"Office", "MeetingTable", {0.05f, 0.05f, 0.05f}},
        {"Office", "Chair", {0.05f, 0.06f, 0.05f}},   {"Office", "MovingChair", {0.05f, 0.06f, 0.05f}},
        {"Office", "Cabinet", {0.05f, 0.05f, 0.05f}}, {"Office", "Clock", {0.05f, 0.05f, 0.05f}},
        {"Office", "Fan", {0.05f, 0.45f, 0.05f}},     {"Office", "Map", {0.05f, 0.05f, 0.05f}},
        {"Office", "Cooler", {0.05f, 0.05f, 0.05f}},  {"Office", "NoticeBoard", {0.05f, 0.05f, 0.05f}},
    };
    for (const auto& p : props) {
        SCOPED_TRACE(std::string(p.prefab) + " " + p.piece);
        GameObject* root = Instantiate(Prefab{p.prefab}, Vec3{}, Quaternion::identity());
        ASSERT_NE(root, nullptr);
        GameObject* piece = *p.piece ? root->transform()->Find(p.piece)->gameObject() : root;
        // Measured where the piece stands, as if it stood at the origin.
        piece->transform()->SetPosition(Vec3{});
        piece->transform()->SetRotation(Quaternion::identity());
        int standIns = 0;
        const Box model = ModelBox(*piece, standIns), collider = ColliderBox(*piece);
        EXPECT_EQ(standIns, 0);
        const float tolerance = 0.1f; // of the collider not covered by the model, per side
        for (int axis = 0; axis < 3; ++axis) {
            auto at = [axis](Vec3 v) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
            EXPECT_GE(at(model.min), at(collider.min) - at(p.beyond)) << "axis " << axis;
            EXPECT_LE(at(model.max), at(collider.max) + at(p.beyond)) << "axis " << axis;
            EXPECT_LE(at(model.min), at(collider.min) + tolerance) << "axis " << axis;
            EXPECT_GE(at(model.max), at(collider.max) - tolerance) << "axis " << axis;
        }
        Destroy(root);
        engine->Frame();
    }
}

TEST_F(PropModelsTest, OfficePiecesHoldTheirBrokenLookFirstAndTheirWholeLookSecond)
{
    GameObject* office = Instantiate(Prefab{"Office"}, Vec3{}, Quaternion::identity());
    ASSERT_NE(office, nullptr);
    for (const char* name :
         {"MeetingTable", "Chair", "MovingChair", "Cabinet", "Clock", "Fan", "Map", "Cooler"}) {
        GameObject* piece = office->transform()->Find(name)->gameObject();
        ASSERT_GE(piece->transform()->childCount(), 2) << name;
        GameObject* broken = piece->transform()->GetChild(0)->gameObject();
        GameObject* intact = piece->transform()->GetChild(1)->gameObject();
        EXPECT_FALSE(broken->activeSelf()) << name;
        EXPECT_TRUE(intact->activeSelf()) << name;
        for (GameObject* look : {broken, intact}) {
            auto* mesh = look->GetComponentInChildren<MeshRenderer>(true);
            ASSERT_NE(mesh, nullptr) << look->path();
            EXPECT_NE(mesh->modelMesh(), nullptr) << look->path();
        }
        // The broken look lies on the office's floor, wherever the piece hangs.
        Vec3 lo, hi;
        broken->GetComponentInChildren<MeshRenderer>(true)->LocalBounds(lo, hi);
        const float floor =
            broken->GetComponentInChildren<MeshRenderer>(true)->transform()->TransformPoint(lo).y;
        EXPECT_NEAR(floor, 0, 0.05f) << name;
    }
}

} // namespace
} // namespace patrol::test
