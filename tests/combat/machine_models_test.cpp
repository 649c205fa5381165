// Level 6's construction machines as the site prefab builds them: every part
// the machines' controls turn is a part of its model that the game really
// turns through its limits, staying out of the ground, and the drill's
// control works its auger.
#include "combat/crane_animations.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/mesh_renderer.h"
#include "platform/core/transform.h"
#include "platform/model/model_library.h"
#include "platform/scene/content.h"
#include "platform/scene/prefab.h"
#include "state/game_constants.h"
#include "support/engine_fixture.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace patrol::test {
namespace {

// Builds the whole site fresh for each test and keeps pointers to it and to its CraneAnimations,
// through which the tests work the machines. The sweep test selects a machine by the global
// activeCharacter, holds the controls on, steps the engine and measures the parts' meshes in world
// space. The drill test starts and stops the auger and reads the animator's state and the bone's
// turn. The content root, the model library and activeCharacter are shared beyond one test, so
// they are put back at the end.
class MachineModelsTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Content::SetRoot(PATROL_SOURCE_DIR "/content");
        // Emptied once the root is set, so that no model loaded earlier is reused here.
        ModelLibrary::Get().Clear();
        site = Instantiate(Prefab{"ConstructionSite"}, Vec3{}, Quaternion::identity());
        ASSERT_NE(site, nullptr);
        cranes = site->GetComponent<CraneAnimations>();
    }
    // The globals are restored before the base fixture shuts down, so the next test starts with
    // machine 1 and the usual content root.
    void TearDown() override
    {
        GameConstants::activeCharacter = 1;
        ModelLibrary::Get().Clear();
        AnimatorController::Clear();
        Content::SetRoot("content");
        EngineTest::TearDown();
    }

    // One call holds the value over the frames that follow, until Input(0) lets go.
    void Input(float input)
    {
        cranes->bodyRotation(input);
        cranes->handRotation(input);
        cranes->toolRotation(input);
        cranes->scoopRotation(input);
    }

    // The lowest point of a part's mesh, in the world.
    static float Lowest(const GameObject& part)
    {
        Vec3 lo, hi;
        part.GetComponent<MeshRenderer>()->LocalBounds(lo, hi);
        float lowest = std::numeric_limits<float>::max();
        for (int corner = 0; corner < 8; ++corner) {
            // Each bit of corner picks one axis: 5 is binary 101, giving hi.x, lo.y, hi.z. All
            // eight are tried because a turned part can have any of them lowest.
            const Vec3 local{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
            lowest = std::min(lowest, part.transform()->TransformPoint(local).y);
        }
        return lowest;
    }

    // The corner of a part's mesh farthest from its hinge, in the world.
    static Vec3 Tip(const GameObject& part)
    {
        Vec3 lo, hi;
        part.GetComponent<MeshRenderer>()->LocalBounds(lo, hi);
        Vec3 tip;
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 local{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
            // Chosen in local space, where the hinge is the origin, so the same corner is followed
            // however the part is turned. On a tie the first stays: bounds (-1,0,0) to (1,3,0)
            // give (-1,3,0).
            if (local.magnitude() > tip.magnitude()) tip = local;
        }
        return part.transform()->TransformPoint(tip);
    }

    GameObject* site = nullptr;
    CraneAnimations* cranes = nullptr;
};

float AngleAbout(char axis, Vec3 euler)
{
    return axis == 'x' ? euler.x : axis == 'y' ? euler.y : euler.z;
}

TEST_F(MachineModelsTest, EveryPartTheControlsTurnIsAModelPartTurnedThroughItsLimits)
{
    struct Turned {
        int machine; // activeCharacter
        // A pointer to member, so that each row names a field and the loops read it from the
        // current cranes.
        Ref<GameObject> CraneAnimations::*part;
        char axis;
        float lo, hi;
    };
    const Turned parts[] = {
        {1, &CraneAnimations::cutterMainBody, 'z', 2, 100},
        {1, &CraneAnimations::cutterHand, 'x', 50, 120},
        {1, &CraneAnimations::cutterTool, 'x', 60, 160},
        {2, &CraneAnimations::hammerMainBody, 'z', 2, 100},
        {2, &CraneAnimations::hammerHand, 'y', 5, 45},
        {2, &CraneAnimations::hammerTool, 'y', 2, 45},
        {3, &CraneAnimations::excavatorMainBody, 'z', 2, 130},
        {3, &CraneAnimations::excavatorHand, 'x', 2, 65},
        {3, &CraneAnimations::excavatorTool, 'x', 2, 60},
        {3, &CraneAnimations::excavatorScoop, 'x', 2, 90},
        {4, &CraneAnimations::truckBasket, 'z', 50, 100},
    };
    for (const Turned& t : parts) {
        GameObject* part = (cranes->*t.part).get();
        // Fatal, because the sweeps below dereference every part unchecked.
        ASSERT_NE(part, nullptr);
        auto* look = part->GetComponent<MeshRenderer>();
        ASSERT_NE(look, nullptr) << part->path();
        EXPECT_NE(look->modelMesh(), nullptr) << part->path() << " is drawn as a stand-in shape";
        // Before any machine moves, each part already stands at its lower limit.
        EXPECT_NEAR(AngleAbout(t.axis, part->transform()->localEulerAngles()), t.lo, 0.01f) << part->path();
    }
    // Every control held on: each part sweeps its range (and, past a limit,
    // round again as the game's clamp has it), frame by frame.
    for (int machine = 1; machine <= 4; ++machine) {
        GameConstants::activeCharacter = machine;
        Input(1);
        struct Sweep {
            Vec3 start;
            // The peak, not the final distance: a part that has gone round again may end near its
            // start.
            float farthest = 0; // m the tip got from where it started
            float lowest = std::numeric_limits<float>::max();
        };
        std::vector<Sweep> sweeps;
        // Pushed in table order, which the index i relies on below.
        for (const Turned& t : parts)
            if (t.machine == machine) sweeps.push_back({Tip(*(cranes->*t.part))});
        for (int frame = 0; frame < 60; ++frame) {
            engine->Frame();
            // Counts only this machine's rows: hammerMainBody is the fourth row but sweeps[0] for
            // machine 2.
            std::size_t i = 0;
            for (const Turned& t : parts) {
                if (t.machine != machine) continue;
                const GameObject& part = *(cranes->*t.part);
                const float angle = AngleAbout(t.axis, part.transform()->localEulerAngles());
                // Checked on every frame, since a brief overshoot would not show at the end; the
                // 0.01 allows for rounding.
                EXPECT_GE(angle, t.lo - 0.01f) << part.path();
                EXPECT_LE(angle, t.hi + 0.01f) << part.path();
                Sweep& s = sweeps[i++];
                s.farthest = std::max(s.farthest, (Tip(part) - s.start).magnitude());
                s.lowest = std::min(s.lowest, Lowest(part));
            }
        }
        std::size_t i = 0;
        for (const Turned& t : parts) {
            if (t.machine != machine) continue;
            const std::string path = (cranes->*t.part)->path();
            EXPECT_GT(sweeps[i].farthest, 0.5f) << path << " never moved";
            // Ground is y = 0. The 0.2 leaves room for box corners that reach lower than the mesh
            // itself.
            EXPECT_GT(sweeps[i].lowest, -0.2f) << path << " went into the ground";
            ++i;
        }
        // Released while this machine is still the active one.
        Input(0);
    }
}

TEST_F(MachineModelsTest, TheDrillsControlWorksItsAuger)
{
    auto* animator = cranes->drill->GetComponent<Animator>();
    Transform* auger = cranes->drill->transform()->Find("Auger");
    ASSERT_NE(auger, nullptr);
    // Taken before the drill starts, as the rest pose to measure from.
    const Quaternion still = auger->localRotation();
    cranes->playDrill(true);
    engine->RunFrames(40);
    EXPECT_EQ(animator->clipState(), "Drilling");
    // The net turn since rest: from 10 degrees to 40 about one axis reads 30, and an unmoved auger
    // reads 0.
    float turned = 0;
    Vec3 axis;
    (Quaternion::Inverse(still) * auger->localRotation()).ToAngleAxis(turned, axis);
    EXPECT_GT(std::abs(turned), 5.0f) << "the auger does not turn";
    cranes->playDrill(false);
    engine->RunFrames(60);
    EXPECT_EQ(animator->clipState(), "Still");
}

} // namespace
} // namespace patrol::test
