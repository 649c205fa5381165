// The sounds that follow what moves: the horse's hooves keep to its gait and
// speed and it snorts as he mounts; an engine's pitch climbs with its
// vehicle's speed and a tram rings its bell as it moves off.
#include "platform/audio/audio_source.h"
#include "platform/character/character_fixture.h"
#include "platform/horse/horse_controller.h"
#include "world/engine_sound.h"

namespace patrol::test {
namespace {

// Both tests build a scene, step real frames and then read the audio source, so what is checked is
// the state left after the last frame. The horse test goes through the mount button and stick
// input. The tram test has no driver: it moves the transform itself, so the sound can only follow
// the change in position.
class SoundEffectsTest : public CharacterTest {};

TEST_F(SoundEffectsTest, HoovesFollowTheGaitAndTheSpeedOfTheHorsePrefab)
{
    Ground();
    FromContent("Policeman1", {1.6f, 0, 0});
    auto* horse = FromContent("Horse", {0, 0, 0})->GetComponent<HorseController>();
    auto* hooves = horse->GetComponent<AudioSource>();
    engine->RunFrames(10);
    EXPECT_FALSE(hooves->isPlaying()) << "a horse standing still";

    // Held for one frame and then released, so that mounting comes from a single press.
    input().SetButton("Mount", true);
    engine->Frame();
    input().SetButton("Mount", false);
    engine->Frame();
    ASSERT_TRUE(horse->isMounted);
    EXPECT_EQ(hooves->lastClip(), "horse_snort");

    struct Gait {
        float stick;
        const char* clip;
    } gaits[] = {{0.4f, "hoof_walk"}, {1.0f, "hoof_canter"}};
    // The gaits run on without a stop between them, so the clip must change from walk to canter
    // while the horse is moving.
    for (const Gait& g : gaits) {
        input().SetAxis("Vertical", g.stick);
        engine->RunFrames(90);
        EXPECT_TRUE(hooves->isPlaying()) << g.clip;
        EXPECT_EQ(hooves->clip, g.clip);
        EXPECT_TRUE(hooves->loop);
        EXPECT_NEAR(hooves->pitch(), 1.0f, 0.1f) << "the loop is made at the gait's own speed";
    }
    input().SetAxis("Vertical", 0);
    engine->RunFrames(60);
    EXPECT_FALSE(hooves->isPlaying());
}

TEST_F(SoundEffectsTest, AnEnginesPitchClimbsWithSpeedAndTheBellRingsAsItMovesOff)
{
    GameObject* tram = GameObject::Create("Tram");
    auto* source = tram->AddComponent<AudioSource>();
    source->clip = "engine_tram";
    source->loop = true;
    source->Play();
    auto* engineSound = tram->AddComponent<EngineSound>();
    engineSound->startClip = "tram_bell";
    auto drive = [&](float speed, int frames) {
        for (int i = 0; i < frames; ++i) {
            // A step of speed / 60 per frame: at 7, sixty frames cover 7 units.
            tram->transform()->SetPosition(tram->transform()->position() + Vec3(0, 0, speed / 60));
            engine->Frame();
        }
    };
    drive(0, 90);
    EXPECT_NEAR(source->pitch(), engineSound->idlePitch, 1e-3f);
    // Counted after the standing stretch, so the Play() above is already included and the bell is
    // the only addition.
    const int started = source->playCount();
    drive(7, 60);
    EXPECT_NEAR(source->pitch(), (engineSound->idlePitch + engineSound->topPitch) / 2, 0.02f);
    EXPECT_EQ(source->lastClip(), "tram_bell");
    EXPECT_EQ(source->playCount(), started + 1) << "one ring as it moves off";
    // Goes straight from 7 to 30 without standing, where the pitch must have reached its top.
    drive(30, 60);
    EXPECT_NEAR(source->pitch(), engineSound->topPitch, 1e-3f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->playCount(), started + 1) << "no ring without a stop";
}

} // namespace
} // namespace patrol::test
