// The driver end to end: a small content folder, a script, its answers.
#include "platform/app/application.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/driver/driver.h"
#include "register_game.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace patrol {
namespace {

namespace fs = std::filesystem;

// Counts presses, so scripts can see operations and fields by name.
class Counter : public Behaviour {
public:
    // Scripts read this as the witness that a click really arrived: it goes up by one for each
    // `press` that the scene's button calls.
    int presses = 0;
    // A float on purpose: a value such as 347.6 has no exact float, so it shows whether `get`
    // prints the short decimal that was set.
    float speed = 1.5f;
    // Scripts write and read this reference as text, an "@" followed by the object's path.
    Ref<GameObject> target;
    void press() { ++presses; }
    void add(int n) { presses += n; }
    int doubled() { return presses * 2; }
    static void Describe(TypeBuilder<Counter>& t)
    {
        // The strings here are the names that scripts and the scene's `onClick` use; a command
        // such as `call Manager#Counter.add 5` finds the method through them, so renaming one
        // means changing the scripts too.
        t.Field<&Counter::presses>("presses")
            .Field<&Counter::speed>("speed")
            .Field<&Counter::target>("target")
            .Op<&Counter::press>("press")
            .Op<&Counter::add>("add")
            .Op<&Counter::doubled>("doubled");
    }
};

// Positions are centres on a 1280 by 720 screen, so Cover at 640, 360 spans all of it, and as the
// last child of Canvas it is drawn over its siblings. The two children named Item are there for
// the `[1]` suffix that tells namesakes apart. Panel and Cover start inactive so that scripts can
// switch them on.
constexpr const char* kScene = R"({
  "name": "Demo",
  "objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Look", "components": [{"type": "Widget", "fields": {"width": 1280, "height": 720}},
                                      {"type": "TouchLookArea"}]},
      {"name": "Title", "components": [{"type": "Text", "fields": {"text": "Mounted Patrol"}}]},
      {"name": "Panel", "active": false},
      {"name": "OpenButton", "components": [{"type": "Button", "fields": {
        "x": 640, "y": 360, "width": 200, "height": 80,
        "onClick": [{"target": "@Canvas/Panel", "call": "SetActive", "arg": true},
                    {"target": "@Manager#Counter", "call": "press"}]}}],
       "children": [{"name": "Icon", "components": [{"type": "Image", "fields": {"width": 40, "height": 40}}]}]},
      {"name": "Item"}, {"name": "Item"},
      {"name": "Stick", "components": [{"type": "Image", "fields": {"x": 150, "y": 150, "width": 200, "height": 200}},
                                       {"type": "VirtualStick"}]},
      {"name": "FireButton", "components": [{"type": "Image", "fields": {"x": 1150, "y": 160}},
                                            {"type": "TouchButton", "fields": {"buttonName": "Attack"}}]},
      {"name": "Cover", "active": false, "components": [{"type": "Image", "fields": {
        "x": 640, "y": 360, "width": 1280, "height": 720, "color": [0, 0, 0, 0.6]}}]}
    ]},
    {"name": "Manager", "components": [{"type": "Counter", "fields": {"target": "@Canvas/Title"}}]}
  ]
})";

// Gives each test its own small content folder on disk and runs scripts against it through a real
// Driver, so the tests see only what a script's author would see: one JSON answer per command.
class DriverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterGameTypes();
        // Demo.json names a component of type "Counter", which the game itself does not have, so
        // it must be registered before a driver loads the scene.
        TypeRegistry::Get().Add<Counter>("Counter");
        Log::Clear();
        // The process id keeps test processes that run side by side out of each other's folders.
        root = fs::temp_directory_path() / ("driver-test-" + std::to_string(::getpid()));
        fs::create_directories(root / "content" / "scenes");
        // The order of this list gives the scene indices: Demo is 0 and is where a run starts,
        // Second is 1.
        Write(root / "content" / "build.json", R"({"scenes": ["Demo", "Second"]})");
        Write(root / "content" / "scenes" / "Demo.json", kScene);
        Write(root / "content" / "scenes" / "Second.json",
              R"({"name": "Second", "objects": [{"name": "Only"}]})");
        Write(root / "content" / "settings.json", "{}");
    }
    void TearDown() override
    {
        fs::remove_all(root);
        // The `net` command changes a setting that outlives the driver, so it is put back here;
        // otherwise a test that ran `net none` would leave the tests after it in the same process
        // offline.
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    // The stream is a temporary, so the file is flushed and closed by the end of the statement and
    // a driver can read it at once. The folder must already exist, since opening a stream creates
    // none.
    static void Write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

    // Runs the script; returns the answers, one JSON object per line.
    std::vector<nlohmann::json> Run(const std::string& script, bool strict = false, int* status = nullptr)
    {
        // Each call builds a new Driver but uses the same data folder, so a second Run in one test
        // behaves like a later start of the program: scene changes are gone, saved prefs are still
        // there.
        DriverOptions o;
        o.contentDir = (root / "content").string();
        o.dataDir = (root / "data").string();
        o.strict = strict;
        Driver driver(o);
        std::istringstream in(script);
        std::ostringstream out;
        int code = driver.Run(in, out);
        if (status != nullptr) *status = code;
        std::vector<nlohmann::json> answers;
        std::istringstream lines(out.str());
        // Parsing throws on a line that is not JSON, so stray text in the output fails the test
        // even where no check looks at that line.
        for (std::string line; std::getline(lines, line);) answers.push_back(nlohmann::json::parse(line));
        return answers;
    }

    fs::path root;
};

TEST_F(DriverTest, StartsInTheFirstSceneAndReachesObjectsByPath)
{
    // The comment and the blank line give no answer, so the eleven lines of script leave nine
    // answers and a[0] belongs to `scene`. Indices below count commands, not lines.
    auto a = Run("# a comment\n\nscene\nactive Canvas/Panel\nclick Canvas/OpenButton\nactive Canvas/Panel\n"
                 "text Canvas/Title\nget Manager#Counter.presses\nget #Counter.target\nchildren Canvas\n"
                 "active Nope\n");
    ASSERT_EQ(a.size(), 9u);
    EXPECT_EQ(a[0]["scene"], "Demo");
    EXPECT_EQ(a[0]["index"], 0);
    EXPECT_EQ(a[1]["value"], false);
    EXPECT_EQ(a[2]["ok"], true);
    EXPECT_EQ(a[3]["value"], true);
    EXPECT_EQ(a[4]["value"], "Mounted Patrol");
    // One click ran both entries of the button's `onClick`: a[3] shows the panel switched on, and
    // this shows the counter pressed once.
    EXPECT_EQ(a[5]["value"], 1);
    // `#Counter` with no path before it finds the component wherever it sits in the scene, here on
    // Manager.
    EXPECT_EQ(a[6]["value"], "@Canvas/Title");
    EXPECT_EQ(a[7]["value"], nlohmann::json({"Canvas/Look", "Canvas/Title", "Canvas/Panel",
                                             "Canvas/OpenButton", "Canvas/Item", "Canvas/Item[1]",
                                             "Canvas/Stick", "Canvas/FireButton", "Canvas/Cover"}));
    // Asking whether an absent object is active is answered with null and is not an error, so a
    // script can test for existence this way.
    EXPECT_TRUE(a[8]["value"].is_null());
}

// A finger presses what is drawn topmost at the button's centre: a picture
// drawn over it takes the press, and the answer names it; the button's own
// icon does not stand in its way, and a cover that shows nothing hides
// nothing. `visible` says the same of what a player sees.
TEST_F(DriverTest, ACoveredButtonRefusesTheClickAndSaysWhatCoversIt)
{
    auto a =
        Run("click Canvas/OpenButton\nsetactive Canvas/Cover true\nclick Canvas/OpenButton\n"
            "visible Canvas/OpenButton\nget Manager#Counter.presses\n"
            "set Canvas/Cover#Image.color [0,0,0,0]\nvisible Canvas/OpenButton\nclick Canvas/OpenButton\n"
            "setactive Canvas false\nvisible Canvas/OpenButton\nvisible Nope\n");
    ASSERT_EQ(a.size(), 11u);
    EXPECT_EQ(a[0]["ok"], true) << a[0].dump();
    EXPECT_EQ(a[2]["ok"], false);
    EXPECT_EQ(a[2]["error"], "button \"Canvas/OpenButton\" is covered by \"Canvas/Cover\"");
    EXPECT_EQ(a[3]["value"], false);
    EXPECT_EQ(a[3]["why"], "is covered by \"Canvas/Cover\"");
    // Still 1 from the first click: the refused click did not reach `onClick`.
    EXPECT_EQ(a[4]["value"], 1);
    // Cover is still active and on top here, but its alpha was set to 0, so it neither hides the
    // button nor takes the press.
    EXPECT_EQ(a[6]["value"], true);
    EXPECT_EQ(a[7]["ok"], true) << a[7].dump();
    EXPECT_EQ(a[9]["value"], false);
    EXPECT_EQ(a[9]["why"], "is not active");
    EXPECT_TRUE(a[10]["value"].is_null());
}

// The touch buttons, the stick and the look area take a finger only where
// the screen shows them uncovered, as `click` does; a finger on a control
// that a panel comes over lifts after the frame, as it would on the glass,
// and goes down again only once the control shows. Keys and the mouse's
// wheel are no widgets and go through as they are.
TEST_F(DriverTest, FingersTouchOnlyWhatIsShownAndLiftWhenItIsCovered)
{
    // The script goes through four stages: press all three controls, cover them and run a frame,
    // try them again while covered, then uncover them and press afresh. The `frames 1` after the
    // cover matters, because fingers are lifted by the frame and not by `setactive`.
    auto a =
        Run("button down Attack\naxis Horizontal 0.5\naxis \"Mouse X\" 2\nframes 1\n"
            "get Canvas/FireButton#TouchButton.pressed\nget Canvas/Stick#VirtualStick.horizontal\n"
            "setactive Canvas/Cover true\nget Canvas/FireButton#TouchButton.pressed\nframes 1\n"
            "get Canvas/FireButton#TouchButton.pressed\nget Canvas/Stick#VirtualStick.dragging\n"
            "button down Attack\naxis Vertical 1\naxis \"Mouse Y\" 1\naxis Vertical 0\nbutton up Attack\n"
            "key down Space\naxis \"Mouse ScrollWheel\" 0.5\nbutton down Jump\n"
            "setactive Canvas/Cover false\nbutton down Attack\naxis Vertical -1\n"
            "get Canvas/Stick#VirtualStick.horizontal\nsetactive Canvas/FireButton false\n"
            "get Canvas/FireButton#TouchButton.pressed\nsetactive Canvas/FireButton true\nframes 1\n"
            "get Canvas/FireButton#TouchButton.pressed\nbutton down Attack\n"
            "get Canvas/FireButton#TouchButton.pressed\n");
    ASSERT_EQ(a.size(), 30u);
    for (int i : {0, 1, 2}) EXPECT_EQ(a[i]["ok"], true) << a[i].dump();
    EXPECT_EQ(a[4]["value"], true);
    EXPECT_EQ(a[5]["value"], 0.5);
    EXPECT_EQ(a[7]["value"], true) << "still down until a frame shows the cover";
    EXPECT_EQ(a[9]["value"], false);
    EXPECT_EQ(a[10]["value"], false);
    EXPECT_EQ(a[11]["error"], "the Attack button \"Canvas/FireButton\" is covered by \"Canvas/Cover\"");
    EXPECT_EQ(a[12]["error"], "the stick \"Canvas/Stick\" is covered by \"Canvas/Cover\"");
    EXPECT_EQ(a[13]["error"], "the look area \"Canvas/Look\" is covered by \"Canvas/Cover\"");
    // Letting go is accepted under the cover: `axis Vertical 0` and `button up Attack` ask for no
    // new touch. The key and the wheel pass because they touch no widget.
    for (int i : {14, 15, 16, 17}) EXPECT_EQ(a[i]["ok"], true) << a[i].dump();
    EXPECT_EQ(a[18]["error"], "no Jump button is on this screen");
    EXPECT_EQ(a[20]["ok"], true) << a[20].dump();
    // A finger that went down afresh holds only what it is given now.
    EXPECT_EQ(a[21]["ok"], true) << a[21].dump();
    // Horizontal was 0.5 before the cover. The finger lifted since then, and the new touch gave
    // only Vertical, so the old half must not come back.
    EXPECT_EQ(a[22]["value"], 0);
    // A control switched off under the finger lets go at once; shown again,
    // it stays up until pressed again.
    EXPECT_EQ(a[24]["value"], false);
    EXPECT_EQ(a[27]["value"], false);
    EXPECT_EQ(a[29]["value"], true);
}

TEST_F(DriverTest, SetCallAndTiming)
{
    auto a = Run("set Manager#Counter.speed 347.6\nget Manager#Counter.speed\ncall Manager#Counter.add 5\n"
                 "call Manager#Counter.doubled\nframes 10\nseconds 118.4\nset Manager#Counter.target "
                 "\"@Canvas/Item[1]\"\nget Manager#Counter.target\nload second\n");
    ASSERT_EQ(a.size(), 9u);
    // Compares the printed text, not the number: the nearest float to 347.6 is about 347.600006,
    // and a plain widening to double would print those extra digits.
    EXPECT_EQ(a[1]["value"].dump(), "347.6");
    // `add 5` took presses from 0 to 5, and `doubled` returns 5 * 2.
    EXPECT_EQ(a[3]["result"], 10);
    // The count stands at 1 before the first `frames` command, so ten more make 11.
    EXPECT_EQ(a[4]["frame"], 11);
    // A second is 60 frames: 118.4 * 60 = 7104, added to the 11 already counted.
    EXPECT_EQ(a[5]["frame"], 11 + 7104);
    EXPECT_EQ(a[7]["value"], "@Canvas/Item[1]");
    // The script asked for "second" in lower case; scene names are matched without regard to case,
    // and the answer gives the name as the scene spells it.
    EXPECT_EQ(a[8]["scene"], "Second");
    EXPECT_EQ(a[8]["index"], 1);
}

TEST_F(DriverTest, BadCommandsAnswerWithAnErrorAndTheRunGoesOn)
{
    const char* script =
        "jump\nget Canvas/Nope#Text.text\nget Canvas/Title#Text.colr\nset Manager#Counter.presses "
        "\"many\"\ncall Manager#Counter.nothing\nclick Canvas/Panel\nframes -3\nload Nowhere\n"
        "text \"unterminated\nkey down Banana\nscene\n";
    auto a = Run(script);
    ASSERT_EQ(a.size(), 11u);
    // The bound leaves out the last answer, which belongs to the valid `scene` that proves the run
    // went on after ten failures.
    for (std::size_t i = 0; i + 1 < a.size(); ++i) {
        EXPECT_EQ(a[i]["ok"], false) << a[i].dump();
        EXPECT_FALSE(a[i]["error"].get<std::string>().empty());
    }
    EXPECT_EQ(a[0]["cmd"], "jump");
    EXPECT_NE(a[1]["error"].get<std::string>().find("Canvas/Nope"), std::string::npos);
    EXPECT_NE(a[2]["error"].get<std::string>().find("colr"), std::string::npos);
    EXPECT_EQ(a.back()["ok"], true);

    int status = 0;
    auto strict = Run("jump\nscene\n", true, &status);
    // Strict mode stops at the first failure, so `scene` is not run, one answer comes out and the
    // exit status is 2.
    EXPECT_EQ(status, 2);
    EXPECT_EQ(strict.size(), 1u);
}

// A typo in a script never passes unnoticed: every command with one word too
// many fails naming the stray word (and --strict stops there), and the same
// line without it works.
TEST_F(DriverTest, EveryCommandRefusesAStrayWord)
{
    // Each line must work on its own in this order within one run, as they share a scene.
    // `destroy` and `quit` are kept out and added at the end, since the one removes an object that
    // lines here use and the other ends the run.
    const char* lines[] = {"scene",
                           "timescale",
                           "frames 1",
                           "seconds 0.5",
                           "key tap Return",
                           "button up Attack",
                           "axis Horizontal 0.5",
                           "get Manager#Counter.presses",
                           "set Manager#Counter.speed 2",
                           "call Manager#Counter.add 1",
                           "call Manager#Counter.press",
                           "active Canvas/Panel",
                           "visible Canvas/Title",
                           "setactive Canvas/Panel false",
                           "new Probe Canvas",
                           "add Manager Counter",
                           "find Counter",
                           "children Canvas",
                           "tag Canvas/Item Untagged",
                           "move Canvas/Item 1 2 3",
                           "pos Canvas/Item",
                           "text Canvas/Title",
                           "click Canvas/OpenButton",
                           "raycast 0 0 0 0 0 1 10",
                           "prefs",
                           "pref get k",
                           "pref set k int 1",
                           "pref save",
                           "log",
                           "events",
                           "links",
                           "ads",
                           "ads set fill true",
                           "net lan",
                           "load Demo"};
    std::string script;
    for (const char* line : lines) script += std::string(line) + " stray\n" + line + "\n";
    auto a = Run(script + "destroy Canvas/Item stray\ndestroy Canvas/Item\nquit stray\n");
    // Two answers per table line, then three more: the refused `destroy`, the one that works, and
    // the refused `quit`.
    ASSERT_EQ(a.size(), 2 * std::size(lines) + 3);
    // Refused commands sit at even indices and their working twins right after them, so i / 2 is
    // the place in the table; beyond the table the trace falls back to "destroy/quit".
    for (std::size_t i = 0; i < a.size(); i += 2) {
        SCOPED_TRACE(i / 2 < std::size(lines) ? lines[i / 2] : "destroy/quit");
        EXPECT_EQ(a[i]["ok"], false);
        EXPECT_NE(a[i].value("error", "").find("stray"), std::string::npos) << a[i].dump();
        // The stray `quit` comes last and has no twin, so there is no answer after it to look at.
        if (i + 1 < a.size()) {
            EXPECT_EQ(a[i + 1]["ok"], true) << a[i + 1].dump();
        }
    }
    int status = 0;
    // `timescale` takes no value, so the 5 counts as a stray word.
    auto strict = Run("timescale 5\nscene\n", true, &status);
    EXPECT_EQ(status, 2);
    ASSERT_EQ(strict.size(), 1u);
    EXPECT_EQ(strict[0]["cmd"], "timescale");
}

TEST_F(DriverTest, ValuesOutOfRangeAndMissingWordsAreRefused)
{
    // `says` is a piece of the expected error text, enough to tell that the line failed for its
    // own reason and not for another one.
    struct Case {
        const char* line;
        const char* says;
    } cases[] = {
        {"spawn Probe 1 2", "all three coordinates"},
        {"spawn Probe 1", "all three coordinates"},
        {"move Canvas/Item 1 2", "too few words"},
        {"move Canvas/Item 1 2 1e9", "out of range"},
        {"axis Horizontal 5", "-1 to 1"},
        {"axis Vertical -1.5", "-1 to 1"},
        {"axis \"Mouse X\" 1e9", "out of range"},
        {"raycast 0 0 0 0 0 0 10", "direction"},
        {"raycast 0 0 0 0 0 1 0", "distance"},
        {"ads set fill", "too few words"},
        {"pref set k int", "too few words"},
        {"pref get", "too few words"},
    };
    std::string script;
    for (const Case& c : cases) script += std::string(c.line) + "\n";
    auto a = Run(script);
    ASSERT_EQ(a.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].line);
        EXPECT_EQ(a[i]["ok"], false);
        EXPECT_NE(a[i].value("error", "").find(cases[i].says), std::string::npos) << a[i].dump();
    }
}

TEST_F(DriverTest, PrefsSurviveTheQuitAndTheNextRun)
{
    auto a = Run("pref set currency float 847.6\npref set name string \"Rider One\"\npref get currency\n"
                 "pref get missing\nprefs\nquit\nscene\n");
    ASSERT_EQ(a.size(), 6u); // nothing runs after quit
    // Saved as a float, yet read back with the digits that were typed; the second run below
    // repeats the check after a trip through the data folder.
    EXPECT_EQ(a[2]["value"].dump(), "847.6");
    EXPECT_EQ(a[2]["type"], "float");
    EXPECT_TRUE(a[3]["value"].is_null());
    EXPECT_EQ(a[4]["value"]["name"]["string"], "Rider One");
    // The answer to `quit` carries the log as well.
    EXPECT_TRUE(a[5].contains("log"));
    auto b = Run("pref get currency\n");
    EXPECT_EQ(b[0]["value"].dump(), "847.6");
}

TEST_F(DriverTest, CreatesFindsMovesAndDestroysObjects)
{
    auto a = Run("new Probe Canvas\nadd Canvas/Probe Counter\nfind Counter\nmove Canvas/Probe 1 2 3\n"
                 "pos Canvas/Probe\ndestroy Canvas/Probe\nactive Canvas/Probe\nlog\n");
    ASSERT_EQ(a.size(), 8u);
    EXPECT_EQ(a[0]["path"], "Canvas/Probe");
    // Probe got its Counter long after Manager did but is listed first, so the answer does not
    // follow the order of creation.
    EXPECT_EQ(a[2]["value"], nlohmann::json({"Canvas/Probe", "Manager"}));
    EXPECT_EQ(a[4]["value"], nlohmann::json({1, 2, 3}));
    // The object is gone for the very next command, with no `frames` between.
    EXPECT_TRUE(a[6]["value"].is_null());
    EXPECT_TRUE(a[7]["value"].is_array());
}

TEST_F(DriverTest, RaycastAndServiceCommands)
{
    auto a = Run(
        "new Wall\nadd Wall BoxCollider\nmove Wall 0 0 5\nraycast 0 0 0 0 0 1 100\nraycast 0 0 0 0 1 0 100\n"
        "ads set fill false\nads set colour red\nads\nevents\nnet none\nlinks\nhttp feed 200 \"[]\"\n");
    ASSERT_EQ(a.size(), 12u);
    EXPECT_EQ(a[3]["value"]["path"], "Wall");
    // The wall's centre is at z = 5 and a new BoxCollider is one unit thick, so the ray from the
    // origin meets its near face at 5 - 0.5 = 4.5. The move counts without a frame in between.
    EXPECT_EQ(a[3]["value"]["distance"].dump(), "4.5");
    // This ray goes straight up along y and passes the wall by.
    EXPECT_TRUE(a[4]["value"].is_null());
    EXPECT_EQ(a[5]["ok"], true);
    EXPECT_EQ(a[6]["ok"], false);
    EXPECT_NE(a[6]["error"].get<std::string>().find("colour"), std::string::npos);
    EXPECT_TRUE(a[7]["value"].is_array());
    EXPECT_TRUE(a[8]["value"].is_array());
    for (int i : {9, 10, 11}) EXPECT_EQ(a[i]["ok"], true) << a[i].dump();
}

} // namespace
} // namespace patrol
