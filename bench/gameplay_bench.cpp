// The GamePlay scene: its load, and the frame cost of each level's chase
// (briefing closed, vehicles driving off, the player idle at the start).
#include "combat/enemy_ai.h"
#include "platform/ads/ad_network_simulator.h"
#include "platform/analytics/analytics_sink.h"
#include "platform/anim/material_library.h"
#include "platform/core/log.h"
#include "platform/character/health.h"
#include "platform/core/engine.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/prefs/memory_prefs_backend.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/content.h"
#include "platform/scene/object_path.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/settings.h"
#include "platform/ui/button.h"
#include "register_game.h"
#include "state/game_constants.h"
#include "state/run_start.h"
#include "state/store_settings.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

namespace patrol {
namespace {

// A game engine as `patrol run` sets one up, with prefs in memory.
struct Game {
    PrefsStore prefs{std::make_unique<MemoryPrefsBackend>()};
    std::unique_ptr<Engine> engine;

    Game()
    {
        RegisterGameTypes();
        Content::SetRoot(PATROL_SOURCE_DIR "/content");
        Settings::Get().Load(Content::SettingsPath());
        MaterialLibrary::Get().Load(Content::MaterialsPath());
        Prefs::Install(&prefs);
        engine = std::make_unique<Engine>();
        SceneManager::Install(*engine);
        AdNetworkSimulator::Install(*engine);
        AnalyticsSink::Install(*engine);
        RunStart::Reset();
        StoreSettings::Apply();
    }
    ~Game()
    {
        engine.reset();
        Prefs::Install(nullptr);
        Log::Clear();
    }
    void LoadLevel(int level)
    {
        GameConstants::activeLevel = level;
        GameConstants::ActiveCar1 = true;
        SceneManager::LoadScene("GamePlay");
        engine->Frame();
    }
};

// Times the benchmark's frames one by one; reports their mean and 99th percentile.
void MeasureFrames(benchmark::State& state, Engine& engine)
{
    std::vector<double> frames;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        engine.Frame();
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        frames.push_back(s);
        state.SetIterationTime(s);
        if (frames.size() % 600 == 0) Log::Clear();
    }
    std::sort(frames.begin(), frames.end());
    double mean = 0;
    for (double f : frames) mean += f;
    state.counters["mean_ms"] = mean / static_cast<double>(frames.size()) * 1e3;
    state.counters["p99_ms"] = frames[frames.size() * 99 / 100] * 1e3;
}

void BM_GamePlaySceneLoad(benchmark::State& state)
{
    Game game;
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
    Game game;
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
    Game game;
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
