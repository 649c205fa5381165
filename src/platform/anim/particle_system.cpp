#include "platform/anim/particle_system.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/quaternion.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/object_path.h"

#include <algorithm>
#include <cmath>

namespace patrol {
namespace {

constexpr float kSkin = 1e-3f; // m

} // namespace

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t)
{
    t.Base<Behaviour>()
        .Field<&ParticleSystem::playOnAwake>("playOnAwake")
        .Field<&ParticleSystem::loop>("loop")
        .Field<&ParticleSystem::duration>("duration")
        .Field<&ParticleSystem::emissionRate>("emissionRate")
        .Field<&ParticleSystem::startSpeed>("startSpeed")
        .Field<&ParticleSystem::startLifetime>("startLifetime")
        .Field<&ParticleSystem::gravityModifier>("gravityModifier")
        .Field<&ParticleSystem::coneAngle>("coneAngle")
        .Field<&ParticleSystem::maxParticles>("maxParticles")
        .Field<&ParticleSystem::collision>("collision")
        .Field<&ParticleSystem::randomSeed>("randomSeed")
        .Field<&ParticleSystem::startSize>("startSize")
        .Field<&ParticleSystem::endSize>("endSize")
        .Field<&ParticleSystem::startColor>("startColor")
        .Field<&ParticleSystem::endColor>("endColor")
        .Field<&ParticleSystem::additive>("additive")
        .Property<bool>(
            "isPlaying", [](const ParticleSystem& p) { return p.isPlaying(); }, nullptr)
        .Property<int>(
            "particleCount", [](const ParticleSystem& p) { return p.particleCount(); }, nullptr)
        .Op<&ParticleSystem::Play>("Play")
        .Op<&ParticleSystem::Stop>("Stop")
        .Op<&ParticleSystem::Clear>("Clear")
        .Op<&ParticleSystem::Emit>("Emit");
}

void ParticleSystem::OnEnable()
{
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable()
{
    // A hidden effect ends with its particles; showing it again starts afresh.
    Stop();
    Clear();
}

void ParticleSystem::Play()
{
    playing_ = true;
    cycleTime_ = 0;
    emitCarry_ = 0;
}

void ParticleSystem::Stop()
{
    playing_ = false;
}

void ParticleSystem::Clear()
{
    particles_.clear();
}

std::uint32_t ParticleSystem::PlaceSeed() const
{
    // The object's path (told apart from same-named siblings), the
    // component's place on it and the frame of the first draw: nothing that
    // objects elsewhere in the scene could shift (instance ids are, by every
    // object created before this one), and yet copies of one prefab made on
    // different frames spray differently.
    const GameObject& g = *gameObject();
    const auto& all = g.components();
    const auto place = std::find(all.begin(), all.end(), this) - all.begin();
    std::uint32_t h = 2166136261u; // FNV-1a
    auto mix = [&h](std::uint32_t byte) { h = (h ^ byte) * 16777619u; };
    for (char c : UniquePath(g)) mix(static_cast<unsigned char>(c));
    mix(static_cast<std::uint32_t>(place));
    const auto frame = static_cast<std::uint64_t>(Time::frameCount());
    for (int shift = 0; shift < 64; shift += 8) mix(static_cast<std::uint32_t>((frame >> shift) & 0xFF));
    // minstd must not start from 0 (nor from its modulus).
    const std::uint32_t seed = h % 2147483647u;
    return seed == 0 ? 1 : seed;
}

float ParticleSystem::Random01()
{
    if (!seeded_) {
        rng_.seed(randomSeed != 0 ? static_cast<std::uint32_t>(randomSeed) : PlaceSeed());
        seeded_ = true;
    }
    return static_cast<float>(rng_() - std::minstd_rand::min()) /
           static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
}

void ParticleSystem::Emit(int count)
{
    const Transform* t = transform();
    const Vec3 origin = t->position();
    const Quaternion rotation = t->rotation();
    const float cone = Mathf::Clamp(coneAngle, 0.0f, 180.0f);
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
        // Uniform over the cone's cap: the cosine of the tilt is uniform.
        const float cosTilt = 1.0f - Random01() * (1.0f - std::cos(cone * Mathf::Deg2Rad));
        const float tilt = std::acos(Mathf::Clamp(cosTilt, -1.0f, 1.0f)) * Mathf::Rad2Deg;
        const float spin = Random01() * 360.0f;
        const Vec3 local = Quaternion::AngleAxis(spin, Vec3::forward()) *
                           (Quaternion::AngleAxis(tilt, Vec3::right()) * Vec3::forward());
        particles_.push_back({origin, rotation * local * startSpeed, 0, startLifetime});
    }
}

void ParticleSystem::Update()
{
    const float dt = Time::deltaTime();
    if (dt <= 0) return;
    if (playing_) {
        cycleTime_ += dt;
        double emitTime = dt;
        if (cycleTime_ >= duration) {
            if (loop && duration > 0) {
                cycleTime_ = std::fmod(cycleTime_, static_cast<double>(duration));
            } else {
                // The last cycle emits only up to its end.
                emitTime = std::max(0.0, dt - (cycleTime_ - duration));
                playing_ = false;
            }
        }
        emitCarry_ += std::max(0.0f, emissionRate) * emitTime;
        // Frame times are rounded floats: a whole particle owed up to a
        // rounding error counts as owed.
        const int due = static_cast<int>(emitCarry_ + 1e-6);
        emitCarry_ = std::max(0.0, emitCarry_ - due);
        Emit(due);
    }
    Simulate(dt);
}

void ParticleSystem::Simulate(float dt)
{
    const Vec3 gravity = Vec3::down() * (Physics::kGravity * gravityModifier);
    std::vector<Ref<GameObject>> struck; // one entry per particle that hit something
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        const Vec3 step = p.velocity * dt;
        RaycastHit hit;
        // The ray reaches a hair past the step: a step ending exactly on a
        // surface would otherwise miss it, and the next one, starting inside
        // it, would pass through.
        if (collision && p.age < p.lifetime &&
            Physics::Raycast(p.position, step, hit, step.magnitude() + kSkin)) {
            p.position = hit.point;
            p.age = p.lifetime;
            struck.emplace_back(hit.collider->gameObject());
            continue;
        }
        p.position += step;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());

    // Notifications go out once the particles are settled: a handler may stop,
    // clear or destroy this system, or the object hit.
    Engine& engine = Engine::Current();
    GameObject& self = *gameObject();
    for (const Ref<GameObject>& r : struck) {
        if (GameObject* other = r.get())
            engine.SendHook(self, Hook::OnParticleCollision,
                            [&](Behaviour& b) { b.OnParticleCollision(*other); });
        if (GameObject* other = r.get(); other != nullptr && self.alive())
            engine.SendHook(*other, Hook::OnParticleCollision,
                            [&](Behaviour& b) { b.OnParticleCollision(self); });
    }
}

} // namespace patrol
