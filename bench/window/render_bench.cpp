// The window's cost of one frame of level 1's chase at 1280 × 720 under
// Mesa's software renderer: the world and the canvases only (the game's own
// frame is measured by the gameplay benchmarks). Also with 1,000 extra boxes
// in front of the camera, which instancing should keep near the first.
// Runs under the offscreen video driver unless SDL_VIDEODRIVER says otherwise.
#include "platform/ads/ad_network_simulator.h"
#include "platform/analytics/analytics_sink.h"
#include "platform/anim/material_library.h"
#include "platform/anim/mesh_renderer.h"
#include "platform/app/screen.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/desktop/canvas_painter.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/desktop/window.h"
#include "platform/prefs/memory_prefs_backend.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/camera.h"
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
#include <cstdlib>
#include <epoxy/gl.h>
#include <imgui.h>
#include <memory>
#include <vector>

namespace patrol {
namespace {

struct RenderedLevel {
    PrefsStore prefs{std::make_unique<MemoryPrefsBackend>()};
    std::unique_ptr<Engine> engine;
    Window window;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<CanvasPainter> canvas;
    std::string error;

    bool Open()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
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
        Screen::SetResolution(1280, 720, false);
        if (!window.Open("render benchmark", error)) return false;
        scene = std::make_unique<SceneRenderer>();
        if (!scene->Init(error)) return false;
        canvas = std::make_unique<CanvasPainter>();
        GameConstants::activeLevel = 1;
        GameConstants::ActiveCar1 = true;
        SceneManager::LoadScene("GamePlay");
        engine->Frame();
        if (GameObject* close = FindByPath("Menus/ObjectiveDialog/CloseButton"))
            if (auto* b = close->GetComponent<Button>()) b->Click();
        engine->RunFrames(60);
        return true;
    }
    ~RenderedLevel()
    {
        canvas.reset();
        scene.reset();
        engine.reset();
        Prefs::Install(nullptr);
        Log::Clear();
    }

    // Boxes in a grid ahead of the drawing camera, all in view.
    void AddBoxes(int count)
    {
        const Camera* camera = Camera::Drawing();
        const Transform* t = camera->gameObject()->transform();
        for (int i = 0; i < count; ++i) {
            GameObject* g = GameObject::Create("ExtraBox");
            const float across = static_cast<float>(i % 40) - 19.5f, up = static_cast<float>(i / 40);
            g->transform()->SetPosition(t->position() + t->forward() * 30 + t->right() * across * 0.8f +
                                        t->up() * (up * 0.8f - 10));
            auto* r = g->AddComponent<MeshRenderer>();
            r->size = {0.5f, 0.5f, 0.5f};
            r->SetMaterial(i % 2 == 0 ? "VehicleRed" : "Wall");
        }
        engine->Frame();
    }

    void Measure(benchmark::State& state)
    {
        std::vector<double> frames;
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            scene->Render(window.width(), window.height());
            window.BeginInterface();
            canvas->Paint(1280, 720);
            window.EndInterface();
            glFinish(); // the software renderer's work is part of the frame
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            frames.push_back(s);
            state.SetIterationTime(s);
            window.Present();
        }
        std::sort(frames.begin(), frames.end());
        double mean = 0;
        for (double f : frames) mean += f;
        state.counters["mean_ms"] = mean / static_cast<double>(frames.size()) * 1e3;
        state.counters["p99_ms"] = frames[frames.size() * 99 / 100] * 1e3;
        state.counters["draw_calls"] = scene->stats().drawCalls;
        state.counters["instances"] = scene->stats().instances;
    }
};

void BM_WindowChaseFrame(benchmark::State& state)
{
    RenderedLevel level;
    if (!level.Open()) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    if (state.range(0) > 0) level.AddBoxes(static_cast<int>(state.range(0)));
    level.Measure(state);
}
BENCHMARK(BM_WindowChaseFrame)
    ->Arg(0)
    ->Arg(1000)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace patrol

BENCHMARK_MAIN();
