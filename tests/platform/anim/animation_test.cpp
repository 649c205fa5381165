// Clip playback: which clip plays, for how long, at what speed.
#include "anim_test.h"
#include "platform/anim/animation.h"
#include "platform/core/time.h"

namespace patrol::test {
namespace {

class AnimClipTest : public AnimTest {
protected:
    // Fills in the component while its object is inactive, so the clips and playAutomatically are
    // already in place when activation reads them.
    Animation* MakeGorilla(bool playAutomatically = false)
    {
        GameObject* g = GameObject::Create("Gorilla");
        g->SetActive(false);
        auto* a = g->AddComponent<Animation>();
        a->clips = {"Attack Boxing", "Run", "Idle"};
        a->lengths = {2.0f}; // Run and Idle last the default second
        a->clip = "Idle";
        a->playAutomatically = playAutomatically;
        g->SetActive(true);
        return a;
    }
};

TEST_F(AnimClipTest, PlayAutomaticallyStartsTheDefaultClip)
{
    EXPECT_TRUE(MakeGorilla(true)->IsPlaying("Idle"));
    Animation* quiet = MakeGorilla(false);
    // With playAutomatically off, naming a default clip is not enough to start it, and no playing
    // clip reads as an empty name.
    EXPECT_FALSE(quiet->isPlaying());
    EXPECT_EQ(quiet->playingClip(), "");
}

TEST_F(AnimClipTest, OnceClipEndsAfterItsLength)
{
    Animation* a = MakeGorilla();
    ASSERT_TRUE(a->Play("Attack Boxing"));
    EXPECT_TRUE(a->IsPlaying("Attack Boxing"));
    EXPECT_FALSE(a->IsPlaying("Run"));
    EXPECT_EQ(a->playingClip(), "Attack Boxing");
    // Frames last 1/60 s, so 117 of them make 1.95 s. Six more reach 2.05 s, which leaves a margin
    // on both sides of the clip's end against rounding.
    engine->RunFrames(117); // 1.95 s of a 2 s clip
    EXPECT_TRUE(a->isPlaying());
    EXPECT_NEAR(a->time(), 1.95f, 1e-3f);
    engine->RunFrames(6);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(a->playingClip(), "");
}

TEST_F(AnimClipTest, PlayingAnotherClipReplacesTheFirstAndReplayingKeepsTime)
{
    Animation* a = MakeGorilla();
    a->Play("Attack Boxing");
    engine->RunFrames(30);
    a->Play("Attack Boxing");
    // Playing the clip that already plays does not rewind it: 30 frames are still 0.5 s. Switching
    // to another clip below starts from zero.
    EXPECT_NEAR(a->time(), 0.5f, 1e-3f);
    a->Play("Run");
    EXPECT_TRUE(a->IsPlaying("Run"));
    EXPECT_FALSE(a->IsPlaying("Attack Boxing"));
    EXPECT_EQ(a->time(), 0.0f);
}

TEST_F(AnimClipTest, ClipSpeedScalesPlaybackAndLoopWraps)
{
    Animation* a = MakeGorilla();
    // Without looping, the 1 s clip would end before the second check.
    a->wrapMode = WrapMode::Loop;
    a->SetSpeed("Run", 1.3f);
    EXPECT_EQ(a->speed("Run"), 1.3f);
    EXPECT_EQ(a->speed("Idle"), 1.0f);
    a->Play("Run");
    engine->RunFrames(30);
    // 0.5 s of game time at speed 1.3 is 0.65 s of the clip.
    EXPECT_NEAR(a->time(), 0.65f, 1e-3f);
    engine->RunFrames(30); // 1.3 s into a 1 s clip
    EXPECT_TRUE(a->IsPlaying("Run"));
    // 1.3 s less one full length of 1 s leaves 0.3 s, so the time wraps and keeps the remainder
    // instead of restarting at zero.
    EXPECT_NEAR(a->time(), 0.3f, 1e-3f);
}

TEST_F(AnimClipTest, PausedGameHoldsTheClip)
{
    Animation* a = MakeGorilla();
    a->Play("Idle");
    Time::SetTimeScale(0);
    engine->RunFrames(120);
    // Frames still run at time scale zero but add no clip time, so even 120 of them, twice the
    // length of Idle, do not end it.
    EXPECT_TRUE(a->IsPlaying("Idle"));
    EXPECT_EQ(a->time(), 0.0f);
}

TEST_F(AnimClipTest, UnknownClipIsLoggedAndNotPlayed)
{
    Animation* a = MakeGorilla();
    EXPECT_FALSE(a->Play("Dance"));
    EXPECT_FALSE(a->isPlaying());
    a->SetSpeed("Dance", 2);
    // One line comes from Play and one from SetSpeed; the message is repeated for each call, not
    // given once per name.
    EXPECT_EQ(Log::Drain(),
              (std::vector<std::string>{"Animation clip 'Dance' does not exist on \"Gorilla\"",
                                        "Animation clip 'Dance' does not exist on \"Gorilla\""}));
}

TEST_F(AnimClipTest, PlayAndStopByName)
{
    Animation* a = MakeGorilla();
    const OpInfo* play = TypeRegistry::Get().Of<Animation>().FindOp("Play");
    // Has to stop the test here, since the next line calls through the pointer.
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(*play->call(a, std::string("Run")).get<bool>(), true);
    // Asked of the component directly, to show that the call by name acted on this instance and
    // not just returned true.
    EXPECT_TRUE(a->IsPlaying("Run"));
    TypeRegistry::Get().Of<Animation>().FindOp("Stop")->call(a, {});
    EXPECT_FALSE(a->isPlaying());
}

} // namespace
} // namespace patrol::test
