// What one physics step costs (sync, Bullet step, write-back, contacts and
// their callbacks): piles of awake boxes, and a level-sized scene with
// kinematic movers carrying triggers through static trigger zones. And what
// queries cost in such a scene when little moves between them.
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/ground_plane.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace patrol {
namespace {

constexpr float kStep = 0.02f;

// Counts what a game's trigger handler would react to.
class ZoneCounter : public Behaviour {
public:
    int inside = 0;
    void OnTriggerEnter(Collider&) override { ++inside; }
    void OnTriggerStay(Collider&) override { benchmark::DoNotOptimize(inside); }
    void OnTriggerExit(Collider&) override { --inside; }
};

GameObject* StaticBox(Vec3 position, Vec3 size, bool trigger)
{
    GameObject* g = GameObject::Create("Static");
    g->transform()->SetPosition(position);
    auto* box = g->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return g;
}

// A level's buildings: 100 static boxes scattered over 200 m by 200 m.
void Buildings()
{
    for (int i = 0; i < 100; ++i) {
        const float x = static_cast<float>((i * 37) % 200) - 100;
        const float z = static_cast<float>((i * 71) % 200) - 100;
        StaticBox({x, 1.5f, z}, {2, 3, 2}, false);
    }
}

// Kinematic movers, each a solid body with a trigger volume ahead of it.
std::vector<Transform*> Movers(int count)
{
    std::vector<Transform*> movers;
    for (int i = 0; i < count; ++i) {
        GameObject* car = GameObject::Create("Mover");
        car->AddComponent<BoxCollider>()->size = {2, 1.5f, 4};
        car->AddComponent<Rigidbody>()->isKinematic = true;
        GameObject* sensor = GameObject::Create("Sensor", car->transform());
        sensor->transform()->SetLocalPosition({0, 0, 3});
        auto* volume = sensor->AddComponent<BoxCollider>();
        volume->size = {2, 1.5f, 2};
        volume->isTrigger = true;
        movers.push_back(car->transform());
    }
    return movers;
}

// N boxes in a loose grid, three layers high, some on the ground and some
// still falling; every body is woken before each step so none rests.
void BM_PhysicsStep_AwakeBoxes(benchmark::State& state)
{
    Engine engine;
    GameObject::Create("Ground")->AddComponent<GroundPlane>();
    const int count = static_cast<int>(state.range(0));
    const int side = static_cast<int>(std::ceil(std::sqrt(count / 3.0)));
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < count; ++i) {
        const int layer = i / (side * side);
        const int cell = i % (side * side);
        GameObject* g = GameObject::Create("Crate");
        g->transform()->SetPosition({1.5f * static_cast<float>(cell % side),
                                     0.5f + 1.6f * static_cast<float>(layer),
                                     1.5f * static_cast<float>(cell / side)});
        g->AddComponent<BoxCollider>();
        bodies.push_back(g->AddComponent<Rigidbody>());
    }
    PhysicsWorld& world = PhysicsWorld::Of(engine);
    for (int i = 0; i < 50; ++i) world.FixedStep(kStep); // let the pile settle into contact
    for (auto _ : state) {
        for (Rigidbody* rb : bodies) rb->WakeUp();
        world.FixedStep(kStep);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PhysicsStep_AwakeBoxes)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Ground, 100 static boxes, 12 static trigger zones, and 30 kinematic
// movers (a solid body and a trigger volume ahead of it) driving laps
// through the zones, moved by their transforms each step.
void BM_PhysicsStep_LevelScene(benchmark::State& state)
{
    Engine engine;
    GameObject::Create("Ground")->AddComponent<GroundPlane>();
    Buildings();
    for (int i = 0; i < 12; ++i) {
        const float angle = static_cast<float>(i) * 0.5236f;
        StaticBox({60 * std::cos(angle), 1, 60 * std::sin(angle)}, {8, 2, 8}, true)
            ->AddComponent<ZoneCounter>();
    }
    const std::vector<Transform*> movers = Movers(30);
    PhysicsWorld& world = PhysicsWorld::Of(engine);
    float t = 0;
    for (auto _ : state) {
        t += kStep;
        for (std::size_t i = 0; i < movers.size(); ++i) {
            const float angle = t * 0.2f + static_cast<float>(i) * 0.2094f;
            movers[i]->SetPosition({60 * std::cos(angle), 0.75f, 60 * std::sin(angle)});
            movers[i]->SetEulerAngles({0, -angle * 57.2958f, 0});
        }
        world.FixedStep(kStep);
    }
}
BENCHMARK(BM_PhysicsStep_LevelScene)->Unit(benchmark::kMicrosecond);

// Ten lookouts' sphere casts (0.5 m, 30 m ahead) across the same sort of
// scene while one mover goes round: each cast first brings the world in
// line with the scene, which is all but unchanged since the one before.
void BM_PhysicsQuery_SphereCastsInAStillScene(benchmark::State& state)
{
    Engine engine;
    GameObject::Create("Ground")->AddComponent<GroundPlane>();
    Buildings();
    const std::vector<Transform*> movers = Movers(30);
    for (std::size_t i = 0; i < movers.size(); ++i) {
        const float angle = static_cast<float>(i) * 0.2094f;
        movers[i]->SetPosition({60 * std::cos(angle), 0.75f, 60 * std::sin(angle)});
    }
    PhysicsWorld::Of(engine).FixedStep(kStep);
    float t = 0;
    int hits = 0;
    for (auto _ : state) {
        t += kStep;
        movers.front()->SetPosition({60 * std::cos(t * 0.2f), 0.75f, 60 * std::sin(t * 0.2f)});
        for (int i = 0; i < 10; ++i) {
            const float angle = static_cast<float>(i) * 0.6283f + t;
            RaycastHit hit;
            hits += Physics::SphereCast({0, 1, 0}, 0.5f, {std::cos(angle), 0, std::sin(angle)}, hit, 30);
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_PhysicsQuery_SphereCastsInAStillScene)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace patrol
