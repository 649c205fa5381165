// Prefabs: instances in scene files with overrides, nested prefabs, and
// copies made at run time; references inside a prefab start at its root.
#include "content_fixture.h"
#include "platform/core/scene.h"
#include "platform/scene/object_path.h"
#include "platform/scene/scene_file.h"

#include <gtest/gtest.h>

namespace patrol::test {
namespace {

// Writes prefab files, then instantiates them through scene text or directly from code, and checks
// what the copies hold. Each copy gets its own objects, and references written in a prefab resolve
// inside that copy, while those in a scene's overrides resolve in the scene. Overrides are applied
// from the inside out, so the file that contains an instance wins over the prefab. Faults come
// back as text from scene loads and InstantiatePrefab, and as exceptions from Instantiate.
const char* kHorse = R"({"name": "Horse", "tag": "Horse",
    "components": [{"type": "TestProbe", "fields": {"target": "@Saddle/Strap", "marker": "@Saddle#TestMarker", "targets": ["@"]}}],
    "children": [{"name": "Saddle", "components": [{"type": "TestMarker", "fields": {"id": 1}}],
                  "children": [{"name": "Strap"}]}]})";

class ScenePrefabTest : public ContentTest {
protected:
    void SetUp() override
    {
        ContentTest::SetUp();
        // Written before each test body, so any scene or prefab text below may name Horse.
        WritePrefab("Horse", kHorse);
    }
    std::string Load(const std::string& text)
    {
        std::string error;
        // The path only labels messages here, since the text is passed in. On a fault ParseScene
        // returns null, nothing is loaded and the active scene stays as it was.
        auto file = SceneFile::ParseScene(text, "content/scenes/Stable.json", prefabs(), error);
        if (file != nullptr) file->LoadAsActiveScene("Stable", 0);
        return error;
    }
};

// An override key is a path from the instance's root, then "#" and a type; with no path, as in
// "#TestProbe", it means the root itself. The "@Horse" value is written in the scene, so it finds
// the first instance rather than the overridden copy, which is named Spare.
TEST_F(ScenePrefabTest, InstancesTakeOverridesAndKeepTheirReferencesInside)
{
    ASSERT_EQ(Load(R"({"objects": [
        {"prefab": "Horse"},
        {"prefab": "Horse", "name": "Spare", "active": false, "tag": "Untagged",
         "transform": {"position": [5, 0, 0]},
         "overrides": {"Saddle#TestMarker": {"id": 7}, "#TestProbe": {"label": "spare", "target": "@Horse"}}}
    ]})"),
              "");
    GameObject* first = FindByPath("Horse");
    GameObject* spare = FindByPath("Spare");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(spare, nullptr);
    TestProbe* p1 = first->GetComponent<TestProbe>();
    TestProbe* p2 = spare->GetComponent<TestProbe>();
    EXPECT_EQ(first->tag, "Horse");
    EXPECT_EQ(p1->target.get(), FindByPath("Horse/Saddle/Strap"));
    EXPECT_EQ(p1->marker->id, 1);
    ASSERT_EQ(p1->targets.size(), 1u);
    EXPECT_EQ(p1->targets[0].get(), first); // "@" is the prefab's root
    // The second copy: its own saddle, the overridden values, a scene path
    // for the override written in the scene.
    EXPECT_EQ(p2->marker.get(), FindByPath("Spare/Saddle")->GetComponent<TestMarker>());
    EXPECT_EQ(p2->marker->id, 7);
    EXPECT_EQ(p2->label, "spare");
    EXPECT_EQ(p2->target.get(), first);
    EXPECT_EQ(spare->tag, "Untagged");
    EXPECT_FALSE(spare->activeSelf());
    EXPECT_EQ(spare->transform()->localPosition(), Vec3(5, 0, 0));
    // Spare is inactive from the start, so its probe has not woken and only the first instance is
    // listed.
    EXPECT_EQ(TestProbe::awakeOrder(), std::vector<std::string>{"Horse"});
}

TEST_F(ScenePrefabTest, PrefabsNestAndOverrideWhatTheyContain)
{
    // The marker's id passes through three files: 1 in Horse, 3 in Stable's override, 4 in the
    // scene's. The scene reaches it as "Mare/Saddle" because the nested instance goes by its new
    // name, not by Horse.
    WritePrefab("Stable", R"({"name": "Stable", "children": [
        {"prefab": "Horse", "name": "Mare", "overrides": {"Saddle#TestMarker": {"id": 3}}},
        {"name": "Gate", "components": [{"type": "TestProbe", "fields": {"marker": "@Mare/Saddle"}}]}]})");
    ASSERT_EQ(
        Load(R"({"objects": [{"prefab": "Stable", "overrides": {"Mare/Saddle#TestMarker": {"id": 4}}}]})"),
        "");
    TestProbe* gate = FindByPath("Stable/Gate")->GetComponent<TestProbe>();
    ASSERT_NE(gate->marker.get(), nullptr);
    EXPECT_EQ(gate->marker->id, 4); // the outermost file has the last word
    // Horse's own "@Saddle/Strap" still starts at the nested instance, Mare, and not at the root
    // of the prefab around it.
    EXPECT_EQ(FindByPath("Stable/Mare")->GetComponent<TestProbe>()->target.get(),
              FindByPath("Stable/Mare/Saddle/Strap"));
}

TEST_F(ScenePrefabTest, FaultsInPrefabsNameTheirFile)
{
    WritePrefab("Loop", R"({"name": "Loop", "children": [{"prefab": "Loop"}]})");
    WritePrefab("Bad",
                R"({"name": "Bad", "components": [{"type": "TestProbe", "fields": {"target": "@Nope"}}]})");
    const std::string prefabsDir = Content::root() + "/prefabs/";
    // The file named is the one where the fault is written: the prefab's for a bad reference
    // inside it, the scene's for a bad override. The object named is the deepest one reached, so a
    // missing "Stirrup" is reported on Horse, but a missing component or field on Horse/Saddle.
    struct Case {
        const char* text;
        std::string message;
    } cases[] = {
        {R"({"objects": [{"prefab": "Loop"}]})",
         prefabsDir + R"(Loop.json: object "Loop/Loop": prefab "Loop" contains itself)"},
        {R"({"objects": [{"prefab": "Bad"}]})",
         prefabsDir + R"(Bad.json: object "Bad": field "target" on TestProbe: "@Nope": no object "Nope")"},
        {R"({"objects": [{"prefab": "Missing"}]})",
         R"(content/scenes/Stable.json: object "Missing": prefab "Missing" ()" + prefabsDir +
             "Missing.json: cannot be read)"},
        {R"({"objects": [{"prefab": "../scenes/Stable"}]})",
         R"(prefab "../scenes/Stable" ("../scenes/Stable" is not a prefab name))"},
        {R"({"objects": [{"prefab": "Horse", "overrides": {"Stirrup#TestMarker": {"id": 1}}}]})",
         R"(content/scenes/Stable.json: object "Horse": override "Stirrup#TestMarker": no object "Stirrup")"},
        {R"({"objects": [{"prefab": "Horse", "overrides": {"Saddle#TestProbe": {"flag": true}}}]})",
         R"(content/scenes/Stable.json: object "Horse/Saddle": override "Saddle#TestProbe": no TestProbe here)"},
        {R"({"objects": [{"prefab": "Horse", "overrides": {"Saddle#TestMarker": {"idd": 1}}}]})",
         R"(content/scenes/Stable.json: object "Horse/Saddle": unknown field "idd" on TestMarker)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string error = Load(c.text);
        // Searched for as a part, not compared whole, because some expected messages are only a
        // fragment of the full text.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // Every load above failed, and none of them left an object behind.
    EXPECT_TRUE(engine->activeScene().roots().empty());
}

TEST_F(ScenePrefabTest, RunTimeCopiesArePlacedAndWakeWhole)
{
    GameObject* parent = GameObject::Create("Yard");
    GameObject* copy =
        Instantiate(Prefab{"Horse"}, Vec3(1, 2, 3), Quaternion::Euler(0, 90, 0), parent->transform());
    EXPECT_EQ(copy->name, "Horse(Clone)");
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    EXPECT_LT(Vec3::Distance(copy->transform()->position(), Vec3(1, 2, 3)), 1e-5f);
    TestProbe* p = copy->GetComponent<TestProbe>();
    // The prefab's references were already set when Awake ran, so game code may use them there.
    EXPECT_TRUE(p->targetAtAwake);
    EXPECT_EQ(p->target.get(), copy->transform()->Find("Saddle/Strap")->gameObject());
    EXPECT_EQ(UniquePath(*p->target), "Yard/Horse(Clone)/Saddle/Strap");

    GameObject* second = Instantiate(Prefab{"Horse"});
    // Without a parent argument the copy becomes a root.
    EXPECT_EQ(second->transform()->parent(), nullptr);
    EXPECT_NE(second->GetComponent<TestProbe>()->marker.get(), p->marker.get());
}

TEST_F(ScenePrefabTest, UnsetOrBrokenPrefabsRaiseInsteadOfReturningNull)
{
    EXPECT_THROW(Instantiate(Prefab{}), NullReferenceError);
    try {
        Instantiate(Prefab{"Missing"});
        // Without this line the test would pass when Instantiate throws nothing.
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Missing.json: cannot be read"), std::string::npos) << e.what();
    }
    std::string error;
    // The form that does not throw: it returns null and puts the reason in the error string, so
    // its callers have to check for null.
    EXPECT_EQ(InstantiatePrefab("Missing", nullptr, nullptr, nullptr, error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(engine->activeScene().roots().empty());
}

} // namespace
} // namespace patrol::test
