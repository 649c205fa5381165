// Particle emission, lifetime and motion on the game clock.
#include "anim_test.h"
#include "platform/anim/particle_system.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider.h"

namespace patrol::test {
namespace {

// Drives a ParticleSystem through emission, motion, ageing, hiding, pausing and collision, and
// checks its count, particle positions and notifications. MakeJet gives each test a jet of known
// numbers: 30 particles a second, one second of life, speed 6, no spread. Tests then change a few
// fields, start the jet with Play for a steady stream or Emit for a fixed burst, and run whole
// frames of 1/60 s, so the expected values follow from frame counts.
class AnimParticleTest : public AnimTest {
protected:
    ParticleSystem* MakeJet(Vec3 at = {}, bool playOnAwake = false)
    {
        // The object stays inactive while the fields are set, so that activating it at the end is
        // what starts a play-on-awake jet, with its settings already in place.
        GameObject* g = GameObject::Create("Jet");
        g->SetActive(false);
        g->transform()->SetLocalPosition(at);
        auto* p = g->AddComponent<ParticleSystem>();
        p->playOnAwake = playOnAwake;
        p->emissionRate = 30;
        p->startLifetime = 1;
        p->startSpeed = 6;
        p->coneAngle = 0;
        g->SetActive(true);
        return p;
    }
};

TEST_F(AnimParticleTest, EmitsAtItsRateAndParticlesDieAtTheirLifetime)
{
    ParticleSystem* p = MakeJet();
    EXPECT_FALSE(p->isPlaying());
    p->Play();
    engine->RunFrames(30); // 0.5 s at 30 a second
    EXPECT_EQ(p->particleCount(), 15);
    engine->RunFrames(90); // lifetime 1 s: only the last second's particles live
    EXPECT_EQ(p->particleCount(), 30);
    p->Stop();
    EXPECT_FALSE(p->isPlaying());
    // Stop ends emission but leaves the 30 live particles to age out; 61 frames is one more than
    // their 60-frame lifetime.
    engine->RunFrames(61);
    EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(AnimParticleTest, ParticlesFlyAlongForwardAndFallWithGravity)
{
    ParticleSystem* p = MakeJet({0, 10, 0});
    p->transform()->SetEulerAngles({0, 90, 0}); // forward is +x
    p->gravityModifier = 1;
    p->Emit(1);
    engine->RunFrames(30);
    ASSERT_EQ(p->particleCount(), 1);
    const Particle& q = p->particles()[0];
    // Half a second at speed 6 along +x gives 3; gravity acts on y and leaves this untouched.
    EXPECT_NEAR(q.position.x, 3.0f, 1e-3f);
    EXPECT_NEAR(q.position.z, 0.0f, 1e-3f);
    EXPECT_LT(q.position.y, 10 - 1.0f); // about g t² / 2 below the start
    EXPECT_NEAR(q.velocity.y, -9.81f * 0.5f, 1e-3f);
}

TEST_F(AnimParticleTest, ConeSpreadStaysInsideTheConeAndFollowsTheSeed)
{
    auto spray = [&](int seed) {
        ParticleSystem* p = MakeJet();
        p->coneAngle = 20;
        p->randomSeed = seed;
        p->Emit(50);
        std::vector<Vec3> dirs;
        for (const Particle& q : p->particles()) dirs.push_back(q.velocity);
        return dirs;
    };
    const std::vector<Vec3> first = spray(7);
    for (Vec3 v : first) EXPECT_LE(Vec3::Angle(Vec3::forward(), v), 20.0f + 1e-3f);
    EXPECT_GT(Vec3::Angle(first[0], first[1]), 0.0f);
    // A fresh jet with the same nonzero seed must repeat the same 50 directions in order, although
    // it is another object.
    EXPECT_EQ(spray(7), first);
    EXPECT_NE(spray(8), first);
    EXPECT_NE(spray(0), spray(0)); // the second "Jet" is Jet[1]
}

TEST_F(AnimParticleTest, NonLoopingSystemEmitsForItsDurationOnly)
{
    ParticleSystem* p = MakeJet();
    p->loop = false;
    p->duration = 0.5f;
    // Ten seconds of life outlasts the one-second run, so the final count is the total emitted:
    // 0.5 s at 30 a second is 15.
    p->startLifetime = 10;
    p->Play();
    engine->RunFrames(60);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(p->particleCount(), 15);
}

TEST_F(AnimParticleTest, PlayOnAwakeRestartsWhenShownAndHidingClears)
{
    ParticleSystem* p = MakeJet({}, true);
    EXPECT_TRUE(p->isPlaying());
    engine->RunFrames(10);
    EXPECT_GT(p->particleCount(), 0);
    p->gameObject()->SetActive(false);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
    p->gameObject()->SetActive(true);
    EXPECT_TRUE(p->isPlaying());
}

TEST_F(AnimParticleTest, PausedGameFreezesParticles)
{
    ParticleSystem* p = MakeJet();
    p->Play();
    engine->RunFrames(10);
    const int count = p->particleCount();
    const Vec3 at = p->particles()[0].position;
    // Frames go on running at scale 0, but game time stands still, so particles neither move nor
    // age and none are added.
    Time::SetTimeScale(0);
    engine->RunFrames(60);
    EXPECT_EQ(p->particleCount(), count);
    EXPECT_EQ(p->particles()[0].position, at);
}

TEST_F(AnimParticleTest, EmitRespectsTheParticleCap)
{
    ParticleSystem* p = MakeJet();
    p->maxParticles = 5;
    p->Emit(8);
    EXPECT_EQ(p->particleCount(), 5);
    p->Clear();
    EXPECT_EQ(p->particleCount(), 0);
}

// Notes every particle collision notification it receives.
class HitCounter : public Behaviour {
public:
    std::vector<std::string> others;
    void OnParticleCollision(GameObject& other) override { others.push_back(other.name); }
};

TEST_F(AnimParticleTest, ParticleHittingAColliderDiesAndNotifiesBothSides)
{
    GameObject* fire = GameObject::Create("Fire");
    fire->transform()->SetLocalPosition({0, 0, 5});
    fire->AddComponent<BoxCollider>()->size = {4, 4, 1};
    auto* burnt = fire->AddComponent<HitCounter>();
    GameObject* smoke = GameObject::Create("Smoke"); // a trigger on the way is passed through
    smoke->transform()->SetLocalPosition({0, 0, 2});
    auto* zone = smoke->AddComponent<BoxCollider>();
    zone->size = {4, 4, 1};
    zone->isTrigger = true;

    ParticleSystem* hose = MakeJet();
    auto* hoseHits = hose->gameObject()->AddComponent<HitCounter>();
    // At speed 10 the fire's near face, 4.5 away, is reached after about 0.45 s, well inside the
    // one-second lifetime.
    hose->startSpeed = 10;
    hose->collision = true;
    hose->Emit(3);
    engine->RunFrames(60);
    EXPECT_EQ(hose->particleCount(), 0); // died on the fire, well before their lifetime
    EXPECT_EQ(hoseHits->others, (std::vector<std::string>{"Fire", "Fire", "Fire"}));
    EXPECT_EQ(burnt->others, (std::vector<std::string>{"Jet", "Jet", "Jet"}));

    hose->collision = false;
    hose->Emit(1);
    // 30 frames carry the particle 5 units, beyond the face that stopped the others, and leave it
    // half its life.
    engine->RunFrames(30);
    EXPECT_EQ(hose->particleCount(), 1); // flew through
    EXPECT_EQ(burnt->others.size(), 3u);
}

} // namespace
} // namespace patrol::test
