#include "platform/core/log.h"
#include "platform/prefs/file_prefs_backend.h"
#include "platform/prefs/prefs_store.h"
#include "platform/prefs/temp_dir.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace patrol {
namespace {

// Fifty keys whose names, types and values all differ between the two contents.
PrefEntries Content(bool newer)
{
    PrefEntries entries;
    for (int i = 0; i < 50; ++i) {
        if (newer) {
            entries.emplace(fmt::format("new{:02}", i), fmt::format("value {} of the new save", i));
        } else {
            entries.emplace(fmt::format("old{:02}", i), i * 7);
        }
    }
    return entries;
}

// The old content holds ints, the new one strings.
void Fill(PrefsStore& store, const PrefEntries& entries)
{
    store.DeleteAll();
    for (const auto& [key, value] : entries) {
        if (const int* number = std::get_if<int>(&value)) {
            store.SetInt(key, *number);
        } else {
            store.SetString(key, std::get<std::string>(value));
        }
    }
}

// Runs in the forked child until the parent kills it; the alarm ends it
// should the parent die first.
[[noreturn]] void SaveForever(const std::filesystem::path& folder, const PrefEntries& older,
                              const PrefEntries& newer)
{
    ::alarm(10);
    PrefsStore store(std::make_unique<FilePrefsBackend>(folder));
    for (;;) {
        Fill(store, newer);
        store.Save();
        Fill(store, older);
        store.Save();
    }
}

TEST(PrefsCrashSafety, SaveKilledAtAnyMomentLeavesTheOldOrTheNewFileWhole)
{
    TempDir dir;
    const PrefEntries older = Content(false);
    const PrefEntries newer = Content(true);
    {
        PrefsStore first(std::make_unique<FilePrefsBackend>(dir.path()));
        Fill(first, older);
        ASSERT_TRUE(first.Save());
    }
    Log::Clear();

    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMicroseconds(0, 2000);
    int sawOlder = 0;
    int sawNewer = 0;
    for (int round = 0; round < 300; ++round) {
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) SaveForever(dir.path(), older, newer);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round;

        const PrefsStore loaded(std::make_unique<FilePrefsBackend>(dir.path()));
        if (loaded.entries() == older) {
            ++sawOlder;
        } else if (loaded.entries() == newer) {
            ++sawNewer;
        } else {
            FAIL() << "round " << round << ": loaded " << loaded.entries().size() << " keys, neither save";
        }
        ASSERT_FALSE(std::filesystem::exists(dir.path() / "prefs.json.tmp"));
    }
    EXPECT_TRUE(Log::Peek().empty());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.json.damaged"));
    RecordProperty("older", sawOlder);
    RecordProperty("newer", sawNewer);
}

} // namespace
} // namespace patrol
