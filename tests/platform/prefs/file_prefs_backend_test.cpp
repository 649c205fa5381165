/*
 * Checks preferences kept in a file: when values reach the disk, what a load makes of missing,
 * damaged or half-written files, and how a failing save is reported. A typical test changes values
 * in one store, saves, then opens a second store on the same folder, because a fresh store can
 * know a value only by reading the file. The log is shared between stores, so the fixture clears
 * it first and tests drain it to count just the lines their own step caused.
 */
#include "platform/core/log.h"
#include "platform/prefs/file_prefs_backend.h"
#include "platform/prefs/prefs_store.h"
#include "platform/prefs/temp_dir.h"

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>

namespace patrol {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class PrefsFile : public ::testing::Test {
protected:
    void SetUp() override { Log::Clear(); }

    // Gives a new store with a backend of its own on the same folder, so it starts from the file
    // and sees nothing an earlier store still holds in memory.
    std::unique_ptr<PrefsStore> Open() const
    {
        return std::make_unique<PrefsStore>(std::make_unique<FilePrefsBackend>(dir.path()));
    }
    fs::path File() const { return dir.path() / "prefs.json"; }

    TempDir dir;
};

TEST_F(PrefsFile, FloatRoundTripsBitExactThroughTheFile)
{
    auto store = Open();
    store->SetFloat("currency", 847.6f);
    store->SetInt("unlockedLevels", 4);
    ASSERT_TRUE(store->Save());

    const auto reloaded = Open();
    // The bits are compared, which is stricter than ==: that treats 0.0 and -0.0 as equal.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(reloaded->GetFloat("currency")),
              std::bit_cast<std::uint32_t>(847.6f));
    EXPECT_EQ(reloaded->GetInt("unlockedLevels"), 4);
    EXPECT_TRUE(Log::Peek().empty());
}

TEST_F(PrefsFile, ValuesReachTheDiskOnlyOnSave)
{
    auto store = Open();
    store->SetInt("horse2", 1);
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_FALSE(Open()->HasKey("horse2"));

    ASSERT_TRUE(store->Save());
    store->SetInt("horse2", 2);
    store->SetInt("rateUs", 1);
    const auto reloaded = Open();
    EXPECT_EQ(reloaded->GetInt("horse2"), 1);
    EXPECT_FALSE(reloaded->HasKey("rateUs"));

    store->DeleteAll();
    ASSERT_TRUE(store->Save());
    EXPECT_TRUE(Open()->entries().empty());
}

TEST_F(PrefsFile, MissingFileIsAQuietFirstRun)
{
    EXPECT_TRUE(Open()->entries().empty());
    EXPECT_TRUE(Log::Peek().empty());
    EXPECT_FALSE(fs::exists(dir.path() / "prefs.json.damaged"));
}

TEST_F(PrefsFile, FirstSaveCreatesTheDataFolderAndItsParents)
{
    const fs::path nested = dir.path() / "a" / "b" / "data";
    PrefsStore store(std::make_unique<FilePrefsBackend>(nested));
    store.SetString("playerName", "Rider");
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(fs::is_regular_file(nested / "prefs.json"));
    EXPECT_EQ(PrefsStore(std::make_unique<FilePrefsBackend>(nested)).GetString("playerName"), "Rider");
}

TEST_F(PrefsFile, DamagedFileIsKeptAsideAsANewNumberedCopyAndLoggedWithHowItWasFound)
{
    // The text ends inside the checksum string, so it must be reported as cut short and not as a
    // checksum mismatch. The plain .damaged name is already taken, which pushes the new copy to
    // .damaged.1.
    WriteFile(File(), "{\"format\":1,\"checksum\":\"garbage");
    WriteFile(dir.path() / "prefs.json.damaged", "a copy kept by an older build");

    auto store = Open();
    EXPECT_TRUE(store->entries().empty());
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_EQ(ReadFile(dir.path() / "prefs.json.damaged.1"), "{\"format\":1,\"checksum\":\"garbage");
    EXPECT_EQ(ReadFile(dir.path() / "prefs.json.damaged"), "a copy kept by an older build");
    const std::string path = File().string();
    EXPECT_EQ(Log::Drain(), std::vector<std::string>{"Preferences file " + path +
                                                     " is damaged (the file is cut short); starting with no "
                                                     "saved values, damaged copy kept as " +
                                                     path + ".damaged.1"});

    store->SetInt("unlockedLevels", 2);
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(Open()->GetInt("unlockedLevels"), 2);
    EXPECT_TRUE(Log::Peek().empty());
}

TEST_F(PrefsFile, EachDamagedSaveKeepsItsOwnCopyUpToTheLastFew)
{
    // A save of its own, then damaged: the checksum no longer matches.
    const auto damageASave = [&](int level) {
        auto store = Open();
        store->SetInt("unlockedLevels", level);
        ASSERT_TRUE(store->Save());
        std::string bytes = ReadFile(File());
        // The searched text is 6 characters long, so this overwrites the first digit of the value:
        // {"int":3} becomes {"int":9}. Length and syntax stay intact, and just the checksum can
        // tell. The level must not begin with a 9 itself, or nothing would change.
        bytes[bytes.find("\"int\":") + 6] = '9';
        WriteFile(File(), bytes);
    };
    // Names that look like copies but are not numbers of ours stay as they are.
    for (const char* name : {"prefs.json.damaged.x", "prefs.json.damaged.01", "prefs.json.damaged.-1"})
        WriteFile(dir.path() / name, name);

    // Two saves more than the backend keeps, so copies 1 and 2 have to go. With a limit of 5, say,
    // seven saves would leave copies 3 to 7.
    const int saves = static_cast<int>(FilePrefsBackend::kKeptDamagedCopies) + 2;
    for (int level = 1; level <= saves; ++level) {
        damageASave(level);
        EXPECT_TRUE(Open()->entries().empty());
        const auto lines = Log::Drain();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("is damaged (checksum mismatch)"), std::string::npos) << lines[0];
        // The number keeps counting up after old copies are removed; reusing a freed 1 would make
        // the newest copy look like the oldest.
        EXPECT_TRUE(lines[0].ends_with(".damaged." + std::to_string(level))) << lines[0];
    }
    // The newest copies stay, each the save it was; the two oldest are gone.
    for (int level = 1; level <= saves; ++level) {
        const fs::path copy = dir.path() / ("prefs.json.damaged." + std::to_string(level));
        if (level <= 2) {
            EXPECT_FALSE(fs::exists(copy)) << level;
        } else {
            EXPECT_NE(ReadFile(copy).find("\"unlockedLevels\":{\"int\":9"), std::string::npos) << level;
        }
    }
    for (const char* name : {"prefs.json.damaged.x", "prefs.json.damaged.01", "prefs.json.damaged.-1"})
        EXPECT_EQ(ReadFile(dir.path() / name), name);
}

TEST_F(PrefsFile, TruncationAtAnyByteReadsAsNoKeysNeverAsPartOfTheData)
{
    auto store = Open();
    for (int i = 0; i < 10; ++i) {
        store->SetInt("level" + std::to_string(i), i * 1000);
        store->SetFloat("best" + std::to_string(i), 0.1f * static_cast<float>(i));
        // The quote, backslash and newline have to be escaped in the file, so some cuts fall in
        // the middle of an escape.
        store->SetString("name" + std::to_string(i), "R\xc3\xbc\"der\\\n" + std::to_string(i));
    }
    ASSERT_TRUE(store->Save());
    const std::string saved = ReadFile(File());
    const PrefEntries full = store->entries();

    // Length 0 leaves an existing but empty file, which counts as damaged, unlike a missing one. A
    // damaged load moves the file aside, so the next pass writes a new one, and draining the log
    // keeps the count at one line per cut.
    for (std::size_t length = 0; length < saved.size(); ++length) {
        WriteFile(File(), std::string_view(saved).substr(0, length));
        const auto loaded = Open();
        // Only the trailing newline can go without losing anything.
        if (length + 1 == saved.size()) {
            EXPECT_EQ(loaded->entries(), full);
        } else {
            EXPECT_TRUE(loaded->entries().empty()) << "cut at " << length;
            EXPECT_EQ(Log::Drain().size(), 1u) << "cut at " << length;
        }
    }
}

TEST_F(PrefsFile, LeftoverTemporaryFileIsIgnoredAndRemoved)
{
    auto store = Open();
    store->SetInt("rateUs", 1);
    ASSERT_TRUE(store->Save());
    // What a save interrupted before its end might leave. It must not be mistaken for a damaged
    // save: the finished file loads and nothing is logged.
    WriteFile(dir.path() / "prefs.json.tmp", "{\"format\":1,\"checksum\":\"half a sa");

    const auto reloaded = Open();
    EXPECT_EQ(reloaded->entries(), store->entries());
    EXPECT_FALSE(fs::exists(dir.path() / "prefs.json.tmp"));
    EXPECT_TRUE(Log::Peek().empty());
}

TEST_F(PrefsFile, SaveThatCannotCreateTheFolderFailsAndLogs)
{
    WriteFile(dir.path() / "blocker", "a file where a folder should be");
    // A folder cannot be created beneath a regular file by anyone, root included, so the failure
    // does not depend on permissions.
    const fs::path data = dir.path() / "blocker" / "data";
    PrefsStore store(std::make_unique<FilePrefsBackend>(data));
    store.SetInt("unlockedLevels", 3);

    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.GetInt("unlockedLevels"), 3);
    const auto lines = Log::Drain();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("Preferences file " + (data / "prefs.json").string() +
                                     " could not be saved (creating the folder: "))
        << lines[0];
}

TEST_F(PrefsFile, SaveNeverWritesThroughALinkAtTheTemporaryPathAndKeepsTheOldFile)
{
    auto store = Open();
    store->SetInt("unlockedLevels", 1);
    ASSERT_TRUE(store->Save());
    const fs::path target = dir.path() / "elsewhere";
    // The link points to a file that does not exist, so an ordinary create would follow it and
    // make that file. It has to be placed after Open, since loading removes a leftover temporary
    // file.
    fs::create_symlink(target, dir.path() / "prefs.json.tmp");

    store->SetInt("unlockedLevels", 2);
    EXPECT_FALSE(store->Save());
    EXPECT_FALSE(fs::exists(target));
    const auto lines = Log::Drain();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("Preferences file " + File().string() +
                                     " could not be saved (creating the temporary file: "))
        << lines[0];
    EXPECT_EQ(Open()->GetInt("unlockedLevels"), 1);
}

} // namespace
} // namespace patrol
