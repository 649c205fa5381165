// Reading scene files: every kind of field value, references that point
// forward, faults that refuse the file, values that are logged and skipped.
#include "content_fixture.h"
#include "platform/core/scene.h"
#include "platform/scene/object_path.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/value_json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace patrol::test {
namespace {

// Feeds scene text to SceneFile::ParseScene and checks the objects that LoadAsActiveScene then
// makes active. Faults of structure, such as unknown names, bad references or wrong JSON types,
// give a null file and a message that starts with this path. A value of the right type that the
// field cannot hold is logged instead, and the load goes on with the field's default. One test
// goes the other way and writes live fields back as JSON through ValueJson.
const std::string kFile = "content/scenes/X.json";

// Load parses and then activates, as two steps, so a refused file never touches the active scene.
// Tests that want only the parser's verdict call ParseScene themselves.
class SceneFileTest : public ContentTest {
protected:
    // Loads `text` as the active scene; returns the fault, empty on success.
    std::string Load(const std::string& text)
    {
        std::string error;
        auto file = SceneFile::ParseScene(text, kFile, prefabs(), error);
        if (file != nullptr) file->LoadAsActiveScene("X", 0);
        return error;
    }
    TestProbe* ProbeAt(const std::string& path)
    {
        GameObject* g = FindByPath(path);
        // Null means either that no object has this path or that the object has no TestProbe.
        return g != nullptr ? g->GetComponent<TestProbe>() : nullptr;
    }
};

// One probe takes a value of each field kind, and its references point to a child that comes later
// in the file and is inactive. The closing check on the log shows that no value was dropped on the
// way.
TEST_F(SceneFileTest, SetsEveryKindOfField)
{
    ASSERT_EQ(Load(R"({"name": "X", "objects": [
        {"name": "Canvas", "components": [{"type": "TestProbe", "fields": {
            "flag": true, "count": -7, "speed": 347.6, "label": "hello", "offset": [0.5, -1, 2e3],
            "tint": [1, 0.5, 0], "pace": "Gallop", "ramp": [[0, 0, 0, "Infinity"], [1, 2, 0.5, 0.5]],
            "target": "@Canvas/Panel", "marker": "@Canvas/Panel#TestMarker",
            "targets": ["@Canvas", null, "@Canvas/Panel"],
            "onClick": [{"target": "@Canvas#TestProbe", "call": "Ping"}, {"target": "@Canvas#TestProbe", "call": "Add", "arg": 5}],
            "spawn": "Bullet", "enabled": false}}],
         "children": [{"name": "Panel", "active": false, "components": [{"type": "TestMarker", "fields": {"id": 4}}]}]}
    ]})"),
              "");
    TestProbe* p = ProbeAt("Canvas");
    ASSERT_NE(p, nullptr);
    GameObject* panel = FindByPath("Canvas/Panel");
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->count, -7);
    EXPECT_EQ(p->speed, 347.6f);
    EXPECT_EQ(p->label, "hello");
    EXPECT_EQ(p->offset, Vec3(0.5f, -1, 2000));
    // The file gives three numbers; the missing alpha becomes 1.
    EXPECT_EQ(p->tint, Color(1, 0.5f, 0, 1));
    EXPECT_EQ(p->pace, Pace::Gallop);
    ASSERT_EQ(p->ramp.keys.size(), 2u);
    // JSON has no infinite number, so the file spells it as the string "Infinity". The out tangent
    // is the fourth item of a key, and the value is the second.
    EXPECT_TRUE(std::isinf(p->ramp.keys[0].outTangent));
    EXPECT_EQ(p->ramp.keys[1].value, 2);
    EXPECT_EQ(p->target.get(), panel);
    EXPECT_EQ(p->marker.get(), panel->GetComponent<TestMarker>());
    // A null in a list keeps its place as an empty reference, so the later items do not move up.
    ASSERT_EQ(p->targets.size(), 3u);
    EXPECT_EQ(p->targets[1].get(), nullptr);
    EXPECT_EQ(p->targets[2].get(), panel);
    EXPECT_EQ(p->spawn.name, "Bullet");
    EXPECT_FALSE(p->enabled);
    EXPECT_FALSE(panel->activeSelf());

    // The calls run in spite of the probe being disabled. Ping raises pings to 1, and Add with 5
    // takes count from -7 to -2.
    InvokeAll(p->onClick);
    EXPECT_EQ(p->pings, 1);
    EXPECT_EQ(p->count, -2);
    EXPECT_TRUE(Log::Peek().empty());
}

TEST_F(SceneFileTest, WritesValuesAsContentReadsThem)
{
    ASSERT_EQ(Load(R"({"objects": [{"name": "A", "components": [{"type": "TestProbe", "fields": {
        "speed": 347.6, "tint": [0.1, 0.2, 0.3], "marker": "@A/B#TestMarker", "targets": [null, "@A/B"],
        "pace": "Trot", "ramp": [[0, 1, "-Infinity", 0]],
        "onClick": [{"target": "@A#TestProbe", "call": "Add", "arg": 2}]}}],
        "children": [{"name": "B", "components": [{"type": "TestMarker"}]}]}]})"),
              "");
    TestProbe* p = ProbeAt("A");
    const TypeInfo& type = p->type();
    auto write = [&](const char* field) {
        // Reads the live value through the type's field table and hands ReferenceText over to turn
        // object references into text. The result of FindField is dereferenced unchecked, so each
        // name below has to be a real field.
        return ValueJson::Write(type.FindField(field)->get(p), *type.FindField(field), ReferenceText).dump();
    };
    // Widened to a double, the stored float would print as 347.6000061035156; the writer gives the
    // short form that content uses.
    EXPECT_EQ(write("speed"), "347.6");
    EXPECT_EQ(write("count"), "0");
    // Alpha is written out even though the file left it at its default, so three numbers come back
    // as four.
    EXPECT_EQ(write("tint"), "[0.1,0.2,0.3,1]");
    // This field is not in the file, so what is written is the probe's own default.
    EXPECT_EQ(write("offset"), "[1,2,3]");
    EXPECT_EQ(write("marker"), R"("@A/B#TestMarker")");
    EXPECT_EQ(write("target"), "null");
    EXPECT_EQ(write("targets"), R"([null,"@A/B"])");
    EXPECT_EQ(write("pace"), R"("Trot")");
    EXPECT_EQ(write("ramp"), R"([[0,1,"-Infinity",0]])");
    // The keys come out in alphabetical order, not in the file's order of target, call, arg. Text
    // comparisons have to expect that.
    EXPECT_EQ(write("onClick"), R"([{"arg":2,"call":"Add","target":"@A#TestProbe"}])");
    EXPECT_EQ(write("spawn"), R"("")");
}

// A comes first in the file but refers to B/C, which comes last. Passing needs the whole tree to
// exist before references are resolved, and the references to be set before the first Awake.
TEST_F(SceneFileTest, ReferencesMayPointForwardAndAreSetBeforeAwake)
{
    ASSERT_EQ(Load(R"({"objects": [
        {"name": "A", "components": [{"type": "TestProbe", "fields": {"target": "@B/C", "marker": "@B/C"}}],
         "children": [{"name": "A1", "components": [{"type": "TestProbe"}]}]},
        {"name": "Off", "active": false, "components": [{"type": "TestProbe"}]},
        {"name": "B", "children": [{"name": "C", "components": [{"type": "TestMarker", "fields": {"id": 9}}, {"type": "TestProbe"}]}]}
    ]})"),
              "");
    TestProbe* a = ProbeAt("A");
    // Recorded by the probe during its own Awake; looking at target after the load would not show
    // that it was set in time.
    EXPECT_TRUE(a->targetAtAwake);
    EXPECT_EQ(a->target.get(), FindByPath("B/C"));
    ASSERT_NE(a->marker.get(), nullptr); // an object given where a component is wanted: its component
    EXPECT_EQ(a->marker->id, 9);
    // Depth-first in file order; the inactive object does not wake.
    EXPECT_EQ(TestProbe::awakeOrder(), (std::vector<std::string>{"A", "A1", "C"}));
}

TEST_F(SceneFileTest, StructuralFaultsRefuseTheFileNamingFileAndObject)
{
    // The 70 levels are more than the limit of 64 by themselves. The brackets are balanced, so
    // depth is the only thing wrong with the text.
    const std::string deep = std::string(70, '[') + std::string(70, ']');
    // Most messages name the file, then the object's path, then the field. A repeated key, a
    // syntax error and excess depth name no object, as they concern the JSON text and not the
    // objects it describes.
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    } cases[] = {
        {"unknown type", R"({"objects": [{"name": "Canvas", "components": [{"type": "Buton"}]}]})",
         kFile + R"(: object "Canvas": unknown component type "Buton")"},
        {"unknown field",
         R"({"objects": [{"name": "Canvas", "children": [{"name": "Panel", "components": [{"type": "TestProbe", "fields": {"colr": 1}}]}]}]})",
         kFile + R"(: object "Canvas/Panel": unknown field "colr" on TestProbe)"},
        {"bad path",
         R"({"objects": [{"name": "A", "components": [{"type": "TestProbe", "fields": {"target": "@A/Nope"}}]}]})",
         kFile + R"(: object "A": field "target" on TestProbe: "@A/Nope": no object "A/Nope")"},
        {"missing component",
         R"({"objects": [{"name": "A", "components": [{"type": "TestProbe", "fields": {"marker": "@A"}}]}]})",
         kFile + R"(: object "A": field "marker" on TestProbe: "@A": that object has no TestMarker)"},
        {"wrong JSON type",
         R"({"objects": [{"name": "A", "components": [{"type": "TestProbe", "fields": {"count": "three"}}]}]})",
         kFile + R"(: object "A": field "count" on TestProbe: expects an integer, got string)"},
        {"fraction for an int",
         R"({"objects": [{"name": "A", "components": [{"type": "TestProbe", "fields": {"count": 2.5}}]}]})",
         kFile + R"(: object "A": field "count" on TestProbe: expects an integer, got 2.5)"},
        {"short vector",
         R"({"objects": [{"name": "A", "components": [{"type": "TestProbe", "fields": {"offset": [1, 2]}}]}]})",
         kFile + R"(: object "A": field "offset" on TestProbe: expects a vector [x,y,z], got 2 numbers)"},
        {"unknown operation",
         R"({"objects": [{"name": "A", "components": [{"type": "TestProbe", "fields": {"onClick": [{"target": "@A#TestProbe", "call": "Pong"}]}}]}]})",
         kFile + R"(: object "A": field "onClick" on TestProbe: item 0 TestProbe has no operation "Pong")"},
        {"wrong argument",
         R"({"objects": [{"name": "A", "components": [{"type": "TestProbe", "fields": {"onClick": [{"target": "@A#TestProbe", "call": "Add", "arg": "x"}]}}]}]})",
         kFile +
             R"(: object "A": field "onClick" on TestProbe: item 0 operation "Add" of TestProbe takes an integer argument)"},
        {"run-time state",
         R"({"objects": [{"name": "A", "components": [{"type": "TestProbe", "fields": {"pings": 3}}]}]})",
         kFile + R"(: object "A": field "pings" on TestProbe is run-time state, not settable)"},
        {"unknown key", R"({"objects": [{"name": "A", "activ": false}]})",
         kFile + R"(: object "A": unknown key "activ")"},
        {"key twice", R"({"objects": [{"name": "A", "name": "B"}]})",
         kFile + R"(: key "name" appears twice in one object)"},
        {"invalid JSON", R"({"objects": [{"name": "A",]})", kFile + ": parse error at line 1, column 27"},
        {"too deep",
         R"({"objects": [{"name": "A", "components": [{"type": "TestProbe", "fields": {"ramp": )" + deep +
             "}}]}]}",
         kFile + ": nested deeper than 64 levels"},
        {"not a scene", "[]", kFile + ": a scene is a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_EQ(SceneFile::ParseScene(c.text, kFile, prefabs(), error), nullptr);
        // Only the start is compared, which leaves room for the parser's own wording after a
        // position. In the invalid JSON case column 27 is the "]" that follows the trailing comma.
        EXPECT_EQ(error.substr(0, c.message.size()), c.message) << error;
    }
    // Nothing here was activated, so this shows that parsing alone puts no objects into the scene.
    EXPECT_TRUE(engine->activeScene().roots().empty());
}

// The numbers are valid JSON but too large for their fields: 1e39 is above the float limit of
// about 3.4e38, and 3000000000 is above the int limit of 2147483647. "Canter" is a string, as the
// field wants, but no name of the enum. Each costs only its own field.
TEST_F(SceneFileTest, UnusableValuesAreLoggedAndKeepTheDefault)
{
    ASSERT_EQ(Load(R"({"objects": [{"name": "A", "transform": {"position": [1, 1e39, 0], "scale": [2, 2, 2]},
        "components": [{"type": "TestProbe", "fields": {
            "speed": 1e39, "pace": "Canter", "count": 3000000000, "tint": [1, 1e300, 1], "flag": true}}]}]})"),
              "");
    TestProbe* p = ProbeAt("A");
    EXPECT_EQ(p->speed, 1.5f);
    EXPECT_EQ(p->pace, Pace::Walk);
    EXPECT_EQ(p->count, 0);
    EXPECT_EQ(p->tint, Color::white());
    EXPECT_TRUE(p->flag);
    // One bad component drops the whole vector: the usable x of 1 is not applied either. The scale
    // next to it is.
    EXPECT_EQ(p->transform()->localPosition(), Vec3::zero());
    EXPECT_EQ(p->transform()->localScale(), Vec3(2, 2, 2));
    EXPECT_TRUE(Logged(
        kFile +
        R"(: object "A": field "speed" on TestProbe: a number beyond the float range; it keeps its default)"));
    EXPECT_TRUE(Logged(R"(field "pace" on TestProbe: "Canter" is not a name of Pace)"));
    EXPECT_TRUE(Logged(R"(field "count" on TestProbe: 3000000000 is beyond the int range)"));
    // The log uses the field's name, localPosition, though the file's key is "position".
    EXPECT_TRUE(Logged(R"(field "localPosition" on Transform: a number beyond the float range)"));
    // One entry for each bad value: position, speed, pace, count and tint.
    EXPECT_EQ(Log::Peek().size(), 5u);
}

TEST_F(SceneFileTest, TransformsAreLocalWithEulerDegrees)
{
    ASSERT_EQ(
        Load(R"({"objects": [{"name": "A", "transform": {"position": [10, 0, 0], "rotation": [0, 90, 0]},
        "children": [{"name": "B", "transform": {"position": [0, 0, 1], "scale": [1, 2, 1]}}]}]})"),
        "");
    Transform* b = FindByPath("A/B")->transform();
    EXPECT_EQ(b->localPosition(), Vec3(0, 0, 1));
    // The 90 degrees about y turn B's local (0, 0, 1) into (1, 0, 0), and A's position of 10 on x
    // brings it to (11, 0, 0). The rotation brings rounding with it, hence the tolerance.
    EXPECT_LT(Vec3::Distance(b->position(), Vec3(11, 0, 0)), 1e-5f);
    EXPECT_LT(std::fabs(FindByPath("A")->transform()->localEulerAngles().y - 90), 1e-3f);
    EXPECT_EQ(b->localScale(), Vec3(1, 2, 1));
}

} // namespace
} // namespace patrol::test
