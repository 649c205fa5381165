// Audio sources and the listener's global controls, as game code and tests
// observe them headless.
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "support/engine_fixture.h"

#include <cmath>
#include <limits>

namespace patrol::test {
namespace {

// Each test gets a fresh source holding the clip "click" and steps the engine by hand, so clip
// lengths turn into frame counts at 60 frames a second. Playback is judged through isPlaying for
// the source's own clip, playCount for accepted starts, lastClip for the latest sound and audible
// for what would be heard. The listener's pause and volume are static, so teardown puts both back
// to their neutral values before the engine goes down.
class AudioTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        source = GameObject::Create("BtnSound")->AddComponent<AudioSource>();
        source->clip = "click";
    }
    void TearDown() override
    {
        AudioListener::SetPause(false);
        AudioListener::SetVolume(1);
        EngineTest::TearDown();
    }

    AudioSource* source = nullptr;
};

TEST_F(AudioTest, NonLoopingClipPlaysForItsLengthWhateverTheTimeScale)
{
    source->clipLength = 0.5f;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->playCount(), 1);
    EXPECT_EQ(source->lastClip(), "click");
    // Scale 0 freezes scaled time, so a source counting its clip in scaled time would never finish
    // here.
    Time::SetTimeScale(0);
    engine->RunFrames(29);
    EXPECT_TRUE(source->isPlaying());
    engine->Frame();
    EXPECT_FALSE(source->isPlaying()) << "30 frames at 60 fps are half a second of unscaled time";

    source->loop = true;
    source->Play();
    // Four times the clip's 30 frames. The repeats add nothing to playCount, which ends at 2 for
    // the two Play calls.
    engine->RunFrames(120);
    EXPECT_TRUE(source->isPlaying()) << "a looping clip plays until stopped";
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->playCount(), 2);
}

TEST_F(AudioTest, PauseKeepsTheRestOfTheClipForLater)
{
    source->Play();
    engine->RunFrames(30);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Far longer than what is left of the clip, so a source that kept counting while paused would
    // have nothing to resume. The default length of one second is assumed: 30 frames before the
    // pause, 30 after it.
    engine->RunFrames(300);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    engine->RunFrames(29);
    EXPECT_TRUE(source->isPlaying());
    engine->Frame();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->playCount(), 1) << "resuming is not a new play";

    source->Play();
    engine->RunFrames(30);
    source->Pause();
    source->Play();
    EXPECT_EQ(source->playCount(), 3) << "Play on a paused source resumes it and counts";
    engine->RunFrames(30);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, VolumeIsClampedToZeroToOne)
{
    // NaN has its own case because it fails every ordered comparison and can slip through a plain
    // min/max clamp; it has to read back as 0.
    const std::pair<float, float> cases[] = {
        {0.05f, 0.05f}, {2, 1}, {-1, 0}, {1, 1}, {0, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (auto [write, read] : cases) {
        source->SetVolume(write);
        EXPECT_EQ(source->volume(), read) << write;
    }
    // Writing through the registered field must clamp as the setter does: 7 reads back as 1. The
    // empty string means that the write was accepted.
    ASSERT_EQ(source->type().FindField("volume")->set(source, Value(7.0f)), "");
    EXPECT_EQ(source->volume(), 1);
    AudioListener::SetVolume(1.5f);
    EXPECT_EQ(AudioListener::volume(), 1);
}

TEST_F(AudioTest, DisabledSourceCannotPlayAndDisablingStopsIt)
{
    // Without this, enabling the source again further down would start the clip and raise the
    // count that the last check expects to be 1.
    source->playOnAwake = false;
    source->Play();
    source->enabled = false;
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    source->PlayOneShot("shot");
    EXPECT_EQ(source->playCount(), 1);
    EXPECT_TRUE(Logged("Can not play a disabled audio source"));

    source->enabled = true;
    source->gameObject()->SetActive(false);
    // The source itself is enabled here, but its object is inactive, and that alone must be enough
    // to refuse the play.
    source->Play();
    EXPECT_EQ(source->playCount(), 1);
}

TEST_F(AudioTest, PlayOnAwakeStartsAClipEachTimeTheSourceIsEnabled)
{
    GameObject* g = GameObject::Create("Explosion");
    // Deactivated before the sources are added, so that the clip is already set when they first
    // become enabled. On an active object they would wake with no clip.
    g->SetActive(false);
    auto* boom = g->AddComponent<AudioSource>();
    boom->clip = "explosion";
    auto* silent = g->AddComponent<AudioSource>();
    g->SetActive(true);
    EXPECT_TRUE(boom->isPlaying());
    EXPECT_EQ(boom->playCount(), 1);
    EXPECT_EQ(silent->playCount(), 0) << "no clip, nothing to play";
    boom->enabled = false;
    boom->enabled = true;
    EXPECT_EQ(boom->playCount(), 2);
}

TEST_F(AudioTest, OneShotCountsWithoutTouchingTheSourcesOwnClip)
{
    source->PlayOneShot("missile");
    EXPECT_EQ(source->playCount(), 1);
    EXPECT_EQ(source->lastClip(), "missile");
    EXPECT_EQ(source->clip, "click");
    // isPlaying speaks for the source's own clip only, so a one-shot raises the count and changes
    // lastClip but leaves this false.
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, ClipAtPointIsATemporaryObjectThere)
{
    AudioSource::PlayClipAtPoint("launch", {1, 2, 3}, 0.5f);
    GameObject* g = GameObject::Find("One shot audio");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->transform()->position(), Vec3(1, 2, 3));
    auto* played = g->GetComponent<AudioSource>();
    ASSERT_NE(played, nullptr);
    EXPECT_TRUE(played->isPlaying());
    EXPECT_EQ(played->clip, "launch");
    EXPECT_EQ(played->volume(), 0.5f);
    // One frame more than the 60 of a one-second clip, after which the temporary object must have
    // removed itself.
    engine->RunFrames(61);
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
}

TEST_F(AudioTest, GlobalPauseSilencesButPlayStillCounts)
{
    auto* listener = GameObject::Create("Camera")->AddComponent<AudioListener>();
    // Set through an instance's registered field but read back through the static getter: the
    // field is a view of the global state, not a copy in the component.
    ASSERT_EQ(listener->type().FindField("pause")->set(listener, Value(true)), "");
    EXPECT_TRUE(AudioListener::pause());
    source->Play();
    EXPECT_EQ(source->playCount(), 1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(source->audible());

    // Each silencing cause is lifted before the next is set, so every check of audible depends on
    // a single one.
    AudioListener::SetPause(false);
    EXPECT_TRUE(source->audible());
    source->mute = true;
    EXPECT_FALSE(source->audible());
    source->mute = false;
    AudioListener::SetVolume(0);
    EXPECT_FALSE(source->audible());
}

} // namespace
} // namespace patrol::test
