// The mixer that makes what the player hears out of the scene's audio
// sources: gain and pan from a source's place, when a sound starts, the
// global controls, the player's volume settings, pitch, loops and the
// limiter. Clips are made in code: a steady tone of known level.
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/mixer_gains.h"
#include "platform/core/transform.h"
#include "support/engine_fixture.h"

#include <cmath>
#include <vector>

namespace patrol::test {
namespace {

constexpr int kRate = 1000; // output frames per second: small numbers, exact blocks

ClipData Tone(float seconds, std::string family, bool spatial)
{
    ClipData c;
    c.sampleRate = kRate;
    c.family = std::move(family);
    c.spatial = spatial;
    c.minDistance = 2;
    c.maxDistance = 50;
    c.samples.resize(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < c.samples.size(); ++i) c.samples[i] = i % 2 == 0 ? 0.5f : -0.5f;
    return c;
}

struct Block {
    std::vector<float> stereo;
    // Mean absolute level of each ear.
    float left() const { return Level(0); }
    float right() const { return Level(1); }
    float peak() const
    {
        float p = 0;
        for (float v : stereo) p = std::max(p, std::abs(v));
        return p;
    }
    float Level(int ear) const
    {
        float sum = 0;
        for (std::size_t i = ear; i < stereo.size(); i += 2) sum += std::abs(stereo[i]);
        return sum / static_cast<float>(stereo.size() / 2);
    }
};

class AudioMixerTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ClipLibrary clips("/nonexistent");
        clips.Add("shot", Tone(0.5f, "gun", true));
        clips.Add("music", Tone(2.0f, "music", false));
        clips.Add("click", Tone(0.1f, "ui", false));
        mixer = std::make_unique<AudioMixer>(kRate, std::move(clips));
    }
    void TearDown() override
    {
        AudioListener::SetPause(false);
        AudioListener::SetVolume(1);
        MixerGains::SetMusic(1);
        MixerGains::SetEffects(1);
        mixer.reset();
        EngineTest::TearDown();
    }

    AudioSource* Source(const char* clip, Vec3 at, bool loop = false)
    {
        GameObject* g = GameObject::Create(clip);
        g->transform()->SetPosition(at);
        auto* s = g->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = clip;
        s->loop = loop;
        return s;
    }

    // One engine frame, then the mixer's share of it (a 50th of a second here, 20 frames).
    Block Frame(int frames = 20)
    {
        engine->Frame();
        now += 1.0 / 60;
        mixer->Sync(now, ears);
        Block b;
        b.stereo.resize(static_cast<std::size_t>(frames) * 2);
        mixer->Render(b.stereo.data(), frames);
        return b;
    }

    std::unique_ptr<AudioMixer> mixer;
    ListenerPose ears; // at the origin, right along +x
    double now = 0;
};

TEST(SpatialGain, FollowsDistanceAndDirection)
{
    const ListenerPose ears;
    const float at10 = 2.0f / 10 * (40.0f / 48);
    struct Case {
        Vec3 source;
        float left, right;
    } cases[] = {
        {{0, 0, 1}, 1, 1},                // within min distance: full level
        {{0, 0, -2}, 1, 1},               // behind, at min distance
        {{0, 0, 10}, at10, at10},         // min/d, faded towards max
        {{10, 0, 0}, 0.2f * at10, at10},  // to the right: the left ear keeps a fifth
        {{-10, 0, 0}, at10, 0.2f * at10}, // to the left
        {{0, 0, 50}, 0, 0},               // at max distance: gone
        {{0, 300, 0}, 0, 0},              // far above
    };
    for (const Case& c : cases) {
        const StereoGain g = SpatialGain(ears, c.source, 2, 50);
        EXPECT_NEAR(g.left, c.left, 1e-5f) << c.source.x << " " << c.source.y << " " << c.source.z;
        EXPECT_NEAR(g.right, c.right, 1e-5f) << c.source.x << " " << c.source.y << " " << c.source.z;
    }
    // Ears turned to face -x: their right is +z, so a source ahead of the world is on the right.
    const StereoGain turned = SpatialGain({{0, 0, 0}, {0, 0, 1}}, {0, 0, 10}, 2, 50);
    EXPECT_GT(turned.right, 4 * turned.left);
    // Nearer is never quieter.
    for (float d = 2; d < 50; d += 0.5f) EXPECT_GE(DistanceGain(d, 2, 50), DistanceGain(d + 0.5f, 2, 50));
}

TEST_F(AudioMixerTest, AShotIsHeardInTheFrameItIsFiredLouderNearAndOnItsSide)
{
    AudioSource* near = Source("shot", {3, 0, 0});
    AudioSource* far = Source("shot", {-30, 0, 0});
    EXPECT_EQ(Frame().peak(), 0.0f);

    near->Play();
    const Block first = Frame();
    EXPECT_GT(first.right(), 0.4f * 2 / 3) << "min/d of a half-level tone";
    EXPECT_NEAR(first.left(), 0.2f * first.right(), 0.01f);
    for (int i = 0; i < 30; ++i) Frame(); // the half-second clip plays out
    EXPECT_EQ(Frame().peak(), 0.0f);

    far->Play();
    const Block distant = Frame();
    EXPECT_GT(distant.left(), 0.0f);
    EXPECT_LT(distant.left(), first.right() / 5);
    EXPECT_GT(distant.left(), distant.right());
}

TEST_F(AudioMixerTest, GlobalControlsAndThePlayersVolumesEachScaleTheirOwnSounds)
{
    AudioSource* music = Source("music", {0, 0, 0}, true);
    AudioSource* shot = Source("shot", {0, 0, 1}, true);
    music->Play();
    shot->Play();
    music->SetVolume(0.5f);
    Frame();
    const float musicAlone = 0.25f, shotAlone = 0.5f;
    EXPECT_NEAR(Frame().left(), musicAlone + shotAlone, 1e-4f);

    MixerGains::SetMusic(0.5f);
    Frame();
    EXPECT_NEAR(Frame().left(), musicAlone / 2 + shotAlone, 1e-4f)
        << "music setting on top of the source's 0.5";
    MixerGains::SetEffects(0);
    Frame();
    EXPECT_NEAR(Frame().left(), musicAlone / 2, 1e-4f);
    MixerGains::SetMusic(1);
    MixerGains::SetEffects(1);

    AudioListener::SetVolume(0.5f);
    Frame();
    EXPECT_NEAR(Frame().left(), (musicAlone + shotAlone) / 2, 1e-4f);
    AudioListener::SetVolume(1);

    // The global pause silences and holds; a source that ignores it is heard.
    AudioListener::SetPause(true);
    AudioSource* sting = Source("click", {0, 0, 0});
    sting->ignoreListenerPause = true;
    sting->Play();
    EXPECT_NEAR(Frame().left(), 0.5f, 1e-4f) << "only the sting";
    for (int i = 0; i < 4; ++i) Frame(); // the rest of its tenth of a second
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Frame().peak(), 0.0f);
    AudioListener::SetPause(false);
    Frame(); // glides from the level it was held at
    EXPECT_NEAR(Frame().left(), musicAlone + shotAlone, 1e-4f);

    shot->mute = true;
    Frame();
    EXPECT_NEAR(Frame().left(), musicAlone, 1e-4f);
}

TEST_F(AudioMixerTest, LoopsEndWithTheirSourceAndOneShotsPlayOut)
{
    AudioSource* loop = Source("shot", {0, 0, 0}, true);
    AudioSource* once = Source("shot", {0, 0, 0});
    loop->Play();
    for (int i = 0; i < 60; ++i) ASSERT_GT(Frame().peak(), 0.0f) << "a loop goes on past its clip's end";
    loop->Stop();
    Frame();
    EXPECT_EQ(mixer->voiceCount(), 0);

    once->PlayOneShot("shot");
    Frame();
    Destroy(once->gameObject());
    int heard = 0;
    while (Frame().peak() > 0) ++heard;
    EXPECT_GE(heard, 20) << "the rest of the half-second clip is heard after its source is gone";

    loop->Play();
    Frame();
    Destroy(loop->gameObject());
    Frame();
    EXPECT_EQ(Frame().peak(), 0.0f) << "a destroyed source's loop ends";
}

TEST_F(AudioMixerTest, PitchPlaysFasterAndTheLimiterHoldsTheSumUnderMinusOneDb)
{
    AudioSource* s = Source("shot", {0, 0, 0});
    s->SetPitch(2);
    s->Play();
    int frames = 0;
    for (Block b = Frame(); b.peak() > 0; b = Frame()) frames += 20;
    EXPECT_NEAR(frames, 250, 20) << "half a second at double speed";

    for (int i = 0; i < 12; ++i) Source("shot", {0, 0, 0}, true)->Play();
    float peak = 0;
    for (int i = 0; i < 30; ++i) peak = std::max(peak, Frame().peak());
    EXPECT_GT(peak, 0.8f);
    EXPECT_LE(20 * std::log10(peak), -1.0f);
}

} // namespace
} // namespace patrol::test
