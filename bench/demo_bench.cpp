// The whole game played by the autopilot, headless, as `patrol demo` plays
// it: how many times faster than real time it runs on one thread of play,
// start-up and every scene load included, and the most memory the process
// held. Run it alone (the peak is the process's) and on one core:
//   taskset -c 0 build/release/bench/bench --benchmark_filter=BM_DemoRun
#include "autopilot/demo.h"
#include "game_setup.h"
#include "register_game.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <sys/resource.h>

namespace patrol {
namespace {

void BM_DemoRun(benchmark::State& state)
{
    RegisterGameTypes();
    double gameSeconds = 0;
    double wallSeconds = 0;
    for (auto _ : state) {
        DriverOptions driver;
        driver.dataDir = FreshDataFolder();
        driver.contentDir = std::string(PATROL_SOURCE_DIR) + "/content";
        driver.setUp = SetUpGame;
        DemoOptions options;
        options.autopilot.seed = 1;
        std::ostringstream out;
        Story story(out, false);
        const auto start = std::chrono::steady_clock::now();
        const int status = RunDemo(driver, options, story);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (status != 0) state.SkipWithError("the autopilot did not win every level");
        gameSeconds += story.lastTime();
        std::filesystem::remove_all(driver.dataDir);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["x_real_time"] = gameSeconds / wallSeconds;
    state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_DemoRun)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
} // namespace patrol
