// The people as the game's prefabs build them on their models: each
// parameter the policeman's, the horse's and the soldiers' code sets picks
// the clip it names, a death leaves the body lying on the ground, and the
// weapons go with the hand and the forearm that hold them.
#include "combat/aim_script.h"
#include "combat/enemy_ai.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/skinned_mesh_renderer.h"
#include "platform/app/input_system.h"
#include "platform/core/transform.h"
#include "platform/enemy_ai/ai_enemy_controller.h"
#include "platform/horse/horse_controller.h"
#include "platform/model/model.h"
#include "platform/model/model_library.h"
#include "platform/physics/ground_plane.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/content.h"
#include "platform/scene/prefab.h"
#include "support/engine_fixture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace patrol::test {
namespace {

constexpr const char* kHand = "Look/Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand";
constexpr const char* kSoldierArm = "Model/Hips/Spine/Chest/RightUpperArm/RightLowerArm";

class PeopleModelsTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Content::SetRoot(PATROL_SOURCE_DIR "/content");
        ModelLibrary::Get().Clear();
        ModelLibrary::Get().SetKeepVertexData(true); // the skinned vertices show where the body is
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
    InputSystem& input() { return InputSystem::Of(*engine); }

    GameObject* Spawn(const std::string& prefab, Vec3 at = {})
    {
        GameObject* g = Instantiate(Prefab{prefab}, at, Quaternion::identity());
        EXPECT_NE(g, nullptr) << prefab;
        return g;
    }

    // The posed body's lowest and highest points over the ground.
    static std::pair<float, float> Heights(GameObject& person)
    {
        float lo = std::numeric_limits<float>::max(), hi = -lo;
        auto* body = person.GetComponentInChildren<SkinnedMeshRenderer>();
        std::vector<Matrix4x4> joints;
        if (body == nullptr || body->modelMesh() == nullptr || !body->JointMatrices(joints)) return {lo, hi};
        for (const ModelPrimitive& prim : body->modelMesh()->primitives)
            for (std::size_t i = 0; i < prim.positions.size(); ++i) {
                Vec3 p;
                for (int k = 0; k < 4; ++k)
                    p = p + joints[prim.joints[i][k]].MultiplyPoint(prim.positions[i]) * prim.weights[i][k];
                lo = std::min(lo, p.y);
                hi = std::max(hi, p.y);
            }
        return {lo, hi};
    }
};

// Each parameter, as the policeman's own code and his horse's set it, picks
// its clip; a one-off (a shot, a throw, a blow, a climb into the saddle)
// plays through and hands back to what the standing parameters ask.
TEST_F(PeopleModelsTest, EachOfThePolicemansParametersPicksItsClip)
{
    GameObject* cop = Spawn("GameplayPoliceMan1");
    ASSERT_NE(cop, nullptr);
    cop->GetComponent<Rigidbody>()->isKinematic = true; // no ground here
    auto* a = cop->GetComponent<Animator>();
    Run(0.3f);
    ASSERT_EQ(a->clipState(), "Stand");

    struct Step {
        std::vector<std::pair<const char*, bool>> bools; // set before the step
        const char* trigger;                             // raised before the step, or null
        float seconds;
        const char* state; // after it
    };
    const Step steps[] = {
        {{{"isRun", true}}, nullptr, 0.3f, "Run"},
        {{{"isWalk", true}}, nullptr, 0.3f, "Walk"},
        {{{"isAim", true}}, nullptr, 0.3f, "Aim"},
        {{}, "isFire", 0.1f, "Fire"},
        {{}, nullptr, 0.3f, "Aim"}, // the recoil over, still aiming
        {{{"isAim", false}, {"isRun", false}, {"isWalk", false}}, nullptr, 0.3f, "Stand"},
        {{{"isAttack", true}}, nullptr, 0.3f, "Swing"},
        {{{"isAttack", false}}, nullptr, 0.6f, "Stand"},
        {{}, "isThrow", 0.3f, "Throw"},
        {{}, nullptr, 1.0f, "Stand"},
        {{}, "isHit", 0.2f, "Hit"},
        {{}, nullptr, 0.6f, "Stand"},
        // Into the saddle: the climb, then the seat at each of the horse's gaits.
        {{{"isRiding", true}}, "isMount", 0.5f, "Mount"},
        {{}, nullptr, 0.8f, "Sit"},
        {{{"isWalk", true}}, nullptr, 0.3f, "RideWalk"},
        {{{"isCanter", true}}, nullptr, 0.3f, "RideCanter"},
        {{}, "isRocket", 0.3f, "RideRocket"},
        {{}, nullptr, 1.2f, "RideCanter"},
        {{}, "isThrow", 0.3f, "RideThrow"},
        {{}, nullptr, 1.0f, "RideCanter"},
        {{}, "isHit", 0.2f, "RideHit"},
        {{{"isWalk", false}, {"isCanter", false}}, nullptr, 0.8f, "Sit"},
        {{{"isRiding", false}}, "isDismount", 0.4f, "Dismount"},
        {{}, nullptr, 0.8f, "Stand"},
        {{{"isDead", true}}, nullptr, 0.3f, "Die"},
        {{{"isRun", true}, {"isAim", true}}, "isFire", 0.3f, "Die"}, // the dead stay dead
    };
    int n = 0;
    for (const Step& step : steps) {
        for (const auto& [name, value] : step.bools) a->SetBool(name, value);
        if (step.trigger != nullptr) a->SetTrigger(step.trigger);
        Run(step.seconds);
        EXPECT_EQ(a->clipState(), step.state) << "step " << n;
        ++n;
    }
    EXPECT_FALSE(Logged("has no clip"));
    EXPECT_FALSE(Logged("does not exist"));
}

// A soldier's parameters, as his own code sets them: pursuit, the stance
// once close, a kick at each shot of his gun, a flinch, the fall.
TEST_F(PeopleModelsTest, EachOfTheSoldiersParametersPicksItsClip)
{
    GameObject* soldier = Spawn("Soldier");
    ASSERT_NE(soldier, nullptr);
    soldier->GetComponent<EnemyAI>()->enabled = false; // no level around him: his parameters are set by hand
    auto* a = soldier->GetComponent<Animator>();
    Run(0.3f);
    EXPECT_EQ(a->clipState(), "Stand");
    const struct {
        const char* parameter;
        bool value;
        float seconds;
        const char* state;
    } steps[] = {
        {"playerDetected", true, 0.3f, "Run"}, {"isClose", true, 0.3f, "Aim"}, {"isFire", true, 0.1f, "Fire"},
        {nullptr, false, 0.4f, "Aim"},         {"isHit", true, 0.2f, "Hit"},   {"isHit", false, 0.3f, "Aim"},
        {"isClose", false, 0.3f, "Run"},       {"isDead", true, 0.3f, "Die"},  {"isClose", true, 0.3f, "Die"},
    };
    for (const auto& step : steps) {
        const std::string name = step.parameter != nullptr ? step.parameter : "";
        if (name == "isFire")
            a->SetTrigger(name);
        else if (!name.empty())
            a->SetBool(name, step.value);
        Run(step.seconds);
        EXPECT_EQ(a->clipState(), step.state) << name;
    }
    EXPECT_FALSE(Logged("has no clip"));
}

// A gangster flinches at a blow his controller survives, then goes back to
// shooting; his death is final.
TEST_F(PeopleModelsTest, TheGangsterFlinchesAtABlowAndFallsAtTheLast)
{
    GameObject* gangster = Spawn("HoodedGangster");
    ASSERT_NE(gangster, nullptr);
    auto* ai = gangster->GetComponent<AIEnemyController>();
    ai->enabled = false; // no player to hunt here: the pose is set by hand
    auto* a = gangster->GetComponent<Animator>();
    a->SetBool("isAttack", true);
    Run(0.4f);
    EXPECT_EQ(a->clipState(), "Aim");
    ai->SetMaxHealth(ai->maxHealth - 40);
    Run(0.2f);
    EXPECT_EQ(a->clipState(), "Hit");
    Run(0.6f);
    EXPECT_EQ(a->clipState(), "Aim");
    ai->SetMaxHealth(0);
    Run(0.3f);
    EXPECT_EQ(a->clipState(), "Die");
    EXPECT_FALSE(Logged("has no clip"));
}

// The horse tells its rider: mounting plays the climb and he sits at the
// horse's canter; dismounting plays the step down beside it.
TEST_F(PeopleModelsTest, TheHorseMountsAndDismountsItsRidersClips)
{
    GameObject::Create("Ground")->AddComponent<GroundPlane>();
    GameObject* horse = Spawn("Horse", {0, 0, 0});
    GameObject* cop = Spawn("Policeman1", {1.2f, 0, 0});
    ASSERT_NE(horse, nullptr);
    ASSERT_NE(cop, nullptr);
    auto* rider = cop->GetComponent<Animator>();
    Run(0.5f);
    input().SetButton("Mount", true);
    engine->Frame();
    input().SetButton("Mount", false);
    ASSERT_TRUE(horse->GetComponent<HorseController>()->isMounted);
    Run(0.2f);
    EXPECT_EQ(rider->clipState(), "Mount");
    input().SetAxis("Vertical", 1);
    Run(1.2f);
    EXPECT_EQ(rider->clipState(), "RideCanter");
    EXPECT_TRUE(rider->GetBool("isRiding"));
    input().SetAxis("Vertical", 0);
    input().SetButton("Dismount", true);
    engine->Frame();
    input().SetButton("Dismount", false);
    Run(0.2f);
    EXPECT_EQ(rider->clipState(), "Dismount");
    EXPECT_FALSE(rider->GetBool("isCanter"));
    Run(1.0f);
    EXPECT_EQ(rider->clipState(), "Stand");
}

// Whoever dies, the fall ends with the whole body lying on the ground: not
// under it, and no higher than a body on its back with a knee up.
TEST_F(PeopleModelsTest, EveryDeathEndsLyingOnTheGround)
{
    for (const char* prefab : {"Policeman1", "Policeman2", "Policeman3", "Soldier", "Lookout", "Gangster",
                               "HoodedGangster", "Runner"}) {
        SCOPED_TRACE(prefab);
        GameObject* person = Spawn(prefab, {0, 0, 0});
        ASSERT_NE(person, nullptr);
        for (Behaviour* b : person->GetComponents<Behaviour>())
            if (dynamic_cast<Animator*>(b) == nullptr) b->enabled = false; // only the animator plays
        if (auto* body = person->GetComponent<Rigidbody>()) body->isKinematic = true;
        auto* a = person->GetComponent<Animator>();
        Run(0.3f);
        const auto [standingLow, standingHigh] = Heights(*person);
        EXPECT_NEAR(standingLow, 0, 0.03f);
        EXPECT_GT(standingHigh, 1.7f);
        a->SetBool("isDead", true);
        Run(2.0f);
        EXPECT_EQ(a->clipState(), "Die");
        const auto [low, high] = Heights(*person);
        EXPECT_GT(low, -0.03f);
        EXPECT_LT(low, 0.06f);
        EXPECT_LT(high, 0.6f);
        Destroy(person);
        engine->Frame();
    }
    EXPECT_FALSE(Logged("has no clip"));
}

// The gun and the stick are children of the hand bone: they keep their
// place in the hand while it moves, and held up the gun points straight
// ahead, as the shots of a gun no camera aims go where it points.
TEST_F(PeopleModelsTest, ThePolicemansWeaponsGoWithHisHand)
{
    GameObject* cop = Spawn("GameplayPoliceMan1");
    ASSERT_NE(cop, nullptr);
    cop->GetComponent<Rigidbody>()->isKinematic = true;
    Transform* hand = cop->transform()->Find(kHand);
    ASSERT_NE(hand, nullptr);
    Transform* stick = hand->Find("Stick");
    Transform* gun = hand->Find("Gun");
    ASSERT_NE(stick, nullptr);
    ASSERT_NE(gun, nullptr);
    auto* a = cop->GetComponent<Animator>();
    Run(0.3f);
    const Vec3 stickInHand = hand->InverseTransformPoint(stick->position());
    const Vec3 stickAtRest = stick->position();
    a->SetBool("isAttack", true);
    Run(0.2f); // the stick raised over his head
    EXPECT_GT(stick->position().y, stickAtRest.y + 0.6f);
    EXPECT_LT(Vec3::Distance(hand->InverseTransformPoint(stick->position()), stickInHand), 1e-4f);
    a->SetBool("isAttack", false);

    // The gun out and the trigger held: his arm comes up and the gun with it.
    input().SetButton("Switch", true);
    engine->Frame();
    input().SetButton("Switch", false);
    ASSERT_TRUE(gun->gameObject()->activeInHierarchy());
    Run(0.6f);
    const Vec3 gunLow = gun->position();
    input().SetButton("Attack", true);
    Run(0.5f);
    EXPECT_EQ(a->clipState(), "Aim");
    EXPECT_GT(gun->position().y, gunLow.y + 0.4f);
    EXPECT_GT(Vec3::Dot(gun->forward(), cop->transform()->forward()), 0.99f);
}

// A soldier's gun hangs from his forearm, which his aim turns at the
// policeman after the animation: the barrel's line meets the target's chest
// whether the target stands or sits high in the saddle. Dead, his arm falls
// with him instead of aiming on.
TEST_F(PeopleModelsTest, TheSoldiersAimLinesHisGunUpWithTheTarget)
{
    GameObject* soldier = Spawn("Soldier");
    ASSERT_NE(soldier, nullptr);
    soldier->GetComponent<EnemyAI>()->enabled = false; // no level around him: his pose is set by hand
    auto* a = soldier->GetComponent<Animator>();
    GameObject* chest = GameObject::Create("Chest");
    soldier->GetComponent<AimScript>()->Target = chest->transform();
    Transform* gun = soldier->transform()->Find(std::string(kSoldierArm) + "/Gun");
    ASSERT_NE(gun, nullptr);
    a->SetBool("playerDetected", true);
    a->SetBool("isClose", true);
    for (Vec3 target : {Vec3(0, 1.3f, 9), Vec3(2, 2.5f, 8), Vec3(-3, 1.0f, 6)}) {
        chest->transform()->SetPosition(target);
        Run(0.3f);
        EXPECT_EQ(a->clipState(), "Aim");
        const Vec3 to = target - gun->position();
        const Vec3 along = gun->forward() * Vec3::Dot(to, gun->forward());
        EXPECT_LT((to - along).magnitude(), 0.1f) << target.x << " " << target.y << " " << target.z;
        EXPECT_GT(Vec3::Dot(to, gun->forward()), 0.0f);
    }
    soldier->GetComponent<EnemyAI>()->isDead = true;
    a->SetBool("isDead", true);
    Run(2.0f);
    EXPECT_LT(gun->position().y, 0.6f);
}

} // namespace
} // namespace patrol::test
