// The window's cost of one frame of level 1's chase at 1280 × 720 under
// Mesa's software renderer: the world and the canvases only (the game's own
// frame is measured by the gameplay benchmarks). Also with 1,000 extra boxes
// in front of the camera, which instancing should keep near the first.
// Runs under the offscreen video driver unless SDL_VIDEODRIVER says otherwise.
#include "bench_game.h"
#include "platform/anim/mesh_renderer.h"
#include "platform/app/screen.h"
#include "platform/core/game_object.h"
#include "platform/desktop/canvas_painter.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/desktop/window.h"
#include "platform/render/camera.h"
#include "platform/scene/object_path.h"
#include "platform/ui/button.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <epoxy/gl.h>
#include <imgui.h>
#include <memory>

namespace patrol {
namespace {

struct RenderedLevel {
    BenchGame game;
    Window window;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<CanvasPainter> canvas;
    std::string error;

    bool Open()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Screen::SetResolution(1280, 720, false);
        if (!window.Open("render benchmark", error)) return false;
        scene = std::make_unique<SceneRenderer>();
        if (!scene->Init(error)) return false;
        canvas = std::make_unique<CanvasPainter>();
        game.LoadLevel(1);
        if (GameObject* close = FindByPath("Menus/ObjectiveDialog/CloseButton"))
            if (auto* b = close->GetComponent<Button>()) b->Click();
        game.engine->RunFrames(60);
        return true;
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
        game.engine->Frame();
    }

    void Measure(benchmark::State& state)
    {
        FrameTimes times;
        for (auto _ : state) {
            times.Time(state, [&] {
                scene->Render(window.width(), window.height());
                window.BeginInterface();
                canvas->Paint(1280, 720);
                window.EndInterface();
                glFinish(); // the software renderer's work is part of the frame
            });
            window.Present();
        }
        times.Report(state);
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
