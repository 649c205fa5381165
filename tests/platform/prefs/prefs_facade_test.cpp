/*
 * Checks that the static Prefs calls act on whichever store is installed, and on a store held in
 * memory when none is. The fixture removes the installed store and empties the fallback around
 * every test, because both outlive a single test and would carry keys into the next.
 */
#include "platform/prefs/memory_prefs_backend.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_store.h"

#include <gtest/gtest.h>
#include <memory>

namespace patrol {
namespace {

class PrefsFacade : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Removing the store comes first because DeleteAll acts on the current store: the other
        // way round, the fallback would keep its keys.
        Prefs::Install(nullptr);
        Prefs::DeleteAll();
    }
    void TearDown() override
    {
        Prefs::Install(nullptr);
        Prefs::DeleteAll();
    }
};

TEST_F(PrefsFacade, WorksInMemoryWithNothingInstalled)
{
    ASSERT_NE(Prefs::Current(), nullptr);
    Prefs::SetInt("unlockedLevels", 2);
    Prefs::SetFloat("currency", 10.5f);
    Prefs::SetString("playerName", "Rider");
    EXPECT_EQ(Prefs::GetInt("unlockedLevels"), 2);
    EXPECT_EQ(Prefs::GetFloat("currency"), 10.5f);
    EXPECT_EQ(Prefs::GetString("playerName"), "Rider");
    // The key holds a float, so an int read gives the passed default, not 10.
    EXPECT_EQ(Prefs::GetInt("currency", -1), -1);
    EXPECT_TRUE(Prefs::Save());

    Prefs::DeleteKey("currency");
    EXPECT_FALSE(Prefs::HasKey("currency"));
    EXPECT_TRUE(Prefs::HasKey("playerName"));
}

TEST_F(PrefsFacade, CallsGoToTheInstalledStoreUntilItIsRemoved)
{
    Prefs::SetInt("horse2", 9);
    auto backend = std::make_unique<MemoryPrefsBackend>();
    // Taken before the move; moving the unique_ptr leaves the backend at the same address, so this
    // stays valid while the installed store lives.
    const MemoryPrefsBackend& saved = *backend;
    PrefsStore installed(std::move(backend));
    Prefs::Install(&installed);
    EXPECT_EQ(Prefs::Current(), &installed);
    EXPECT_FALSE(Prefs::HasKey("horse2"));

    Prefs::SetInt("rateUs", 1);
    EXPECT_TRUE(Prefs::Save());
    EXPECT_EQ(installed.GetInt("rateUs"), 1);
    EXPECT_TRUE(saved.saved());

    // The facade holds a plain pointer to a local, so it has to be cleared before that local is
    // destroyed.
    Prefs::Install(nullptr);
    EXPECT_NE(Prefs::Current(), &installed);
    EXPECT_FALSE(Prefs::HasKey("rateUs"));
    EXPECT_EQ(Prefs::GetInt("horse2"), 9);
}

} // namespace
} // namespace patrol
