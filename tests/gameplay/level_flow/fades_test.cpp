// The two self-running screen fades: the opaque image that clears when its
// scene starts, and the curve-driven overlay of the immediate-mode interface.
#include "gameplay/fade_camera.h"
#include "gameplay/fade_in.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/ui/image.h"
#include "state_of.h"
#include "support/engine_fixture.h"

#include <algorithm>
#include <memory>

namespace patrol::test {
namespace {

class FadesTest : public EngineTest {
protected:
    void SetUp() override { EngineTest::SetUp(); }
};

TEST_F(FadesTest, FadeInStaysOpaqueForOnePointTwoSecondsThenClearsInTheLastSixTenths)
{
    // At 100 frames a second each 0.03 s link of the chain is exactly three
    // frames, so the times read as the chain's own.
    engine.reset();
    engine = std::make_unique<Engine>(Engine::Options{100});
    GameObject* g = GameObject::Create("FadeImage");
    Image* image = g->AddComponent<Image>();
    image->color = Color::white();
    auto* fade = g->AddComponent<fadeIn>();

    engine->Frame();
    EXPECT_EQ(image->color, Color(0, 0, 0, 1));
    float lowest = 1, highest = 1;
    for (int frame = 1; frame <= 120; ++frame) {
        engine->Frame();
        lowest = std::min(lowest, image->color.a);
        highest = std::max(highest, image->color.a);
    }
    EXPECT_GE(lowest, 1.0f) << "opaque for the first 1.2 s";
    EXPECT_GT(highest, 2.0f); // ten steps of 0.1 from 1 end just above 2
    EXPECT_LT(highest, 2.01f);
    EXPECT_TRUE(fade->check);

    engine->RunFrames(6);
    EXPECT_LT(image->color.a, 1.0f);
    EXPECT_GT(image->color.a, 0.8f);
    engine->RunFrames(54); // 1.8 s: the twentieth step down
    EXPECT_LT(image->color.a, 0.0f);
    EXPECT_GT(image->color.a, -0.01f);
    engine->RunFrames(3);
    EXPECT_FALSE(fade->IsInvoking());
    EXPECT_EQ(image->color.r + image->color.g + image->color.b, 0.0f);
}

TEST_F(FadesTest, FadeCameraAdvancesOnEveryPassAndStopsWhenItsCurveReachesZero)
{
    auto* fade = GameObject::Create("Fade")->AddComponent<FadeCamera>();
    engine->Frame();
    // Two interface passes a frame, each a frame's worth of game time.
    EXPECT_FLOAT_EQ(StateOf<float>(*fade, "_time"), 2.0f / 60);

    // The default curve, with its tangents, holds near 1 before easing to
    // 0.7 at 0.6 s and to 0 at 1 s of its time: half a second of play.
    engine->RunFrames(8); // 0.3 s of curve time; a straight line would read 0.85
    EXPECT_NEAR(StateOf<float>(*fade, "_alpha"), 0.985f, 1e-3f);
    engine->RunFrames(9); // 0.6 s
    EXPECT_NEAR(StateOf<float>(*fade, "_alpha"), 0.7f, 1e-3f);
    engine->RunFrames(11);
    EXPECT_FALSE(StateOf<bool>(*fade, "_done"));
    EXPECT_GT(StateOf<float>(*fade, "_alpha"), 0.0f);
    engine->RunFrames(2);
    EXPECT_TRUE(StateOf<bool>(*fade, "_done"));
    const float doneAt = StateOf<float>(*fade, "_time");
    engine->RunFrames(30);
    EXPECT_EQ(StateOf<float>(*fade, "_time"), doneAt);

    fade->RedoFade();
    EXPECT_FALSE(StateOf<bool>(*fade, "_done"));
    EXPECT_EQ(StateOf<float>(*fade, "_alpha"), 1.0f);
    engine->Frame();
    EXPECT_FLOAT_EQ(StateOf<float>(*fade, "_time"), 2.0f / 60);
}

TEST_F(FadesTest, FadeCameraWhoseCurveNeverReachesZeroDrawsForEverAndHoldsWhilePaused)
{
    auto* fade = GameObject::Create("Fade")->AddComponent<FadeCamera>();
    fade->FadeCurve = AnimationCurve::Linear(0, 1, 2, 0.25f);
    engine->RunFrames(600);
    EXPECT_FALSE(StateOf<bool>(*fade, "_done"));
    EXPECT_FLOAT_EQ(StateOf<float>(*fade, "_alpha"), 0.25f);
    const float t = StateOf<float>(*fade, "_time");
    EXPECT_NEAR(t, 20.0f, 0.01f);

    Time::SetTimeScale(0);
    engine->RunFrames(60);
    EXPECT_EQ(StateOf<float>(*fade, "_time"), t);
}

} // namespace
} // namespace patrol::test
