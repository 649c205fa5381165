// The GamePlay scene: its load, and the frame cost of each level's chase
// (briefing closed, vehicles driving off, the player idle at the start).
#include "bench_game.h"
#include "combat/enemy_ai.h"
#include "platform/character/health.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/scene/object_path.h"
#include "platform/ui/button.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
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

} // namespace
} // namespace patrol
