#pragma once
// Sprays, smoke, water jets: ballistic points emitted from the object's
// position along its forward axis (within a cone), living `startLifetime`
// seconds on the game clock. With `collision` on, a particle whose step
// crosses a solid collider dies there, and OnParticleCollision goes to the
// behaviours of this object (with the object hit) and to those of the object
// hit (with this object), one notification per particle. Emission is
// deterministic: each system draws from its own generator, seeded from
// `randomSeed` or else from where it stands (its object's path and its place
// on it) and the frame it first draws. The window draws each particle as a
// soft round sprite facing the camera, growing from `startSize` to
// `endSize` and blending from `startColor` to `endColor` over its life,
// added to what is behind it (`additive`: fire, flashes) or laid over it.
#include "platform/anim/particle.h"
#include "platform/core/behaviour.h"
#include "platform/core/color.h"

#include <random>
#include <vector>

namespace patrol {

class ParticleSystem final : public Behaviour {
public:
    bool playOnAwake = true;   // play whenever the object becomes active
    bool loop = true;          // emit again after each `duration`
    float duration = 5;        // s of emission per cycle
    float emissionRate = 10;   // particles per second while playing
    float startSpeed = 5;      // units/s along the emission direction
    float startLifetime = 5;   // s
    float gravityModifier = 0; // multiple of the world's gravity (9.81 units/s² down)
    float coneAngle = 25;      // degrees between forward and the cone's edge; 0 emits straight ahead
    int maxParticles = 1000;   // emission beyond this many live particles is dropped
    bool collision = false;
    int randomSeed = 0;     // 0: seeded from the object's path and the frame of the first draw
    float startSize = 0.3f; // units across a new particle
    float endSize = 0.3f;   // units across a particle at the end of its life
    Color startColor{1, 1, 1, 0.8f};
    Color endColor{1, 1, 1, 0};
    bool additive = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Restarts the emission cycle; live particles carry on.
    void Play();
    // Stops emitting; live particles carry on until they die.
    void Stop();
    // Removes every live particle.
    void Clear();
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    static void Describe(TypeBuilder<ParticleSystem>& t);

private:
    float Random01();
    std::uint32_t PlaceSeed() const;
    void Simulate(float dt);

    std::vector<Particle> particles_;
    bool playing_ = false;
    double cycleTime_ = 0; // s into the current emission cycle
    double emitCarry_ = 0; // fractional particles owed by the emission rate
    std::minstd_rand rng_;
    bool seeded_ = false;
};

} // namespace patrol
