// Clips read at a moment, and the Animator's state table playing them on a
// model's nodes: cross-fades over the fade time, once clips holding their
// last pose, events once per pass, and tables or clips that are not there.
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/model/clip_sampler.h"
#include "platform/model/model.h"
#include "platform/model/model_library.h"
#include "platform/scene/content_fixture.h"
#include "platform/scene/object_path.h"
#include "platform/scene/scene_file.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace patrol::test {
namespace {

TEST(ClipSamplerTest, ReadsStepLinearAndCubicKeysAndClampsOutsideThem)
{
    ClipChannel step{0, ClipPath::Translation, ClipInterpolation::Step, {0, 1}, {0, 1, 0, 0, 3, 0}};
    ClipChannel linear = step;
    linear.interpolation = ClipInterpolation::Linear;
    // Cubic keys: in-tangent, value, out-tangent; flat tangents ease in and out.
    ClipChannel cubic{0,
                      ClipPath::Translation,
                      ClipInterpolation::CubicSpline,
                      {0, 1},
                      {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0}};
    struct Case {
        const ClipChannel* channel;
        float time, y;
    } cases[] = {
        {&step, -1, 1},  {&step, 0.99f, 1},        {&step, 1, 3},     {&linear, 0.25f, 1.5f},
        {&linear, 5, 3}, {&cubic, 0.25f, 1.3125f}, {&cubic, 0.5f, 2}, {&cubic, 1, 3},
    };
    for (const Case& c : cases) EXPECT_NEAR(SampleChannel(*c.channel, c.time)[1], c.y, 1e-5f) << c.time;

    ClipChannel turn{0, ClipPath::Rotation, ClipInterpolation::Linear, {0, 1}, {0, 0, 0, 1, 0, 0, 1, 0}};
    const Quaternion half = AsRotation(SampleChannel(turn, 0.5f));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), half), 90, 1e-3f); // slerp: half of 180°
}

const char* kTable = R"({
  "states": [
    {"name": "Rest"},
    {"name": "Swing", "clip": "Swing", "loop": LOOP},
    {"name": "Hop", "clip": "Hop", "loop": false}
  ],
  "transitions": [
    {"from": "*", "to": "Swing", "when": ["isSwing"], "fade": 0.5},
    {"from": "Swing", "to": "Rest", "when": ["!isSwing"], "fade": 0},
    {"from": "Rest", "to": "Hop", "when": ["hop"]},
    {"from": "Hop", "to": "Rest", "atEnd": true, "fade": 0}
  ]
})";

class ClipStateMachineTest : public ContentTest {
protected:
    void SetUp() override
    {
        ContentTest::SetUp();
        std::filesystem::create_directories(dir.path() / "models");
        std::filesystem::copy_file(std::filesystem::path(PATROL_SOURCE_DIR) / "tests/fixtures/models/rig.glb",
                                   dir.path() / "models/rig.glb");
        SetLoop(false);
    }
    void TearDown() override
    {
        ModelLibrary::Get().Clear();
        AnimatorController::Clear();
        ContentTest::TearDown();
    }
    void SetLoop(bool loop)
    {
        std::string text = kTable;
        text.replace(text.find("LOOP"), 4, loop ? "true" : "false");
        Write("animators/Rig.json", text);
        AnimatorController::Clear();
    }
    // The rig under an object with an Animator and a probe that counts pings.
    Animator* Load(const std::string& controller = "Rig")
    {
        std::string error;
        auto file = SceneFile::ParseScene(R"({"objects": [{"name": "Crane", "components": [
            {"type": "Animator", "fields": {"parameters": ["isSwing", "hop"], "controller": ")" +
                                              controller + R"("}},
            {"type": "TestProbe"}],
            "children": [{"name": "Look", "model": "rig"}]}]})",
                                          "content/scenes/Yard.json", prefabs(), error);
        EXPECT_EQ(error, "");
        if (file == nullptr) return nullptr;
        file->LoadAsActiveScene("Yard", 0);
        engine->RunFrames(1);
        return FindByPath("Crane")->GetComponent<Animator>();
    }
    float ArmAngle() const
    {
        return Quaternion::Angle(Quaternion::identity(),
                                 FindByPath("Crane/Look/Body/Arm")->transform()->localRotation());
    }
    int Pings() const { return FindByPath("Crane")->GetComponent<TestProbe>()->pings; }
};

TEST_F(ClipStateMachineTest, AParameterChangeCrossFadesOverItsFadeTime)
{
    Animator* a = Load();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->clipState(), "Rest");
    a->SetBool("isSwing", true);
    engine->RunFrames(15); // 0.25 s of a 0.5 s fade: half of 22.5° into the swing
    EXPECT_EQ(a->clipState(), "Swing");
    EXPECT_NEAR(ArmAngle(), 11.25f, 0.3f);
    engine->RunFrames(15); // the fade is over: the clip's own 45°
    EXPECT_NEAR(ArmAngle(), 45, 0.3f);
    // A fade of 0: at once back to the rest pose.
    a->SetBool("isSwing", false);
    engine->RunFrames(1);
    EXPECT_EQ(a->clipState(), "Rest");
    EXPECT_NEAR(ArmAngle(), 0, 0.01f);
}

TEST_F(ClipStateMachineTest, AOnceClipEndsInItsLastPoseAndAnEventFiresOncePerPass)
{
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "loop" : "once");
        SetLoop(loop);
        Animator* a = Load();
        ASSERT_NE(a, nullptr);
        a->SetBool("isSwing", true);
        engine->RunFrames(195); // 3.25 s: passes at 0.5, 1.5 and 2.5 s when looping
        EXPECT_EQ(Pings(), loop ? 3 : 1);
        if (!loop) {
            EXPECT_NEAR(ArmAngle(), 90, 0.01f);
        }
    }
}

TEST_F(ClipStateMachineTest, ATriggerPlaysAOnceClipThatReturnsAtItsEnd)
{
    Animator* a = Load();
    ASSERT_NE(a, nullptr);
    a->SetTrigger("hop");
    engine->RunFrames(1);
    EXPECT_EQ(a->clipState(), "Hop");
    const Transform* body = FindByPath("Crane/Look/Body")->transform();
    engine->RunFrames(40); // past the step key at 0.5 s
    EXPECT_FLOAT_EQ(body->localPosition().y, 2);
    engine->RunFrames(30);
    EXPECT_EQ(a->clipState(), "Rest");
}

// A state with a stride plays its clip at the pace the ground speed of the
// animator's object asks: one pass of Swing (1 s, a ping half-way) for each
// 2 units travelled, and half its own pace when held back.
TEST_F(ClipStateMachineTest, AStridingStatesPaceFollowsTheGroundSpeed)
{
    Write("animators/Walker.json", R"({"states": [{"name": "Stride", "clip": "Swing", "stride": 2}]})");
    Animator* a = Load("Walker");
    ASSERT_NE(a, nullptr);
    Transform* crane = FindByPath("Crane")->transform();
    const int before = Pings();
    for (int i = 0; i < 240; ++i) { // 4 s at 4 units per second: 8 passes
        crane->SetPosition(crane->position() + Vec3(4.0f / 60, 0, 0));
        engine->Frame();
    }
    EXPECT_NEAR(Pings() - before, 8, 1);
    const int moving = Pings();
    engine->RunFrames(240); // 4 s standing: half a pass a second
    EXPECT_NEAR(Pings() - moving, 2, 1);
}

TEST_F(ClipStateMachineTest, AMissingTableOrClipIsOneLogLine)
{
    Animator* a = Load("Nope");
    ASSERT_NE(a, nullptr);
    engine->RunFrames(10);
    EXPECT_EQ(a->clipState(), "");
    const auto lines = Log::Peek();
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const std::string& l) { return l.find("animators/Nope.json") != std::string::npos; }),
              1);
    Log::Clear();
    Write("animators/Odd.json", R"({"states": [{"name": "Spin", "clip": "Spin"}]})");
    a = Load("Odd");
    engine->RunFrames(10);
    EXPECT_EQ(a->clipState(), "Spin");
    EXPECT_TRUE(Logged("has no clip \"Spin\""));
}

} // namespace
} // namespace patrol::test
