// The bear and the gorilla as level 2 has them: their models stand in their
// colliders on the ground, each parameter their behaviours set picks the
// clip it names, and the bear's death leaves it lying on the ground.
#include "combat/animation_loader.h"
#include "combat/bear_animator.h"
#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/skinned_mesh_renderer.h"
#include "platform/core/transform.h"
#include "platform/model/model.h"
#include "platform/model/model_instance.h"
#include "platform/model/model_library.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/content.h"
#include "platform/scene/prefab.h"
#include "support/engine_fixture.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace patrol::test {
namespace {

struct Bounds {
    Vec3 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
             std::numeric_limits<float>::max()};
    Vec3 max{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
             -std::numeric_limits<float>::max()};
};

class CreatureModelsTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Content::SetRoot(PATROL_SOURCE_DIR "/content");
        ModelLibrary::Get().Clear();
        // The skinned vertices, to see where the body really is.
        ModelLibrary::Get().SetKeepVertexData(true);
    }
    void TearDown() override
    {
        ModelLibrary::Get().SetKeepVertexData(false);
        ModelLibrary::Get().Clear();
        AnimatorController::Clear();
        Content::SetRoot("content");
        EngineTest::TearDown();
    }

    void Run(float seconds) { engine->RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }

    // The posed body's bounds relative to the creature's own position.
    static Bounds Posed(GameObject& creature)
    {
        Bounds b;
        auto* body = creature.GetComponentInChildren<SkinnedMeshRenderer>();
        std::vector<Matrix4x4> joints;
        if (body == nullptr || body->modelMesh() == nullptr || !body->JointMatrices(joints)) return b;
        const Vec3 origin = creature.transform()->position();
        for (const ModelPrimitive& prim : body->modelMesh()->primitives) {
            for (std::size_t i = 0; i < prim.positions.size(); ++i) {
                Vec3 p;
                for (int k = 0; k < 4; ++k)
                    p = p + joints[prim.joints[i][k]].MultiplyPoint(prim.positions[i]) * prim.weights[i][k];
                p = p - origin;
                b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
                b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
            }
        }
        return b;
    }
};

TEST_F(CreatureModelsTest, TheBearRunsAttacksAndDiesOntoTheGround)
{
    GameObject* bear = Instantiate(Prefab{"Bear"}, Vec3{}, Quaternion::identity());
    ASSERT_NE(bear, nullptr);
    bear->GetComponent<BearAnimator>()->enabled =
        false; // no gorilla to hunt here: the parameters are set by hand
    auto* animator = bear->GetComponent<Animator>();
    Run(0.5f);
    EXPECT_EQ(animator->clipState(), "Stand");
    // Standing, it fills its 1.2 x 1.4 x 2.2 collider with its paws on the ground.
    Bounds standing = Posed(*bear);
    EXPECT_NEAR(standing.min.y, 0, 0.03f);
    EXPECT_GT(standing.max.y, 1.15f);
    EXPECT_LT(standing.max.y, 1.4f);
    EXPECT_GT(standing.min.x, -0.6f);
    EXPECT_LT(standing.max.x, 0.6f);
    EXPECT_GT(standing.min.z, -1.1f);
    EXPECT_LT(standing.max.z, 1.1f);

    const struct {
        const char* parameter;
        const char* state;
    } steps[] = {{"isRun", "Run"}, {"isAttack", "Attack"}, {"isDead", "Die"}};
    for (const auto& step : steps) {
        animator->SetBool(step.parameter, true);
        Run(0.5f);
        EXPECT_EQ(animator->clipState(), step.state) << step.parameter;
    }
    Run(2.5f);
    // Dead, it lies on its side: on the ground, not under it, and low.
    const Bounds dead = Posed(*bear);
    EXPECT_GT(dead.min.y, -0.06f);
    EXPECT_LT(dead.min.y, 0.1f);
    EXPECT_LT(dead.max.y, 0.95f);
    EXPECT_FALSE(Logged("has no clip"));
}

TEST_F(CreatureModelsTest, TheGorillasControlsPlayItsClipsOnItsModel)
{
    GameObject* pen = Instantiate(Prefab{"Gorilla"}, Vec3{}, Quaternion::identity());
    ASSERT_NE(pen, nullptr);
    auto* controls = pen->GetComponent<AnimationLoader>();
    GameObject* gorilla = controls->gorilla.get();
    gorilla->GetComponent<Rigidbody>()->isKinematic = true; // no ground here
    auto* animator = gorilla->GetComponent<Animator>();
    // The Animation counts the time of the clips the model shows: the same lengths.
    const Model* model = gorilla->GetComponentInChildren<ModelInstance>()->loadedModel();
    ASSERT_NE(model, nullptr);
    const auto* clips = gorilla->GetComponent<Animation>();
    for (std::size_t i = 0; i < clips->clips.size(); ++i) {
        const int clip = model->FindClip(clips->clips[i]);
        ASSERT_GE(clip, 0) << clips->clips[i];
        EXPECT_NEAR(model->clips[static_cast<std::size_t>(clip)].length, clips->lengths[i], 0.01f)
            << clips->clips[i];
    }
    Run(0.5f);
    EXPECT_EQ(animator->clipState(), "Stand");
    // On its knuckles inside its capsule (0.6 m radius, 1.8 m tall).
    const Bounds standing = Posed(*gorilla);
    EXPECT_NEAR(standing.min.y, 0, 0.03f);
    EXPECT_GT(standing.max.y, 1.6f);
    EXPECT_LT(standing.max.y, 1.8f);
    for (float extent : {standing.min.x, standing.max.x, standing.min.z, standing.max.z})
        EXPECT_LT(std::abs(extent), 0.8f);

    const struct {
        void (AnimationLoader::*press)();
        const char* state;
    } presses[] = {{&AnimationLoader::run, "Run"},
                   {&AnimationLoader::attacking, "Punch"},
                   {&AnimationLoader::idle, "Stand"},
                   {&AnimationLoader::attacking, "Punch"},
                   {&AnimationLoader::run, "Run"}};
    for (const auto& press : presses) {
        (controls->*press.press)();
        Run(0.5f);
        EXPECT_EQ(animator->clipState(), press.state);
    }
    // Up on its legs for a punch, it stands taller than on its knuckles.
    controls->attacking();
    Run(0.5f);
    EXPECT_GT(Posed(*gorilla).max.y, standing.max.y);
    EXPECT_FALSE(Logged("has no clip"));
}

} // namespace
} // namespace patrol::test
