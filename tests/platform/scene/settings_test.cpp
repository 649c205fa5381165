// Settings: a flat JSON object read with defaults; faults never change what
// was loaded before.
#include "content_fixture.h"
#include "platform/scene/build_list.h"
#include "platform/scene/settings.h"

#include <gtest/gtest.h>

namespace patrol::test {
namespace {

// Puts JSON texts on disk, loads them into Settings or BuildList, and checks the values read, the
// result of Load and the log lines. Settings falls back to the caller's default on a missing or
// mistyped key. The two differ on a bad file: Settings keeps its earlier values, while BuildList
// ends up empty.
class ContentSettingsTest : public ContentTest {};

TEST_F(ContentSettingsTest, ReadsTypedValuesWithDefaults)
{
    Write("settings.json",
          R"({"packageName": "com.example.test", "loadSeconds": 1.5, "retries": 3, "fill": true})");
    Settings s;
    ASSERT_TRUE(s.Load(Content::SettingsPath()));
    EXPECT_EQ(s.GetString("packageName"), "com.example.test");
    EXPECT_EQ(s.GetFloat("loadSeconds"), 1.5f);
    EXPECT_EQ(s.GetInt("retries"), 3);
    EXPECT_TRUE(s.GetBool("fill"));
    EXPECT_EQ(s.GetString("missing", "def"), "def");
    // A missing key falls back silently. This check has to come before the mistyped reads below,
    // which do log.
    EXPECT_TRUE(Log::Peek().empty());

    // 1.5 is not cut down to 1: a number with a fraction counts as the wrong type for GetInt.
    EXPECT_EQ(s.GetInt("loadSeconds", 7), 7);
    EXPECT_EQ(s.GetString("fill", "x"), "x");
    EXPECT_TRUE(Logged("Setting \"loadSeconds\" is not an int; using the default"));
    EXPECT_TRUE(Logged("Setting \"fill\" is not a string; using the default"));

    s.Set("fill", false);
    s.Set("retries", 5);
    EXPECT_FALSE(s.GetBool("fill", true));
    EXPECT_EQ(s.GetInt("retries"), 5);
}

TEST_F(ContentSettingsTest, AFaultyFileIsLoggedAndChangesNothing)
{
    Settings s;
    // Gives the failing loads something to lose; an empty Settings could not show that nothing
    // changed.
    s.Set("packageName", "kept");
    const std::string path = Content::SettingsPath();
    for (const char* text : {R"({"nested": {"a": 1}})", "[1, 2]", "{oops"}) {
        SCOPED_TRACE(text);
        Write("settings.json", text);
        EXPECT_FALSE(s.Load(path));
        EXPECT_EQ(s.GetString("packageName"), "kept");
    }
    EXPECT_TRUE(Logged(path + ": setting \"nested\" is not a string, number or bool"));
    EXPECT_FALSE(Settings().Load(Content::root() + "/none.json"));
    EXPECT_TRUE(Logged("none.json: cannot be read"));
}

TEST_F(ContentSettingsTest, BuildListsAreCheckedAndLookedUpIgnoringCase)
{
    BuildList list;
    std::string error;
    Write("build.json", R"({"scenes": ["MainMenu", "LevelSelection"]})");
    ASSERT_TRUE(list.Load(Content::BuildListPath(), error)) << error;
    EXPECT_EQ(list.IndexOf("levelselection"), 1);
    EXPECT_EQ(list.IndexOf("MAINMENU"), 0);
    EXPECT_EQ(list.IndexOf("Main"), -1);
    // Refused in turn: names equal but for case, a name with a path in it, a string in place of
    // the array, and no "scenes" key. The two scenes loaded above must be gone after the first
    // refusal.
    for (const char* text : {R"({"scenes": ["A", "a"]})", R"({"scenes": ["../A"]})", R"({"scenes": "A"})",
                             R"({"levels": []})"}) {
        SCOPED_TRACE(text);
        Write("build.json", text);
        EXPECT_FALSE(list.Load(Content::BuildListPath(), error));
        EXPECT_EQ(list.count(), 0);
    }
}

} // namespace
} // namespace patrol::test
