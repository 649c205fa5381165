// Damaged content at the doors a player or a script reaches it through: a
// scene loaded by name, a prefab spawned at run time, the build list. Each
// damage is refused with one log line naming the file and what is wrong, the
// current scene stays, and the run goes on: the next good load works.
#include "content_fixture.h"
#include "platform/core/scene.h"
#include "platform/scene/content_json.h"
#include "platform/scene/object_path.h"
#include "platform/scene/prefab_library.h"

#include <gtest/gtest.h>

namespace patrol::test {
namespace {

// The healthy scene that every test starts from and returns to. ExpectGoodSceneRuns relies on its
// count of 3 and on the target Canvas/Panel, the spawn test on its single root, and the truncation
// test cuts up this same text, so a change here reaches all of them.
constexpr const char* kGood = R"({"name": "Good", "objects": [
    {"name": "Canvas", "components": [{"type": "TestProbe", "fields": {
        "count": 3, "label": "ok", "offset": [1, 2, 3], "target": "@Canvas/Panel",
        "onClick": [{"target": "@Canvas#TestProbe", "call": "Ping"}]}}],
     "children": [{"name": "Panel", "components": [{"type": "TestMarker", "fields": {"id": 7}}]}]}]})";

// Starts each test with the good scene running and an empty log. A test then writes a bad
// "Damaged" scene or prefab and uses the helpers to check both the refusal and that the good scene
// survived it.
class DamagedContentTest : public ContentTest {
protected:
    void SetUp() override
    {
        ContentTest::SetUp();
        // Both names are listed, so a refusal of "Damaged" comes from what its file holds and not
        // from an unlisted name.
        Write("build.json", R"({"scenes": ["Good", "Damaged"]})");
        WriteScene("Good", kGood);
        // A fatal failure in SetUp skips the test body, so no test runs without the good scene in
        // place. The log is cleared afterwards to leave only lines the damage causes.
        ASSERT_TRUE(LoadAndRun("Good"));
        Log::Clear();
    }

    // Loads by name through the game's own path and runs the frame it lands in.
    bool LoadAndRun(const std::string& name)
    {
        SceneManager::LoadScene(name);
        engine->Frame();
        // A scene goes by the name it was loaded under, even if its file gives none. After a
        // refusal the active name is still the old one, which makes this false.
        return engine->activeScene().name == name;
    }

    // The damaged scene is refused with one line that starts with the
    // damaged file's path (the scene's unless given) and holds `says`; the
    // good scene stays, still whole and running, and loads again afterwards.
    void ExpectRefused(const std::string& says, std::string file = "")
    {
        // An empty argument stands for the damaged scene's own file. Prefab tests pass a path,
        // because the fault is then reported against the prefab's file.
        if (file.empty()) file = Content::ScenePath("Damaged");
        EXPECT_FALSE(LoadAndRun("Damaged"));
        const std::vector<std::string> lines = Log::Drain();
        // Fatal because lines[0] is read below. Exactly one line is wanted: silence and a burst of
        // follow-up errors both fail.
        ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines[0] + " ...");
        // rfind with position 0 can only match at the very start, so this asks whether the line
        // begins with the path.
        EXPECT_EQ(lines[0].rfind(file + ": ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(says), std::string::npos) << lines[0];
        ExpectGoodSceneRuns();
        // Loading the good scene again shows that the refusal left nothing behind to block a later
        // load. The log was drained above, so the last check covers only this recovery.
        SceneManager::LoadScene("Good");
        engine->Frame();
        ExpectGoodSceneRuns();
        EXPECT_TRUE(Log::Drain().empty());
    }

    // Checks identity as well as values: the probe's target must be the very Panel found in the
    // live scene. The closing frame shows the scene can still be stepped. A fatal check here
    // leaves only this helper, not the calling test.
    void ExpectGoodSceneRuns()
    {
        EXPECT_EQ(engine->activeScene().name, "Good");
        GameObject* canvas = FindByPath("Canvas");
        ASSERT_NE(canvas, nullptr);
        TestProbe* probe = canvas->GetComponent<TestProbe>();
        ASSERT_NE(probe, nullptr);
        EXPECT_EQ(probe->count, 3);
        EXPECT_EQ(probe->target.get(), FindByPath("Canvas/Panel"));
        engine->Frame();
    }
};

// A field value of `json` on the probe of the one object "A".
std::string ProbeScene(const std::string& field, const std::string& json)
{
    // The json text goes in as it stands, so a string value must bring its own quotes: count with
    // "three" in quotes gives {"count": "three"}. The quotes around the field name are split
    // between the two literals.
    return R"({"objects": [{"name": "A", "components": [{"type": "TestProbe", "fields": {")" + field +
           "\": " + json + "}}]}]}";
}

// Builds a JSON array of n copies: "1" three times gives [1,1,1], and n of 0 gives []. The comma
// goes before each item but the first, so none trails.
std::string Repeat(const std::string& item, std::size_t n)
{
    std::string out = "[";
    for (std::size_t i = 0; i < n; ++i) out += (i > 0 ? "," : "") + item;
    return out + "]";
}

TEST_F(DamagedContentTest, TruncatedAnywhereIsAParseErrorAndTheSceneStays)
{
    // The outermost brace closes only on the last character, which is why no shorter piece can be
    // valid JSON.
    const std::string good = kGood;
    // Every cut of the file short of its end; each is invalid JSON.
    for (std::size_t cut = 0; cut < good.size(); cut += 7) {
        SCOPED_TRACE(cut);
        WriteScene("Damaged", good.substr(0, cut));
        // A cut at 0 is an empty file, the one cut whose error position is known beforehand.
        ExpectRefused(cut == 0 ? "parse error at line 1, column 1" : "parse error at line");
    }
}

TEST_F(DamagedContentTest, DamagedScenesAreRefusedWithTheirFault)
{
    // 200,000 valid references to the object itself. The case that uses it swaps the closing
    // bracket for one more item, "@B"; counting from 0, that bad item is number 200000, as its
    // message says.
    const std::string bigList = Repeat(R"("@A")", 200'000);
    struct Case {
        const char* what;
        // A std::string and not a plain pointer, since the binary case has zero bytes inside; its
        // explicit length of 16 keeps the bytes after them.
        std::string text;
        // Only a part of the log line, so the wording around it may change without breaking the
        // case.
        std::string says;
    } cases[] = {
        {"empty file", "", "parse error at line 1, column 1"},
        {"binary garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
         "parse error at line 1, column 1"},
        {"invalid UTF-8 in a name", "{\"objects\": [{\"name\": \"A\xC0\xAF\"}]}", "parse error at line 1"},
        {"a scene that is an array", "[]", "a scene is a JSON object"},
        {"objects not a list", R"({"objects": {"name": "A"}})", R"("objects" is an array of objects)"},
        {"an object that is a number", R"({"objects": [7]})", "an object is a JSON object"},
        {"a name that is a number", R"({"objects": [{"name": 7}]})", R"("name" is a string, got number)"},
        {"active as a string", R"({"objects": [{"name": "A", "active": "yes"}]})",
         R"("active" is true or false)"},
        {"transform as a list", R"({"objects": [{"name": "A", "transform": [0, 0, 0]}]})",
         R"("transform" is an object)"},
        {"unknown component", R"({"objects": [{"name": "A", "components": [{"type": "Buton"}]}]})",
         R"(object "A": unknown component type "Buton")"},
        {"component without a type", R"({"objects": [{"name": "A", "components": [{"fields": {}}]}]})",
         R"(a component needs a "type" name)"},
        {"string for an int", ProbeScene("count", R"("three")"), "expects an integer, got string"},
        {"object for a vector", ProbeScene("offset", R"({"x": 1})"), "expects a vector [x,y,z], got object"},
        {"number for a reference", ProbeScene("target", "5"), "expects a reference"},
        {"reference to nothing", ProbeScene("target", R"("@Nowhere")"), R"("@Nowhere": no object "Nowhere")"},
        {"binding without a call", ProbeScene("onClick", R"([{"target": "@A#TestProbe"}])"),
         R"(a binding needs the name of an operation in "call")"},
        {"a vector of 200,000 numbers", ProbeScene("offset", Repeat("1", 200'000)),
         "expects a vector [x,y,z], got 200000 numbers"},
        {"a curve of 200,000 bad keys", ProbeScene("ramp", Repeat("[0]", 200'000)),
         "expects curve keys [time,value,inTangent,outTangent], got [0]"},
        {"a list whose last reference is bad",
         ProbeScene("targets", bigList.substr(0, bigList.size() - 1) + R"(,"@B"])"),
         R"(item 200000 "@B": no object "B")"},
        {"nested 100,000 deep", ProbeScene("targets", std::string(100'000, '[') + std::string(100'000, ']')),
         "nested deeper than 64 levels"},
        {"unknown prefab", R"({"objects": [{"prefab": "Nope"}]})", R"(prefab "Nope")"},
        {"prefab name with a folder", R"({"objects": [{"prefab": "../scenes/Good"}]})",
         R"("../scenes/Good" is not a prefab name)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the same file. ExpectRefused ends with the good scene loaded, so
        // the cases don't depend on one another.
        WriteScene("Damaged", c.text);
        ExpectRefused(c.says);
    }
}

TEST_F(DamagedContentTest, ReferencesInACycleLoadButPrefabsInACycleAreRefused)
{
    // Objects may point at each other both ways: that is a graph, not a fault.
    WriteScene("Damaged", R"({"objects": [
        {"name": "A", "components": [{"type": "TestProbe", "fields": {"target": "@B", "targets": ["@A", "@B"]}}]},
        {"name": "B", "components": [{"type": "TestProbe", "fields": {"target": "@A"}}]}]})");
    ASSERT_TRUE(LoadAndRun("Damaged"));
    // A names B before B appears in the file, so the link can be made only once both objects are
    // known.
    EXPECT_EQ(FindByPath("A")->GetComponent<TestProbe>()->target.get(), FindByPath("B"));
    EXPECT_EQ(FindByPath("B")->GetComponent<TestProbe>()->target.get(), FindByPath("A"));
    // ExpectRefused checks that the good scene stays, so it has to be the current one before the
    // prefab cases begin.
    ASSERT_TRUE(LoadAndRun("Good"));

    // A prefab that holds itself, directly or through another, would expand
    // for ever.
    WritePrefab("Rider", R"({"name": "Rider", "children": [{"prefab": "Horse"}]})");
    WritePrefab("Horse",
                R"({"name": "Horse", "children": [{"name": "Saddle", "children": [{"prefab": "Rider"}]}]})");
    WriteScene("Damaged", R"({"objects": [{"prefab": "Rider"}]})");
    // Expansion goes Rider, Horse, Saddle and then Rider again. The fault is reported against
    // Horse because its file holds the reference that closes the circle, although the scene names
    // only Rider.
    ExpectRefused(R"(object "Rider/Horse/Saddle/Rider": prefab "Rider" contains itself)",
                  Content::PrefabPath("Horse"));
    WritePrefab("Loop", R"({"name": "Loop", "children": [{"prefab": "Loop"}]})");
    WriteScene("Damaged", R"({"objects": [{"name": "Holder", "children": [{"prefab": "Loop"}]}]})");
    // The first Loop under Holder is allowed; the one inside it is refused, hence Loop twice in
    // the path.
    ExpectRefused(R"(object "Holder/Loop/Loop": prefab "Loop" contains itself)", Content::PrefabPath("Loop"));
}

// A failed spawn gives back null and puts its message in the caller's error string, so the checks
// read that string and not the log.
TEST_F(DamagedContentTest, ADamagedPrefabFailsItsSpawnAndTheSceneGoesOn)
{
    const struct {
        const char* what;
        std::string text;
        std::string says;
    } cases[] = {
        {"truncated", R"({"name": "Bullet", "compo)", "parse error at line 1"},
        {"unknown component", R"({"name": "Bullet", "components": [{"type": "Rocket"}]})",
         R"(unknown component type "Rocket")"},
        {"wrong type", R"({"name": "Bullet", "components": [{"type": "TestProbe", "fields": {"flag": 1}}]})",
         "expects a bool, got number"},
        {"a list for the object", "[]", "an object is a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WritePrefab("Bullet", c.text);
        // prefabs() returns a reference, so this replaces the scene system's library itself and
        // nothing read for an earlier case is carried over.
        prefabs() = PrefabLibrary(); // the file changed under the library
        std::string error;
        EXPECT_EQ(InstantiatePrefab("Bullet", nullptr, nullptr, nullptr, error), nullptr);
        EXPECT_EQ(error.rfind(Content::PrefabPath("Bullet"), 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        ExpectGoodSceneRuns();
        // The good scene has Canvas as its only root, so a half-built bullet left at the top level
        // would make it two.
        EXPECT_EQ(engine->activeScene().roots().size(), 1u);
    }
}

TEST_F(DamagedContentTest, AFileBeyondTheSizeCapIsRefusedUnread)
{
    std::string huge = R"({"objects": [], "name": ")";
    // The filler alone is as long as the cap, so the JSON around it takes the file past the limit.
    // The text is otherwise well formed, which leaves size as the only ground for refusal.
    huge.append(ContentJson::kMaxFileBytes, 'x');
    WriteScene("Damaged", huge + "\"}");
    ExpectRefused("is larger than 64 MB");
}

} // namespace
} // namespace patrol::test
