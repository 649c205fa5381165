/*
 * Sets up and tears down the game around a benchmark and turns collected frame durations into
 * counters. Content, settings, materials and preferences are put in place before the engine is
 * created; the scene manager, ad simulator and analytics are then installed on it.
 */
#include "bench_game.h"

#include "platform/ads/ad_network_simulator.h"
#include "platform/analytics/analytics_sink.h"
#include "platform/anim/material_library.h"
#include "platform/core/log.h"
#include "platform/prefs/memory_prefs_backend.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/content.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/settings.h"
#include "register_game.h"
#include "state/game_constants.h"
#include "state/run_start.h"
#include "state/store_settings.h"

#include <algorithm>

namespace patrol {

BenchGame::BenchGame() : prefs(std::make_unique<MemoryPrefsBackend>())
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

BenchGame::~BenchGame()
{
    // Members are destroyed only after this body, so the explicit reset ends the engine while
    // prefs is still installed.
    engine.reset();
    Prefs::Install(nullptr);
    Log::Clear();
}

void BenchGame::LoadLevel(int level)
{
    GameConstants::activeLevel = level;
    GameConstants::ActiveCar1 = true;
    SceneManager::LoadScene("GamePlay");
    engine->Frame();
}

void FrameTimes::Report(benchmark::State& state, const std::string& prefix)
{
    std::sort(seconds.begin(), seconds.end());
    double sum = 0;
    for (double s : seconds) sum += s;
    state.counters[prefix + "mean_ms"] = sum / static_cast<double>(seconds.size()) * 1e3;
    // Integer division keeps the index inside a non-empty list: 1200 samples give index 1188, and
    // 10 give 9, the slowest.
    state.counters[prefix + "p99_ms"] = seconds[seconds.size() * 99 / 100] * 1e3;
}

void MeasureFrames(benchmark::State& state, Engine& engine)
{
    FrameTimes times;
    for (auto _ : state) {
        times.Time(state, [&] { engine.Frame(); });
        // Clearing happens outside the timed call, so its cost stays out of the samples.
        if (times.count() % 600 == 0) Log::Clear();
    }
    times.Report(state);
}

} // namespace patrol
