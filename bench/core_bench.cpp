// Costs of the frame loop itself: per-behaviour overhead, pending work that
// is not due, steady-state allocations and the size of an empty object; and
// reading a world position deep in a hierarchy.
#include "alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "register_game.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

namespace patrol {
namespace {

class EmptyUpdate : public Behaviour {
public:
    void Update() override { benchmark::ClobberMemory(); }
};

class Sleeper : public Behaviour {
public:
    void nap() {}
    Routine Wait() { co_await WaitSeconds(1e6f); }
};

// Re-arms a delayed call and loops a routine, as gameplay code does.
class SteadyWork : public Behaviour {
public:
    void Update() override { ++frames; }
    void tick() { Invoke(&SteadyWork::tick, 0.1f); }
    Routine Loop()
    {
        for (;;) co_await WaitSeconds(0.05f);
    }
    int frames = 0;
};

std::vector<Behaviour*> MakeUpdaters(int n)
{
    std::vector<Behaviour*> out;
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) out.push_back(GameObject::Create("B")->AddComponent<EmptyUpdate>());
    return out;
}

template <class F> double SecondsPer(int reps, F&& f)
{
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i) f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / reps;
}

// Frame cost against a raw virtual-call loop over the same behaviours.
void BM_FrameEmptyUpdates(benchmark::State& state)
{
    RegisterGameTypes();
    Engine engine;
    const int n = static_cast<int>(state.range(0));
    std::vector<Behaviour*> behaviours = MakeUpdaters(n);
    engine.RunFrames(2);
    double frame = 0, raw = 0;
    for (auto _ : state) {
        frame += SecondsPer(5, [&] { engine.Frame(); });
        raw += SecondsPer(5, [&] {
            for (Behaviour* b : behaviours) b->Update();
        });
    }
    state.counters["frame_us"] = frame / static_cast<double>(state.iterations()) * 1e6;
    state.counters["raw_loop_us"] = raw / static_cast<double>(state.iterations()) * 1e6;
    state.counters["ratio"] = frame / raw;
}
BENCHMARK(BM_FrameEmptyUpdates)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Frame cost with 100,000 pending delayed calls and 100,000 suspended
// routines that are not due, against the same scene with none pending.
void BM_FramePendingNotDue(benchmark::State& state)
{
    RegisterGameTypes();
    Engine engine;
    MakeUpdaters(10000);
    engine.RunFrames(2);
    double idle = 0;
    for (int i = 0; i < 20; ++i) idle += SecondsPer(20, [&] { engine.Frame(); });
    auto* holder = GameObject::Create("Holder");
    for (int i = 0; i < 100000; ++i) {
        auto* s = holder->AddComponent<Sleeper>();
        s->Invoke(&Sleeper::nap, 1e6f);
        s->StartCoroutine(s->Wait());
    }
    engine.RunFrames(2);
    double pending = 0;
    for (auto _ : state) pending += SecondsPer(20, [&] { engine.Frame(); });
    double pendingMean = pending / static_cast<double>(state.iterations());
    state.counters["idle_us"] = idle / 20 * 1e6;
    state.counters["pending_us"] = pendingMean * 1e6;
    state.counters["ratio"] = pendingMean / (idle / 20);
}
BENCHMARK(BM_FramePendingNotDue)->Iterations(20)->Unit(benchmark::kMicrosecond);

// Heap allocations per frame once the scene has settled.
void BM_SteadyStateAllocations(benchmark::State& state)
{
    RegisterGameTypes();
    Engine engine;
    MakeUpdaters(1000);
    for (int i = 0; i < 100; ++i) {
        auto* w = GameObject::Create("W")->AddComponent<SteadyWork>();
        w->tick();
        w->StartCoroutine(w->Loop());
    }
    engine.RunFrames(120);
    std::size_t before = bench::CurrentAllocs().count;
    std::size_t frames = 0;
    for (auto _ : state) {
        engine.Frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::CurrentAllocs().count - before) / static_cast<double>(frames);
}
BENCHMARK(BM_SteadyStateAllocations)->Iterations(600);

// Heap bytes of one empty object with its transform (names fit the small
// string buffer; the handle table grows in amortised steps).
void BM_EmptyObjectMemory(benchmark::State& state)
{
    RegisterGameTypes();
    for (auto _ : state) {
        Engine engine;
        const int n = 10000;
        std::size_t before = bench::CurrentAllocs().bytes;
        for (int i = 0; i < n; ++i) GameObject::Create("Empty");
        state.counters["bytes_per_object"] = static_cast<double>(bench::CurrentAllocs().bytes - before) / n;
    }
}
BENCHMARK(BM_EmptyObjectMemory)->Iterations(1);

// World position of the end of a chain six deep: cached while nothing moved,
// worked out again after each move of the root.
void BM_TransformDeepPosition(benchmark::State& state)
{
    RegisterGameTypes();
    Engine engine;
    const bool moveRoot = state.range(0) != 0;
    Transform* root = GameObject::Create("Root")->transform();
    Transform* end = root;
    for (int i = 1; i < 6; ++i) {
        end = GameObject::Create("Link", end)->transform();
        end->SetLocalPosition({0.5f, 1, -0.25f});
        end->SetLocalEulerAngles({5, 30, 0});
        end->SetLocalScale({1, 1.5f, 1});
    }
    float x = 0;
    for (auto _ : state) {
        if (moveRoot) root->SetLocalPosition({x += 0.001f, 0, 0});
        benchmark::DoNotOptimize(end->position());
    }
}
BENCHMARK(BM_TransformDeepPosition)->ArgName("moveRoot")->Arg(0)->Arg(1);

} // namespace
} // namespace patrol
