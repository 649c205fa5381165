// Streets full of traffic: 200 cars of the level prefab on ten loops, with
// their trigger volumes, wheels and lights, and a rider and a horse standing
// in two lanes so that queues form behind them while the frames are timed.
#include "alloc_counter.h"
#include "bench_game.h"
#include "platform/anim/material_library.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/content.h"
#include "platform/scene/prefab.h"
#include "platform/scene/scene_manager.h"
#include "platform/spline/spline_mover.h"
#include "platform/spline/waypoint_path.h"
#include "register_game.h"
#include "world/traffic.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace patrol {
namespace {

constexpr int kLoops = 10;
constexpr int kCarsPerLoop = 20;
constexpr float kLength = 400; // m of each loop's lanes

// The points of a narrow loop (up one lane, back down the next) starting
// `offset` metres along it.
std::vector<Vec3> LoopFrom(float x, float offset)
{
    const std::vector<Vec3> corners{{x, 0, 0}, {x, 0, kLength}, {x + 3, 0, kLength}, {x + 3, 0, 0}};
    const float total = 2 * kLength + 6;
    float d = offset;
    for (int i = 0; i < 4; ++i) {
        const Vec3 a = corners[i], b = corners[(i + 1) % 4];
        const float l = Vec3::Distance(a, b);
        if (d < l) {
            std::vector<Vec3> pts{a + (b - a) * (d / l)};
            for (int k = 1; k <= 4; ++k) pts.push_back(corners[(i + k) % 4]);
            if (d == 0) pts.pop_back();
            return pts;
        }
        d -= l;
    }
    (void)total;
    return corners;
}

GameObject* Blocker(const char* tag, Vec3 at)
{
    GameObject* g = GameObject::Create(tag);
    g->tag = tag;
    g->transform()->SetPosition(at);
    auto* box = g->AddComponent<BoxCollider>();
    box->center = {0, 0.9f, 0};
    box->size = {0.8f, 1.8f, 0.8f};
    return g;
}

void BM_TrafficFrame(benchmark::State& state)
{
    RegisterGameTypes();
    Content::SetRoot(PATROL_SOURCE_DIR "/content");
    // The cars' paint, as the game has it: without the library every lamp
    // that blinks on looks its material up as a missing one.
    MaterialLibrary::Get().Load(Content::MaterialsPath());
    auto engine = std::make_unique<Engine>();
    SceneManager::Install(*engine);
    int cars = 0;
    for (int loop = 0; loop < kLoops; ++loop) {
        const float x = loop * 12.0f;
        for (int k = 0; k < kCarsPerLoop; ++k) {
            const std::vector<Vec3> pts = LoopFrom(x, k * (2 * kLength + 6) / kCarsPerLoop);
            auto* path = GameObject::Create("Loop")->AddComponent<WaypointPath>();
            path->points = pts;
            path->curved = false;
            GameObject* car =
                Instantiate(Prefab{k == 0 ? "PoliceCar" : "TrafficCar"}, pts[0], Quaternion::identity());
            car->GetComponent<SplineMover>()->pathContainer = path;
            ++cars;
        }
    }
    Blocker("Player", {0, 0, 200});
    Blocker("Horse", {5 * 12.0f, 0, 120});
    engine->RunFrames(30);

    const std::size_t allocsBefore = bench::CurrentAllocs().count;
    MeasureFrames(state, *engine);
    // Heap allocations a frame makes, the frame timer's own few included.
    state.counters["allocs_per_frame"] = static_cast<double>(bench::CurrentAllocs().count - allocsBefore) /
                                         static_cast<double>(state.iterations());
    state.counters["cars"] = cars;
    int stopped = 0;
    for (GameObject* g : GameObject::FindGameObjectsWithTag("traffic"))
        if (g->GetComponent<Traffic>()->isStopped) ++stopped;
    state.counters["stopped"] = stopped;
    engine.reset();
    Log::Clear();
}
BENCHMARK(BM_TrafficFrame)->UseManualTime()->Iterations(1200)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace patrol
