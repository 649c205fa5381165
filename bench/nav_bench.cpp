// Navigation costs on a level-sized scene: a 200 × 200 m ground with 100
// crates and walls, built under an inactive level root as the game's levels
// are; and on the game's own layout, eight long levels side by side over one
// ground plane, each scoped by a surface. Building the mesh is what a level's
// load pays once; moving the agents is paid every frame.
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_build_settings.h"
#include "platform/nav/nav_mesh_data.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/nav/nav_mesh_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/ground_plane.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace patrol {
namespace {

constexpr float kHalfWidth = 100; // m

void BuildLevel(std::mt19937& rng)
{
    GameObject* level = GameObject::Create("Level");
    level->SetActive(false);
    GameObject* ground = GameObject::Create("Ground", level->transform());
    ground->transform()->SetLocalPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {2 * kHalfWidth, 1, 2 * kHalfWidth};
    std::uniform_real_distribution<float> place(-kHalfWidth + 5, kHalfWidth - 5);
    std::uniform_real_distribution<float> side(1, 8);
    std::uniform_real_distribution<float> turn(0, 90);
    for (int i = 0; i < 100; ++i) {
        GameObject* crate = GameObject::Create("Crate", level->transform());
        crate->transform()->SetLocalPosition({place(rng), 1, place(rng)});
        crate->transform()->SetEulerAngles({0, turn(rng), 0});
        crate->AddComponent<BoxCollider>()->size = {side(rng), 2, side(rng)};
    }
}

// Args: cell size in cm, build threads (0: all the machine has).
void BM_NavMeshBuildLevel(benchmark::State& state)
{
    Engine engine;
    std::mt19937 rng(7);
    BuildLevel(rng);
    NavMeshBuildSettings& settings = NavMesh::settings();
    settings.cellSize = static_cast<float>(state.range(0)) / 100;
    settings.buildThreads = static_cast<int>(state.range(1));
    for (auto _ : state)
        if (!NavMesh::Build(engine.activeScene())) state.SkipWithError("no mesh");
}
BENCHMARK(BM_NavMeshBuildLevel)
    ->ArgsProduct({{30, 40, 50}, {1, 2, 4, 0}})
    ->ArgNames({"cellCm", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Eight levels 600 m apart, each a 60 × 340 m surface (x -30..30, z -20..320
// of its root), over one ground plane; a parked van in levels 4 and 7. Only
// `chosen` (from 1) is active, as when a level has been picked.
void BuildLevelRow(int chosen)
{
    GameObject::Create("Ground")->AddComponent<GroundPlane>();
    GameObject* levels = GameObject::Create("Levels");
    for (int n = 1; n <= 8; ++n) {
        GameObject* level = GameObject::Create("Level" + std::to_string(n), levels->transform());
        level->transform()->SetLocalPosition({600.0f * static_cast<float>(n - 1), 0, 0});
        level->SetActive(n == chosen);
        auto* surface = level->AddComponent<NavMeshSurface>();
        surface->center = {0, 0, 150};
        surface->size = {60, 20, 340};
        if (n == 4 || n == 7) {
            GameObject* van = GameObject::Create("Detector", level->transform());
            van->transform()->SetLocalPosition({6, 0, 40});
            auto* hull = van->AddComponent<BoxCollider>();
            hull->center = {0, 0.8f, 0};
            hull->size = {2, 1.6f, 4.5f};
        }
    }
}

// Args: cell size in cm, build threads (0: all the machine has).
void BM_NavMeshBuildLevelSurface(benchmark::State& state)
{
    Engine engine;
    BuildLevelRow(4);
    NavMeshBuildSettings& settings = NavMesh::settings();
    settings.cellSize = static_cast<float>(state.range(0)) / 100;
    settings.buildThreads = static_cast<int>(state.range(1));
    for (auto _ : state)
        if (!NavMesh::Build(engine.activeScene())) state.SkipWithError("no mesh");
    if (const NavMeshData* mesh = NavMeshSystem::Of(engine).mesh())
        state.counters["tiles"] = static_cast<double>(mesh->tileCount());
}
BENCHMARK(BM_NavMeshBuildLevelSurface)
    ->ArgsProduct({{30, 40}, {1, 2, 0}})
    ->ArgNames({"cellCm", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Twenty agents crossing the level to random points, one animation step per
// iteration. Arg: 1 to chase targets that move every frame (a running
// player), so that every agent plans a fresh path every frame.
void BM_NavAgentsFrame(benchmark::State& state)
{
    Engine engine;
    std::mt19937 rng(11);
    BuildLevel(rng);
    engine.activeScene().roots()[0]->SetActive(true);
    std::uniform_real_distribution<float> place(-kHalfWidth + 2, kHalfWidth - 2);
    std::vector<NavMeshAgent*> agents;
    std::vector<Vec3> goals;
    for (int i = 0; i < 20; ++i) {
        GameObject* g = GameObject::Create("Agent");
        g->transform()->SetLocalPosition({place(rng), 0, place(rng)});
        agents.push_back(g->AddComponent<NavMeshAgent>());
        goals.push_back({place(rng), 0, place(rng)});
        agents.back()->SetDestination(goals.back());
    }
    const bool chase = state.range(0) != 0;
    NavMeshSystem& system = NavMeshSystem::Of(engine);
    engine.Frame(); // the clock now has a frame time for the step
    for (auto _ : state) {
        for (std::size_t i = 0; i < agents.size(); ++i) {
            NavMeshAgent* a = agents[i];
            if (a->remainingDistance() < 0.5f) goals[i] = {place(rng), 0, place(rng)};
            if (chase) goals[i].x += goals[i].x < 0 ? 0.05f : -0.05f;
            a->SetDestination(goals[i]);
        }
        system.Animate();
    }
}
BENCHMARK(BM_NavAgentsFrame)->Arg(0)->Arg(1)->ArgName("chase")->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace patrol
