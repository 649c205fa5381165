// The GamePlay scene: its load, the memory that many paused loads keep, and the frame cost of each level's
// chase (briefing closed, vehicles driving off, the player idle at the start).
#include "bench_game.h"
#include "combat/enemy_ai.h"
#include "platform/character/health.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/scene/object_path.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace patrol {
namespace {

void BM_GamePlaySceneLoad(benchmark::State& state)
{
    BenchGame game;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        game.LoadLevel(1);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        Log::Clear();
    }
}
BENCHMARK(BM_GamePlaySceneLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// A level made ready to play: the scene's load with the level's city, then
// its navigation mesh, which the first soldier to move would otherwise build.
void BM_GamePlayLevelLoadWithNavMesh(benchmark::State& state)
{
    BenchGame game;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        game.LoadLevel(static_cast<int>(state.range(0)));
        NavMesh::Invalidate();
        NavMesh::Build(SceneManager::GetActiveScene());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        Log::Clear();
    }
}
BENCHMARK(BM_GamePlayLevelLoadWithNavMesh)
    ->DenseRange(1, 8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// Mean and 99th percentile of a level's frames once the briefing is closed.
void BM_GamePlayChaseFrame(benchmark::State& state)
{
    BenchGame game;
    game.LoadLevel(static_cast<int>(state.range(0)));
    if (GameObject* close = FindByPath("Menus/ObjectiveDialog/CloseButton"))
        if (auto* b = close->GetComponent<Button>()) b->Click();
    game.engine->RunFrames(30);
    MeasureFrames(state, *game.engine);
}
BENCHMARK(BM_GamePlayChaseFrame)
    ->DenseRange(1, 8)
    ->UseManualTime()
    ->Iterations(1200)
    ->Unit(benchmark::kMillisecond);

// The fight phase of the heaviest level: every soldier of level 8 out at
// once, with the policeman on foot among them; those beyond their
// engagement distance walk up to him, the rest stand and shoot.
void BM_GamePlayFightFrame(benchmark::State& state)
{
    BenchGame game;
    game.LoadLevel(8);
    if (GameObject* close = FindByPath("Menus/ObjectiveDialog/CloseButton"))
        if (auto* b = close->GetComponent<Button>()) b->Click();
    GameObject* level = FindByPath("Levels/Level8");
    std::vector<GameObject*> soldiers;
    level->ForEachInSubtree(true, [&](GameObject& g) {
        if (g.GetComponent<EnemyAI>() != nullptr) soldiers.push_back(&g);
        return true;
    });
    for (GameObject* s : soldiers)
        for (Transform* t = s->transform(); t != level->transform(); t = t->parent())
            t->gameObject()->SetActive(true);
    if (GameObject* player = FindByPath("USPoliceMan"); player && !soldiers.empty()) {
        player->transform()->SetPosition(soldiers.front()->transform()->position() + Vec3{0, 0, 8});
        // He outlives the measurement, so that every frame is one of the fight.
        auto* health = player->GetComponent<Health>();
        health->maxHealth = health->currentHealth = 1e9f;
    }
    game.engine->RunFrames(30);
    MeasureFrames(state, *game.engine);
    state.counters["soldiers"] = static_cast<double>(soldiers.size());
    // Those standing on the navigation mesh, free to walk after him.
    state.counters["onMesh"] =
        static_cast<double>(std::count_if(soldiers.begin(), soldiers.end(), [](GameObject* s) {
            return s->GetComponent<NavMeshAgent>()->isOnNavMesh();
        }));
}
BENCHMARK(BM_GamePlayFightFrame)->UseManualTime()->Iterations(1200)->Unit(benchmark::kMillisecond);

// Resident memory in KB, after the allocator has handed back what it can.
long ResidentKb()
{
    ::malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// A player who keeps restarting a level without ever closing its briefing:
// the level starts paused, so nothing that its objects queued on the game
// clock comes due. Resident memory over 5,000 such loads, after a warm-up,
// must grow by less than 256 KB ("growth_kb"); "queued" counts the entries
// the scheduler holds at the end. The warm-up is long enough for the
// records nobody reads back here (analytics, ads) to reach their bounds.
void BM_PausedLevelLoadsMemory(benchmark::State& state)
{
    BenchGame game;
    for (int i = 0; i < 1000; ++i) {
        game.LoadLevel(1);
        Log::Clear();
    }
    const long before = ResidentKb();
    for (auto _ : state) {
        game.LoadLevel(1);
        Log::Clear();
    }
    Log::Clear();
    state.counters["growth_kb"] = static_cast<double>(ResidentKb() - before);
    state.counters["queued"] = static_cast<double>(game.engine->scheduler().queuedCount());
}
BENCHMARK(BM_PausedLevelLoadsMemory)->Iterations(5000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace patrol
