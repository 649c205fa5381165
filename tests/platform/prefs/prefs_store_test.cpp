/*
 * Checks the typed key and value rules of PrefsStore over a backend held in memory. Reads give the
 * default for a missing key or a value of another type, a write replaces value and type together,
 * and entries are walked in key order. Each test builds its own store, so no keys pass between
 * them.
 */
#include "platform/prefs/memory_prefs_backend.h"
#include "platform/prefs/prefs_store.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace patrol {
namespace {

PrefsStore MemoryStore()
{
    return PrefsStore(std::make_unique<MemoryPrefsBackend>());
}

// One key and what it should read as in each type. A column that doesn't match the stored type
// holds the default the loop passes: -1, -1.5f or "def".
struct TypedReadCase {
    const char* key;
    int asInt;
    float asFloat;
    const char* asString;
};

TEST(PrefsStore, ReadsAsDefaultWhenTheKeyIsMissingOrHoldsAnotherType)
{
    PrefsStore store = MemoryStore();
    store.SetInt("unlockedLevels", 7);
    store.SetFloat("currency", 847.6f);
    store.SetString("playerName", "Rider");

    const std::vector<TypedReadCase> cases = {
        {"unlockedLevels", 7, -1.5f, "def"},
        {"currency", -1, 847.6f, "def"},
        {"playerName", -1, -1.5f, "Rider"},
        {"horse2", -1, -1.5f, "def"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(store.GetFloat(c.key, -1.5f), c.asFloat);
        EXPECT_EQ(store.GetString(c.key, "def"), c.asString);
    }
    // With no default passed, a missing key reads as the zero or empty value of the type asked
    // for.
    EXPECT_EQ(store.GetInt("horse2"), 0);
    EXPECT_EQ(store.GetFloat("horse2"), 0.0f);
    EXPECT_EQ(store.GetString("horse2"), "");
}

TEST(PrefsStore, SetReplacesValueAndType)
{
    PrefsStore store = MemoryStore();
    store.SetInt("rateUs", 1);
    store.SetInt("rateUs", 2);
    EXPECT_EQ(store.GetInt("rateUs"), 2);

    store.SetString("rateUs", "later");
    // The string took the place of the int, so the earlier 2 is gone and the default comes back.
    EXPECT_EQ(store.GetInt("rateUs", -1), -1);
    EXPECT_EQ(store.GetString("rateUs"), "later");

    store.SetFloat("rateUs", 0.5f);
    EXPECT_EQ(store.GetString("rateUs", "none"), "none");
    EXPECT_EQ(store.GetFloat("rateUs"), 0.5f);
    // Writes of three types under one key leave a single entry, which has the type of the last
    // write.
    ASSERT_EQ(store.entries().size(), 1u);
    EXPECT_EQ(TypeOf(store.entries().at("rateUs")), PrefType::Float);
}

TEST(PrefsStore, HasKeyDeleteKeyAndDeleteAll)
{
    PrefsStore store = MemoryStore();
    store.SetInt("horse1", 1);
    store.SetInt("horse2", 1);
    store.SetString("", "an empty key is a key like any other");
    EXPECT_TRUE(store.HasKey("horse1"));
    EXPECT_TRUE(store.HasKey(""));
    EXPECT_FALSE(store.HasKey("horse3"));

    store.DeleteKey("horse1");
    // Deleting a key that was never set does nothing; horse2 is still there below.
    store.DeleteKey("horse3");
    EXPECT_FALSE(store.HasKey("horse1"));
    EXPECT_EQ(store.GetInt("horse1", -1), -1);
    EXPECT_TRUE(store.HasKey("horse2"));

    store.DeleteAll();
    EXPECT_TRUE(store.entries().empty());
    EXPECT_FALSE(store.HasKey("horse2"));
}

TEST(PrefsStore, EntriesAreInKeyOrderWithTheirTypes)
{
    PrefsStore store = MemoryStore();
    // Written as b, c, a so that insertion order can't pass for key order.
    store.SetString("b", "x");
    store.SetFloat("c", 1.0f);
    store.SetInt("a", 3);

    std::vector<std::pair<std::string, PrefType>> seen;
    for (const auto& [key, value] : store.entries()) seen.emplace_back(key, TypeOf(value));
    const std::vector<std::pair<std::string, PrefType>> expected = {
        {"a", PrefType::Int}, {"b", PrefType::String}, {"c", PrefType::Float}};
    EXPECT_EQ(seen, expected);
}

} // namespace
} // namespace patrol
