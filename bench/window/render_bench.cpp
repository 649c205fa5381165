// The window's cost of one frame of level 1's chase at 1280 × 720 under
// Mesa's software renderer: the world and the canvases only (the game's own
// frame is measured by the gameplay benchmarks), with the draw calls and
// triangles a frame sends, which bound a phone's GPU whatever the machine.
// Also with 1,000 extra boxes in view, which instancing should keep near
// the first, and the two timed in turn for their ratio; and the frame with
// and without the sun's shadows in turn, for the shadows' share.
// And level 8's frame with its whole cast in view at once, the gangs let
// out of their vehicles: the most the game ever shows.
// Runs under the offscreen video driver unless SDL_VIDEODRIVER says otherwise.
#include "bench_game.h"
#include "combat/enemy_ai.h"
#include "platform/anim/mesh_renderer.h"
#include "platform/app/input_system.h"
#include "platform/app/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/lifetime.h"
#include "platform/desktop/canvas_painter.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/desktop/window.h"
#include "platform/model/model_instance.h"
#include "platform/physics/ground_plane.h"
#include "platform/render/camera.h"
#include "platform/scene/object_path.h"
#include "platform/scene/prefab.h"
#include "platform/ui/button.h"
#include "world/traffic.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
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

    bool Open(int level = 1)
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Screen::SetResolution(1280, 720, false);
        if (!window.Open("render benchmark", error)) return false;
        scene = std::make_unique<SceneRenderer>();
        if (!scene->Init(error)) return false;
        canvas = std::make_unique<CanvasPainter>();
        game.LoadLevel(level);
        if (GameObject* close = FindByPath("Menus/ObjectiveDialog/CloseButton"))
            if (auto* b = close->GetComponent<Button>()) b->Click();
        game.engine->RunFrames(60);
        return true;
    }
    // A wall of boxes 30 m ahead of the drawing camera, standing on the
    // ground and every one on the screen (they are kept as the children of
    // one object, so that they can be switched off together).
    bool AddBoxes(int count)
    {
        const Camera* camera = Camera::Drawing();
        const Transform* eye = camera->gameObject()->transform();
        float groundY = 0;
        for (GroundPlane* ground : FindObjectsOfType<GroundPlane>())
            groundY = ground->transform()->position().y + ground->center.y;
        Vec3 ahead = eye->forward();
        ahead.y = 0;
        ahead = ahead.normalized();
        const Vec3 across = Vec3::Cross(Vec3::up(), ahead);
        Vec3 foot = eye->position() + ahead * 30;
        foot.y = groundY;
        boxes = GameObject::Create("ExtraBoxes");
        for (int i = 0; i < count; ++i) {
            GameObject* g = GameObject::Create("ExtraBox", boxes->transform());
            const float column = static_cast<float>(i % 50) - 24.5f, row = static_cast<float>(i / 50);
            const Vec3 at = foot + across * (column * 0.7f) + Vec3::up() * (0.5f + row * 0.5f);
            const Vec3 onScreen = camera->WorldToScreenPoint(at);
            if (onScreen.z <= 0 || onScreen.x < 0 || onScreen.x > 1280 || onScreen.y < 0 ||
                onScreen.y > 720) {
                error = "box " + std::to_string(i) + " is off the screen";
                return false;
            }
            g->transform()->SetPosition(at);
            auto* r = g->AddComponent<MeshRenderer>();
            r->size = {0.4f, 0.4f, 0.4f};
            r->SetMaterial(i % 2 == 0 ? "VehicleRed" : "Wall");
        }
        game.engine->Frame();
        return true;
    }

    // Lets every enemy group out of its vehicle and puts the drawing
    // camera where a player would stand to watch the whole level: behind
    // its actors (models, soldiers, traffic) along the street they spread
    // over, a little above, backed off until every one of them is on the
    // screen. The camera is held there (what moves it is switched off) and
    // the level runs two frames, so each vehicle shows the look (near or
    // far) of its distance from it.
    bool ViewWholeCast()
    {
        for (const char* group :
             {"Levels/Level8/EnemyCar1/Enemies1", "Levels/Level8/EnemyCar1/EnemyCar2/Enemies2",
              "Levels/Level8/EnemyCar1/EnemyCar2/EnemyCar3/Enemies3"})
            if (GameObject* g = FindByPath(group)) g->SetActive(true);
        game.engine->Frame();
        std::vector<Vec3> cast;
        const auto note = [&cast](const auto& found) {
            for (const auto* c : found)
                if (c->gameObject()->activeInHierarchy()) cast.push_back(c->transform()->position());
        };
        note(FindObjectsOfType<ModelInstance>());
        note(FindObjectsOfType<EnemyAI>());
        note(FindObjectsOfType<Traffic>());
        if (cast.empty()) {
            error = "nobody in the level";
            return false;
        }
        Vec3 lo = cast.front(), hi = cast.front();
        for (Vec3 p : cast) {
            lo = Vec3(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
            hi = Vec3(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
        }
        const Vec3 middle = (lo + hi) * 0.5f;
        const Vec3 along = hi.z - lo.z >= hi.x - lo.x ? Vec3(0, 0, 1) : Vec3(1, 0, 0);
        const float half = Vec3::Dot(hi - lo, along) * 0.5f;
        Camera* camera = Camera::Drawing();
        Transform* eye = camera->gameObject()->transform();
        for (Behaviour* b : camera->gameObject()->GetComponents<Behaviour>())
            if (b != camera) b->enabled = false;
        for (float back = 8; back < 2000; back *= 1.15f) {
            eye->SetPosition(middle - along * (half + back) + Vec3(0, 6 + back * 0.2f, 0));
            eye->SetRotation(Quaternion::LookRotation(middle - eye->position()));
            const bool allSeen = std::all_of(cast.begin(), cast.end(), [camera](Vec3 p) {
                const Vec3 s = camera->WorldToScreenPoint(p + Vec3(0, 1, 0));
                return s.z > 0 && s.x > 20 && s.x < 1260 && s.y > 20 && s.y < 700;
            });
            if (allSeen) {
                game.engine->RunFrames(2);
                return true;
            }
        }
        error = "the cast does not fit on the screen";
        return false;
    }

    void Frame()
    {
        scene->Render(window.width(), window.height());
        window.BeginInterface();
        canvas->Paint(1280, 720);
        window.EndInterface();
        glFinish(); // the software renderer's work is part of the frame
    }
    // The software renderer compiles its shader variants on the first
    // frames that use them: a hitch once at the start, not a frame's cost.
    void WarmUp()
    {
        for (int i = 0; i < 10; ++i) {
            Frame();
            window.Present();
        }
    }
    void Measure(benchmark::State& state)
    {
        WarmUp();
        FrameTimes times;
        for (auto _ : state) {
            times.Time(state, [&] { Frame(); });
            window.Present();
        }
        times.Report(state);
        state.counters["draw_calls"] = scene->stats().drawCalls;
        state.counters["instances"] = scene->stats().instances;
        state.counters["triangles"] = scene->stats().triangles;
    }

    GameObject* boxes = nullptr;
};

void BM_WindowChaseFrame(benchmark::State& state)
{
    RenderedLevel level;
    if (!level.Open()) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    if (state.range(0) > 0 && !level.AddBoxes(static_cast<int>(state.range(0)))) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    level.Measure(state);
}
BENCHMARK(BM_WindowChaseFrame)
    ->Arg(0)
    ->Arg(1000)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

// Level 8 with all its actors in view: both gangs' vehicles, their soldiers,
// the traffic, the tram, the rider and the horse.
void BM_WindowLevel8WholeCast(benchmark::State& state)
{
    RenderedLevel level;
    if (!level.Open(8) || !level.ViewWholeCast()) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    level.Measure(state);
}
BENCHMARK(BM_WindowLevel8WholeCast)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

// Each level's street seen from its start, as the chase begins: the city's
// blocks down both sides, its furniture and its skyline in the haze.
void BM_WindowLevelStreetFrame(benchmark::State& state)
{
    RenderedLevel level;
    if (!level.Open(static_cast<int>(state.range(0)))) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    level.Measure(state);
}
BENCHMARK(BM_WindowLevelStreetFrame)
    ->DenseRange(1, 8)
    ->UseManualTime()
    ->Iterations(150)
    ->Unit(benchmark::kMillisecond);

// The same two frames timed in turn, the boxes switched on for every
// second one: both see the same machine from moment to moment, so their
// ratio holds steady where two separate runs' means drift apart.
void BM_WindowChaseFrameBoxRatio(benchmark::State& state)
{
    RenderedLevel level;
    if (!level.Open() || !level.AddBoxes(1000)) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    level.WarmUp();
    FrameTimes plain, boxed;
    for (auto _ : state) {
        level.boxes->SetActive(false);
        const auto t0 = std::chrono::steady_clock::now();
        level.Frame();
        const auto t1 = std::chrono::steady_clock::now();
        level.window.Present();
        level.boxes->SetActive(true);
        boxed.Time(state, [&] { level.Frame(); });
        level.window.Present();
        plain.Add(std::chrono::duration<double>(t1 - t0).count());
    }
    plain.Report(state, "plain_");
    boxed.Report(state, "boxes_");
    state.counters["ratio"] = state.counters["boxes_mean_ms"] / state.counters["plain_mean_ms"];
}
BENCHMARK(BM_WindowChaseFrameBoxRatio)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

// The first explosion and a held Attack in front of the camera, timed
// frame by frame (the game's frame included): the worst of the frames
// where they first show, against the mean of the frames before them. A
// shader compiled on first use shows up as a worst frame several times
// the mean.
void BM_WindowFirstEffects(benchmark::State& state)
{
    for (auto _ : state) {
        RenderedLevel level;
        if (!level.Open()) {
            state.SkipWithError(level.error.c_str());
            return;
        }
        level.WarmUp();
        const auto timed = [&level] {
            const auto t0 = std::chrono::steady_clock::now();
            level.game.engine->Frame();
            level.Frame();
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            level.window.Present();
            return s;
        };
        double before = 0;
        for (int i = 0; i < 30; ++i) before += timed();
        before /= 30;
        const Transform* eye = Camera::Drawing()->gameObject()->transform();
        const Vec3 ahead = eye->position() + eye->forward() * 12;
        std::string error;
        InstantiatePrefab("Blast", &ahead, nullptr, nullptr, error);
        InstantiatePrefab("Fire", &ahead, nullptr, nullptr, error);
        InputSystem::Of(*level.game.engine).SetButton("Attack", true);
        double worst = 0;
        for (int i = 0; i < 30; ++i) worst = std::max(worst, timed());
        state.SetIterationTime(worst);
        state.counters["mean_before_ms"] = before * 1e3;
        state.counters["worst_after_ms"] = worst * 1e3;
        state.counters["worst_over_mean"] = worst / before;
    }
}
BENCHMARK(BM_WindowFirstEffects)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The chase frame with the sun's shadows (the pass from the sun and the
// lookups of every pixel) and without, in turn: the share is what the
// shadows add, as a part of the whole frame with them.
void BM_WindowChaseFrameShadowShare(benchmark::State& state)
{
    RenderedLevel level;
    if (!level.Open()) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    level.WarmUp();
    FrameTimes with, without;
    for (auto _ : state) {
        level.scene->shadows = false;
        const auto t0 = std::chrono::steady_clock::now();
        level.Frame();
        const auto t1 = std::chrono::steady_clock::now();
        level.window.Present();
        level.scene->shadows = true;
        with.Time(state, [&] { level.Frame(); });
        level.window.Present();
        without.Add(std::chrono::duration<double>(t1 - t0).count());
    }
    with.Report(state, "shadows_");
    without.Report(state, "plain_");
    state.counters["shadow_share"] = 1 - state.counters["plain_mean_ms"] / state.counters["shadows_mean_ms"];
}
BENCHMARK(BM_WindowChaseFrameShadowShare)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace patrol

BENCHMARK_MAIN();
