// The checkpoint chain and the ground marker's loop.
#include "gameplay/check_points.h"
#include "gameplay/ground_arrow.h"
#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "support/engine_fixture.h"

#include <array>

namespace patrol::test {
namespace {

// Both markers are run on a bare engine without the gameplay scene. The checkpoint test links
// three triggers, moves a kinematic rider onto them and checks that each link switches itself off
// and the next one on. The ground marker test samples which of four parts are lit in the middle of
// each half-second step, then stops and restarts game time.
class MarkersTest : public EngineTest {
protected:
    void SetUp() override { EngineTest::SetUp(); }

    // At 60 frames a second, adding a half rounds to the nearest frame instead of cutting down:
    // 0.25 s gives 15 frames and 0.5 s gives 30.
    void RunSeconds(float seconds) { engine->RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }

    // A trigger box tagged "checkPoint" carrying the link of the chain.
    CheckPoints* CheckPoint(const std::string& name, Vec3 at, bool active)
    {
        GameObject* g = GameObject::Create(name);
        g->tag = "checkPoint";
        g->transform()->SetPosition(at);
        auto* box = g->AddComponent<BoxCollider>();
        box->size = {3, 3, 3};
        box->isTrigger = true;
        auto* link = g->AddComponent<CheckPoints>();
        // The link takes the field's value at this moment, so a test must set the chime before it
        // builds its checkpoints.
        link->CheckPtnSound = chime;
        // Switched off last, once the link is complete; an inactive link waits until the one
        // before it hands over.
        g->SetActive(active);
        return link;
    }

    // A kinematic box tagged `tag`, moved by its transform.
    static GameObject* Rider(const std::string& tag, Vec3 at)
    {
        GameObject* g = GameObject::Create(tag);
        g->tag = tag;
        g->transform()->SetPosition(at);
        // The checkpoint box has no body of its own, so the rider brings one. Being kinematic and
        // free of gravity, it stays exactly where the test puts it.
        auto* rb = g->AddComponent<Rigidbody>();
        rb->isKinematic = true;
        rb->useGravity = false;
        g->AddComponent<BoxCollider>();
        return g;
    }

    // Null until a test creates the sound; shared by all the checkpoints built after that.
    AudioSource* chime = nullptr;
};

TEST_F(MarkersTest, PassingACheckpointChimesAndHandsOverToTheNext)
{
    GameObject* sound = GameObject::Create("CheckPointSound");
    chime = sound->AddComponent<AudioSource>();
    // Otherwise the source could start by itself, and a playing chime would prove nothing about
    // the checkpoint.
    chime->playOnAwake = false;
    CheckPoints* first = CheckPoint("CheckPoint1", {0, 0, 0}, true);
    CheckPoints* second = CheckPoint("CheckPoint2", {50, 0, 0}, false);
    CheckPoints* third = CheckPoint("CheckPoint3", {100, 0, 0}, false);
    first->nextCheckPoint = second->gameObject();
    second->nextCheckPoint = third->gameObject();

    // Only the player counts.
    GameObject* horse = Rider("Horse", {0, 0, 0});
    // Longer than the 3 frames the player gets below, so the horse has had more than enough time
    // to set the link off.
    engine->RunFrames(5);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_FALSE(chime->isPlaying());
    horse->SetActive(false);

    GameObject* player = Rider("Player", {0, 0, 0});
    engine->RunFrames(3);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_TRUE(second->gameObject()->activeSelf());
    // One pass opens one link only; the third stays off until the second has been passed.
    EXPECT_FALSE(third->gameObject()->activeSelf());
    EXPECT_TRUE(chime->isPlaying());

    player->transform()->SetPosition({50, 0, 0});
    engine->RunFrames(3);
    EXPECT_FALSE(second->gameObject()->activeSelf());
    EXPECT_TRUE(third->gameObject()->activeSelf());
}

TEST_F(MarkersTest, GroundMarkerLightsItsPartsInTurnEveryTwoAndAHalfSecondsAndStopsWhilePaused)
{
    GameObject* marker = GameObject::Create("GroundArrow");
    auto* arrow = marker->AddComponent<GroundArrow>();
    std::array<GameObject*, 4> parts{};
    for (int i = 0; i < 4; ++i) {
        parts[static_cast<std::size_t>(i)] =
            GameObject::Create("man" + std::to_string(i + 1), marker->transform());
        // All parts start dark, so the one that is lit after the first frame was lit by the
        // marker.
        parts[static_cast<std::size_t>(i)]->SetActive(false);
    }
    arrow->man1 = parts[0];
    arrow->man2 = parts[1];
    arrow->man3 = parts[2];
    arrow->man4 = parts[3];
    // Reads the parts in order as one value, so a whole pattern is compared at once.
    auto lit = [&] {
        std::array<bool, 4> out{};
        for (std::size_t i = 0; i < 4; ++i) out[i] = parts[i]->activeSelf();
        return out;
    };
    using Lit = std::array<bool, 4>;

    engine->Frame(); // start: the first part lights at once
    EXPECT_EQ(lit(), (Lit{true, false, false, false}));
    // Samples a quarter second into each half-second step, two loops long.
    const std::array<Lit, 5> loop{Lit{true, false, false, false}, Lit{true, true, false, false},
                                  Lit{true, true, true, false}, Lit{true, true, true, true},
                                  Lit{false, false, false, false}};
    // Moves the samples away from the moments of change: step n is read at about 0.25 + 0.5 n
    // seconds, where a frame more or less does not matter.
    RunSeconds(0.25f);
    for (int step = 0; step < 10; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        // Five half-second patterns make the 2.5 s loop, so step 7 must look like step 2, with
        // three parts lit.
        EXPECT_EQ(lit(), loop[static_cast<std::size_t>(step % 5)]);
        RunSeconds(0.5f);
    }

    // A quarter second into the third loop; paused one step later, it holds.
    RunSeconds(0.5f);
    // Stops the test here if the pattern is wrong, since the checks after it start from this step.
    ASSERT_EQ(lit(), loop[1]);
    Time::SetTimeScale(0);
    RunSeconds(5);
    EXPECT_EQ(lit(), loop[1]);
    Time::SetTimeScale(1);
    // Game time goes from about 5.75 s to 6.25 s, which is 1.25 s into the third loop and so its
    // third pattern.
    RunSeconds(0.5f);
    EXPECT_EQ(lit(), loop[2]);
}

} // namespace
} // namespace patrol::test
