#pragma once
// What the game benchmarks share: an engine set up as `patrol run` sets one
// up, and frame timings reported as a mean and a 99th percentile.
#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace patrol {

// The game's engine with the real content and settings, prefs in memory.
struct BenchGame {
    PrefsStore prefs;
    std::unique_ptr<Engine> engine;

    BenchGame();
    ~BenchGame();
    // Loads GamePlay at `level` with the first rider and runs its first frame.
    void LoadLevel(int level);
};

// Collects the time of each benchmark iteration, as manual time.
class FrameTimes {
public:
    // Times `frame()` as this iteration's duration.
    template <class F> void Time(benchmark::State& state, F&& frame)
    {
        const auto t0 = std::chrono::steady_clock::now();
        frame();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        seconds.push_back(s);
        state.SetIterationTime(s);
    }
    // A duration timed by the caller, not the iteration's.
    void Add(double s) { seconds.push_back(s); }
    std::size_t count() const { return seconds.size(); }
    // Sets the counters "mean_ms" and "p99_ms", their names after `prefix`.
    void Report(benchmark::State& state, const std::string& prefix = "");

private:
    std::vector<double> seconds;
};

// Times the engine's frames one by one (the log cleared as it goes, so it
// never fills) and reports their mean and 99th percentile.
void MeasureFrames(benchmark::State& state, Engine& engine);

} // namespace patrol
