/*
 * Interrupts saves and checks that the folder still loads as one complete save, old or new. Two
 * helpers serve both the short tests and the long ones: one kills a forked child while it saves,
 * the other gives the backend a write call that runs out of room. Both use two contents that share
 * no key and judge the outcome with a fresh store on the same folder. A further test fills a real
 * small file system, and the last one cuts the file at successive lengths.
 */
#include "platform/core/log.h"
#include "platform/prefs/file_prefs_backend.h"
#include "platform/prefs/prefs_codec.h"
#include "platform/prefs/prefs_store.h"
#include "platform/prefs/temp_dir.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace patrol {
namespace {

// Fifty keys whose names, types and values all differ between the two contents.
PrefEntries Content(bool newer)
{
    // The old content maps old00 to 0, old01 to 7 and so on up to old49 with 343. As no key occurs
    // in both, a file mixing the two saves equals neither and is noticed.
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
    // Without this the keys of the previous content would stay, and the save would hold both sets,
    // which matches neither content.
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

struct KillCounts {
    int older = 0;
    int newer = 0;
};

// `rounds` times: a child saves the two contents in turn until it is killed
// at a random moment; what loads afterwards must be one of them, whole.
KillCounts KillDuringSaves(const std::filesystem::path& folder, int rounds, std::uint32_t seed)
{
    const PrefEntries older = Content(false);
    const PrefEntries newer = Content(true);
    {
        // A complete save has to exist before the first fork: a child killed before it finishes
        // one of its own must still leave something to load.
        PrefsStore first(std::make_unique<FilePrefsBackend>(folder));
        Fill(first, older);
        EXPECT_TRUE(first.Save());
    }
    Log::Clear();

    std::mt19937 random(seed);
    // The seed makes the delays repeat, though where a kill lands still depends on scheduling. A
    // delay near 0 can end the child before it has saved at all, which leaves the folder as the
    // round found it.
    std::uniform_int_distribution<int> delayMicroseconds(0, 2000);
    KillCounts counts;
    for (int round = 0; round < rounds; ++round) {
        const pid_t child = ::fork();
        if (child == -1) {
            ADD_FAILURE() << "fork failed";
            break;
        }
        if (child == 0) SaveForever(folder, older, newer);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting makes sure the child is gone before the folder is read. The status check tells
        // the kill apart from a crash or the alarm.
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round;

        // Loading also clears a temporary file the kill left behind, which is why none may exist
        // further down. The folder is kept between rounds, so the next child starts from whichever
        // save survived.
        const PrefsStore loaded(std::make_unique<FilePrefsBackend>(folder));
        if (loaded.entries() == older) {
            ++counts.older;
        } else if (loaded.entries() == newer) {
            ++counts.newer;
        } else {
            ADD_FAILURE() << "round " << round << ": loaded " << loaded.entries().size()
                          << " keys, neither save";
            break;
        }
        EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.tmp"));
    }
    EXPECT_TRUE(Log::Peek().empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.damaged.1"));
    ::testing::Test::RecordProperty("older", counts.older);
    ::testing::Test::RecordProperty("newer", counts.newer);
    std::printf("kill matrix: %d kills, %d left the old save, %d the new one\n", rounds, counts.older,
                counts.newer);
    return counts;
}

TEST(PrefsCrashSafety, SaveKilledAtAnyMomentLeavesTheOldOrTheNewFileWhole)
{
    TempDir dir;
    KillDuringSaves(dir.path(), 300, 20240611);
}

// A disk with `room` bytes left: writes beyond it stop part-way, then fail
// with ENOSPC, as a full disk does.
FilePrefsBackend::WriteCall DiskWithRoom(std::shared_ptr<std::size_t> room)
{
    // The count is shared so that the caller can raise it after handing the function over. With
    // 100 bytes of room, a write of 250 stores at most 100 and returns the number stored; once 0
    // are left, the following call fails.
    return [room](int fd, const char* data, std::size_t size) -> long {
        if (*room == 0) {
            errno = ENOSPC;
            return -1;
        }
        const std::size_t n = std::min(size, *room);
        const ssize_t written = ::write(fd, data, n);
        if (written > 0) *room -= static_cast<std::size_t>(written);
        return written;
    };
}

// For each room left: the save fails and says why, the old file still loads
// whole, and once there is room again the next save succeeds.
void FullDiskAtEveryStep(const std::filesystem::path& folder, std::size_t step)
{
    const PrefEntries older = Content(false);
    const PrefEntries newer = Content(true);
    {
        PrefsStore first(std::make_unique<FilePrefsBackend>(folder));
        Fill(first, older);
        ASSERT_TRUE(first.Save());
    }
    // Any room below the encoded size is too little, so each pass has to fail. A step of 97 tries
    // 0, 97, 194 and so on; a step of 1 tries each length.
    const std::size_t newSize = PrefsCodec::Encode(newer).size();
    int failures = 0;
    for (std::size_t room = 0; room < newSize; room += step) {
        SCOPED_TRACE(fmt::format("{} of {} bytes fit", room, newSize));
        Log::Clear();
        auto backend = std::make_unique<FilePrefsBackend>(folder);
        const auto left = std::make_shared<std::size_t>(room);
        backend->SetWriteCall(DiskWithRoom(left));
        PrefsStore store(std::move(backend));
        ASSERT_EQ(store.entries(), older);
        Fill(store, newer);
        ASSERT_FALSE(store.Save());
        ++failures;
        const auto lines = Log::Drain();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("could not be saved (writing the temporary file: No space left on device)"),
                  std::string::npos)
            << lines[0];
        // Checked before the next store is opened, since loading would itself remove a leftover
        // and hide a failed cleanup.
        EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.tmp"));
        EXPECT_EQ(PrefsStore(std::make_unique<FilePrefsBackend>(folder)).entries(), older);

        // Room again (the same store, as the game would retry): saved whole.
        *left = std::numeric_limits<std::size_t>::max() / 2;
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(PrefsStore(std::make_unique<FilePrefsBackend>(folder)).entries(), newer);
        // Puts the older content back, which the next pass expects to find.
        Fill(store, older);
        ASSERT_TRUE(store.Save());
    }
    std::printf("full disk: %d saves cut short by ENOSPC, each leaving the old file\n", failures);
}

TEST(PrefsFullDisk, SaveCutShortByAFullDiskKeepsTheOldFileAndTheNextSaveSucceeds)
{
    TempDir dir;
    FullDiskAtEveryStep(dir.path(), 97);
}

// A real file system that fills up: a small tmpfs, mounted in a mount
// namespace of a child's own so nothing outside ever sees it. Needs root (or
// the right to make namespaces); skipped elsewhere.
TEST(PrefsFullDisk, SmallTmpfsThatFillsUp)
{
    TempDir dir;
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        ::close(pipeEnds[0]);
        // The child reports through the pipe and its exit status: 0 for success, 1 for a failure,
        // 77 for a machine that cannot run this. _exit leaves at once, without running destructors
        // or exit handlers copied from the parent.
        const auto say = [&](const std::string& text, int status) {
            (void)!::write(pipeEnds[1], text.data(), text.size());
            ::_exit(status);
        };
        if (::unshare(CLONE_NEWNS) != 0) say("no mount namespace", 77);
        // Mounts may be shared with the outer namespace; making them private first keeps the tmpfs
        // from appearing there. It goes away with the child.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) say("no private mounts", 77);
        const std::filesystem::path disk = dir.path() / "disk";
        std::filesystem::create_directories(disk);
        if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) say("no tmpfs", 77);

        const PrefEntries older = Content(false);
        // 40 values of 600 characters come to 24000 bytes, about six pages of 4096, so the single
        // page freed later cannot hold them, while the 64k disk can once the filler is gone.
        PrefEntries newer;
        for (int i = 0; i < 40; ++i)
            newer.emplace(fmt::format("long{:02}", i), std::string(600, static_cast<char>('a' + i % 26)));
        {
            PrefsStore first(std::make_unique<FilePrefsBackend>(disk));
            Fill(first, older);
            if (!first.Save()) say("the first save failed", 1);
        }
        // Fill the disk, then free one page: the new save, several pages
        // long, starts and runs out part-way.
        const std::filesystem::path filler = disk / "filler";
        {
            std::ofstream out(filler, std::ios::binary);
            const std::string block(4096, 'x');
            while (out.write(block.data(), block.size())) {
            }
        }
        std::filesystem::resize_file(filler, std::filesystem::file_size(filler) - 4096);
        Log::Clear();
        PrefsStore store(std::make_unique<FilePrefsBackend>(disk));
        if (store.entries() != older) say("the old file did not load", 1);
        Fill(store, newer);
        if (store.Save()) say("a save onto a full disk reported success", 1);
        const auto lines = Log::Drain();
        if (lines.size() != 1 || lines[0].find("No space left on device") == std::string::npos)
            say("the failure was not logged as a full disk: " + (lines.empty() ? "" : lines[0]), 1);
        if (PrefsStore(std::make_unique<FilePrefsBackend>(disk)).entries() != older)
            say("the old file did not survive", 1);
        std::filesystem::remove(filler);
        if (!store.Save()) say("the save with room again failed", 1);
        if (PrefsStore(std::make_unique<FilePrefsBackend>(disk)).entries() != newer)
            say("the new save did not load", 1);
        say("", 0);
    }
    ::close(pipeEnds[1]);
    std::string message;
    char buffer[256];
    // Reads until the child exits. That end is seen only because the parent closed its own write
    // end first; otherwise read would block for ever.
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) message.append(buffer, n);
    ::close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << message;
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << message;
    EXPECT_EQ(WEXITSTATUS(status), 0) << message;
}

// The long matrix: `ctest -C long -L long`.
TEST(KillMatrixLong, AThousandKillsWhileSaving)
{
    TempDir dir;
    const KillCounts counts = KillDuringSaves(dir.path(), 1200, 20261225);
    // Both outcomes must occur, or the kills all fell on one side of the switch from old file to
    // new and prove little.
    EXPECT_GT(counts.older, 0);
    EXPECT_GT(counts.newer, 0);
}

TEST(KillMatrixLong, FullDiskAtEveryByteOfTheSave)
{
    TempDir dir;
    FullDiskAtEveryStep(dir.path(), 1);
}

TEST(KillMatrixLong, TruncationAtEveryByteReadsAsDamagedNeverAsPartOfTheData)
{
    TempDir dir;
    PrefsStore store(std::make_unique<FilePrefsBackend>(dir.path()));
    Fill(store, Content(true));
    ASSERT_TRUE(store.Save());
    const std::filesystem::path file = dir.path() / "prefs.json";
    std::string saved;
    {
        std::ifstream in(file, std::ios::binary);
        saved.assign(std::istreambuf_iterator<char>(in), {});
    }
    int cuts = 0;
    // Stops one short, since the cut that drops just the final newline still loads whole. A
    // damaged load moves the file away, so every pass writes it anew.
    for (std::size_t length = 0; length + 1 < saved.size(); ++length) {
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(saved.data(), static_cast<std::streamsize>(length));
        }
        Log::Clear();
        const PrefsStore loaded(std::make_unique<FilePrefsBackend>(dir.path()));
        ASSERT_TRUE(loaded.entries().empty()) << "cut at " << length;
        ASSERT_EQ(Log::Drain().size(), 1u) << "cut at " << length;
        ++cuts;
    }
    std::printf("truncation: %d cuts, every one read as damaged\n", cuts);
}

} // namespace
} // namespace patrol
