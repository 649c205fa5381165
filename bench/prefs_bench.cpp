// What one save of the game's preferences costs on a real file: the durable
// path (file and folder flushed) against the same writes without the flushes.
#include "platform/prefs/file_prefs_backend.h"
#include "platform/prefs/prefs_store.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

namespace patrol {
namespace {

// Times Save alone, on a store of 100 keys filled once before the loop. The process id in the
// folder's name keeps two runs at the same time out of each other's files.
void SaveHundredKeys(benchmark::State& state, FilePrefsBackend::Flush flush)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("patrol-prefs-bench-" + std::to_string(::getpid()));
    {
        // The store lives in its own block, so it and the backend handed to it are gone before the
        // folder is removed.
        PrefsStore store(std::make_unique<FilePrefsBackend>(folder, flush));
        for (int i = 0; i < 100; ++i) {
            const std::string n = std::to_string(i);
            // The remainder mixes the value types: 34 ints (0, 3, up to 99), 33 floats and 33
            // strings.
            switch (i % 3) {
            case 0:
                store.SetInt("level" + n, i);
                break;
            case 1:
                store.SetFloat("best" + n, 847.6f + static_cast<float>(i));
                break;
            default:
                store.SetString("name" + n, "Rider number " + n);
                break;
            }
        }
        for (auto _ : state) {
            if (!store.Save()) state.SkipWithError("save failed");
        }
    }
    std::error_code ignored;
    // With an error code passed in, a failed removal is ignored instead of throwing.
    std::filesystem::remove_all(folder, ignored);
}

void BM_PrefsSave100Keys_Flushed(benchmark::State& state)
{
    SaveHundredKeys(state, FilePrefsBackend::Flush::ToDisk);
}
BENCHMARK(BM_PrefsSave100Keys_Flushed)->Unit(benchmark::kMicrosecond);

void BM_PrefsSave100Keys_NoFlush(benchmark::State& state)
{
    SaveHundredKeys(state, FilePrefsBackend::Flush::Skip);
}
BENCHMARK(BM_PrefsSave100Keys_NoFlush)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace patrol
