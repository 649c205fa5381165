/*
 * Checks the static game constants from three sides: their literal key strings, the registry entry
 * through which they are read and written by name, and the store links built from Settings. The
 * values live in process-wide statics, so a change made by one test is still there for the next.
 * That is why the registry test resets the run before it compares initial values and sets
 * activeLevel back at its end, and why the store test saves the link values, changes them, and
 * then restores and applies them again.
 */
#include "platform/core/type_registry.h"
#include "platform/scene/settings.h"
#include "state/game_constants.h"
#include "state/register_state.h"
#include "state/run_start.h"

#include <gtest/gtest.h>
#include <string>
#include <variant>

namespace patrol {
namespace {

TEST(GameConstantsTest, KeyNamesAndLinks)
{
    EXPECT_EQ(GameConstants::unlockedLevels, "unlockedLevels");
    EXPECT_EQ(GameConstants::currency, "currency");
    EXPECT_EQ(GameConstants::horse2, "horse2");
    EXPECT_EQ(GameConstants::horse3, "horse3");
    EXPECT_EQ(GameConstants::privacy, "privacy");
    EXPECT_EQ(GameConstants::rateUs, "rateUs");
    EXPECT_EQ(GameConstants::tutorialTemplate, "tutorialTemplate");
    // The link is a derived value, so it is compared with its two parts and the check holds for
    // whatever package name is configured.
    EXPECT_EQ(GameConstants::rateUsLink, StoreSettings::appDetailsPrefix + GameConstants::packageName);
    EXPECT_FALSE(GameConstants::packageName.empty());
    EXPECT_FALSE(GameConstants::moreAppsLink.empty());
}

// The driver reads and writes `GameConstants.field` through the registry.
TEST(GameConstantsTest, RegisteredUnderItsNameWithEveryField)
{
    RunStart::Reset(); // earlier tests of this process may have played
    RegisterStateTypes(TypeRegistry::Get());
    const TypeInfo* type = TypeRegistry::Get().Find("GameConstants");
    ASSERT_NE(type, nullptr);
    // Returns a pointer into type->fields, or null for an unknown name, so callers must check it
    // before use.
    auto field = [&](const std::string& name) -> const FieldInfo* {
        for (const FieldInfo& f : type->fields)
            if (f.name == name) return &f;
        return nullptr;
    };
    // The alternative held by initial is also the expected type: false demands a bool field and 0
    // an int field. Strings are wrapped in std::string explicitly because a bare literal can
    // select bool under older variant conversion rules.
    struct Case {
        const char* name;
        std::variant<bool, int, std::string> initial;
        bool writable;
    } cases[] = {
        {"activeLevel", 1, true},
        {"activeCharacter", 1, true},
        {"ActiveCar1", false, true},
        {"ActiveCar2", false, true},
        {"ActiveCar3", false, true},
        {"enemyDeadCount", 0, true},
        {"hitCount", 0, true},
        {"hitonetime", false, true},
        {"isAlert", false, true},
        {"isLevelComplete", false, true},
        {"firstObjectiveCleared", false, true},
        {"secondObjectiveCleared", false, true},
        {"policyPanelOn", false, true},
        {"rateUsCount", 0, true},
        {"unlockedLevels", std::string("unlockedLevels"), false},
        {"currency", std::string("currency"), false},
        {"horse2", std::string("horse2"), false},
        {"horse3", std::string("horse3"), false},
        {"privacy", std::string("privacy"), false},
        {"rateUs", std::string("rateUs"), false},
        {"tutorialTemplate", std::string("tutorialTemplate"), false},
        {"packageName", GameConstants::packageName, false},
        {"rateUsLink", GameConstants::rateUsLink, false},
        {"moreAppsLink", GameConstants::moreAppsLink, false},
    };
    // Equal counts, together with the lookup of each distinct name below, make the table the exact
    // field list; a newly registered field needs a row here.
    EXPECT_EQ(type->fields.size(), std::size(cases));
    for (const Case& c : cases) {
        const FieldInfo* f = field(c.name);
        ASSERT_NE(f, nullptr) << c.name;
        // The constants are static, so the accessor gets no object.
        const Value got = f->get(nullptr);
        std::visit(
            [&](const auto& want) {
                // Decay strips the const reference from want, so get asks for the plain type and
                // yields null on a mismatch. The assertion then leaves just this lambda, and the
                // loop goes on to the readOnly check.
                const auto* value = got.get<std::decay_t<decltype(want)>>();
                ASSERT_NE(value, nullptr) << c.name << " has another type";
                EXPECT_EQ(*value, want) << c.name;
            },
            c.initial);
        EXPECT_EQ(f->readOnly, !c.writable) << c.name;
    }

    const FieldInfo* level = field("activeLevel");
    // An empty string from set means success; a refused value, such as text for an int field,
    // returns a message.
    EXPECT_EQ(level->set(nullptr, Value(5)), "");
    EXPECT_EQ(GameConstants::activeLevel, 5);
    EXPECT_NE(level->set(nullptr, Value(std::string("five"))), "");
    GameConstants::activeLevel = 1;
}

TEST(GameConstantsTest, StoreLinksComeFromTheSettings)
{
    // Copies, taken before the settings change, because Apply overwrites the statics they come
    // from.
    const std::string prefix = StoreSettings::appDetailsPrefix, package = GameConstants::packageName,
                      more = GameConstants::moreAppsLink;
    Settings::Get().Set("storeLinkPrefix", "https://apps.example.org/details/");
    Settings::Get().Set("packageName", "org.example.patrol");
    Settings::Get().Set("moreAppsLink", "https://apps.example.org/maker/");
    StoreSettings::Apply();
    EXPECT_EQ(GameConstants::packageName, "org.example.patrol");
    EXPECT_EQ(GameConstants::rateUsLink, "https://apps.example.org/details/org.example.patrol");
    EXPECT_EQ(GameConstants::moreAppsLink, "https://apps.example.org/maker/");
    // Settings and constants both outlive the test, so the old values go back in and Apply runs
    // once more to rebuild the link from them.
    Settings::Get().Set("storeLinkPrefix", prefix);
    Settings::Get().Set("packageName", package);
    Settings::Get().Set("moreAppsLink", more);
    StoreSettings::Apply();
    EXPECT_EQ(GameConstants::rateUsLink, prefix + package);
}

} // namespace
} // namespace patrol
