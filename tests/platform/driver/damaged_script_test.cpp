// Damaged driver scripts: garbage bytes, cut and overlong lines, values that
// do not parse, numbers beyond every limit, names that try to leave the
// content folder. Each damaged line answers {"ok":false} with an error that
// says what is wrong, the answers stay one JSON object a line, and the run
// goes on: the line after it works.
#include "platform/app/application.h"
#include "platform/core/log.h"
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

// Builds a small content folder on disk with one scene, then feeds whole scripts to a new Driver
// for each Run and checks the answers by their position in the output.
class DamagedScriptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The scene file names its component by type, so the types have to be registered before a
        // driver loads it.
        RegisterGameTypes();
        Log::Clear();
        // The process id keeps test processes that run side by side out of each other's folders.
        // Tests within one process share the path, so TearDown has to remove it.
        root = fs::temp_directory_path() / ("damaged-script-test-" + std::to_string(::getpid()));
        fs::create_directories(root / "content" / "scenes");
        Write(root / "content" / "build.json", R"({"scenes": ["Demo"]})");
        Write(root / "content" / "scenes" / "Demo.json", R"({"objects": [
            {"name": "Title", "components": [{"type": "Text", "fields": {"text": "Mounted Patrol"}}]}]})");
        Write(root / "content" / "settings.json", "{}");
    }
    void TearDown() override
    {
        fs::remove_all(root);
        // Reachability is set through a static call and so is not tied to one driver; it is put
        // back for the tests that follow in this process.
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    // The temporary stream is closed at the end of the statement, so the file is complete before a
    // driver reads it.
    static void Write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

    // Runs the script; every line of the output must be one JSON object.
    std::vector<nlohmann::json> Run(const std::string& script)
    {
        DriverOptions o;
        o.contentDir = (root / "content").string();
        o.dataDir = (root / "data").string();
        Driver driver(o);
        std::istringstream in(script);
        std::ostringstream out;
        // Run returns 0 even for scripts full of failing lines: a bad command shows in its answer,
        // not in the return value.
        EXPECT_EQ(driver.Run(in, out), 0);
        std::vector<nlohmann::json> answers;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) {
            // With exceptions turned off, a line that is not JSON gives a discarded value. It
            // fails the object check but is still stored, so later answers keep their index.
            nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
            EXPECT_TRUE(j.is_object()) << line.substr(0, 200);
            answers.push_back(std::move(j));
        }
        return answers;
    }

    fs::path root;
};

TEST_F(DamagedScriptTest, EachDamagedLineFailsAloneAndTheNextLineWorks)
{
    // 1 << 20 is 1,048,576 characters, all in a single argument.
    const std::string longPath(1 << 20, 'A');
    // The brackets are balanced, so this line tests depth of nesting and not an unclosed value.
    const std::string deepJson = std::string(100'000, '[') + std::string(100'000, ']');
    struct Case {
        const char* what;
        std::string line;
        std::string says; // part of the error
    } cases[] = {
        {"an unknown word", "jump", "unknown command \"jump\""},
        {"binary bytes", std::string("\x89PNG\x1a\x00\x00\x00\x0dIHDR", 12), "unknown command"},
        {"invalid UTF-8", "\xff\xfe\xfd", "unknown command"},
        {"a NUL inside the word", std::string("scene\0x", 7), "unknown command"},
        {"a cut quote", "text \"Title", ""},
        {"a cut escape", "text \"Title\\", ""},
        {"a bad escape", "text \"Ti\\qtle\"", ""},
        {"a one-megabyte path", "text " + longPath, "no object"},
        {"a missing argument", "text", "text PATH"},
        {"a missing key name", "key down", ""},
        {"an unknown key", "key down Banana", "Banana"},
        {"a frame count beyond the cap", "frames 99999999999999999999", "bad frame count"},
        {"a negative frame count", "frames -1", "bad frame count"},
        {"a fraction of a frame", "frames 1.5", "bad frame count"},
        {"seconds that are not a number", "seconds nan", "bad seconds"},
        {"seconds beyond the cap", "seconds 1e300", "bad seconds"},
        {"a value cut short", "set Title#Text.text [1,", ""},
        {"a value of the wrong kind", "set Title#Text.text 5", "expects a string"},
        {"a value nested 100,000 deep", "set Title#Text.text " + deepJson, ""},
        {"a field that is not there", "get Title#Text.colour", "colour"},
        {"a type that is not there", "get Title#Txet.text", "Txet"},
        {"a scene that is not there", "load Nowhere", "Nowhere"},
        {"a prefab name with a folder", "spawn ../scenes/Demo", "../scenes/Demo"},
        {"a prefab with a leading dot", "spawn .hidden", ".hidden"},
        {"a body file that is not there", "http feed 200 @no/such/file.json", "no/such/file.json"},
        {"a status that is no number", "http feed twohundred {}", ""},
        {"a pref type that is unknown", "pref set k double 1", "double"},
        {"an int pref beyond the int range", "pref set k int 99999999999", "99999999999"},
        {"a reachability that is unknown", "net wifi", "wifi"},
        {"an ad setting that is unknown", "ads set colour red", "colour"},
    };
    std::string script;
    // Each damaged line is followed by a plain "scene" command. Case i is therefore answered at
    // index 2 * i, and the proof that the run goes on at 2 * i + 1.
    for (const Case& c : cases) script += c.line + "\nscene\n";
    const std::vector<nlohmann::json> a = Run(script);
    // Has to stop the test on a mismatch, because a missing or extra answer would shift every
    // index used below.
    ASSERT_EQ(a.size(), 2 * std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        const nlohmann::json& failed = a[2 * i];
        // The default is true here and false in the check of the next command, so an answer
        // without "ok" fails either way.
        EXPECT_EQ(failed.value("ok", true), false) << failed.dump().substr(0, 300);
        // Checked with ASSERT because get<std::string>() below would throw on a missing or
        // non-string error.
        ASSERT_TRUE(failed.contains("error") && failed["error"].is_string());
        const std::string error = failed["error"].get<std::string>();
        EXPECT_FALSE(error.empty());
        // 2u << 20 is 2,097,152 bytes. An error may quote the 1,048,576-character path once, but
        // quoting it twice would already reach the limit.
        EXPECT_LT(error.size(), 2u << 20);
        EXPECT_NE(error.find(cases[i].says), std::string::npos) << error.substr(0, 300);
        // The run is still whole: the next command answers, in the scene it started in.
        EXPECT_EQ(a[2 * i + 1].value("ok", false), true) << a[2 * i + 1].dump();
        EXPECT_EQ(a[2 * i + 1].value("scene", ""), "Demo");
    }
}

TEST_F(DamagedScriptTest, LineEndingsAndBlankNoiseAreNotCommands)
{
    // Windows line ends, tabs, a script cut mid-line, and no final newline.
    const auto a = Run("scene\r\n\t \r\n# a comment\r\ntext Title\r\nfra");
    // Only "scene", "text Title" and "fra" are answered; the line of blanks and the comment
    // produce no output at all.
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0].value("scene", ""), "Demo");
    // The lookup succeeds only if the carriage return is dropped, as it would otherwise be part of
    // the object name.
    EXPECT_EQ(a[1].value("value", ""), "Mounted Patrol");
    EXPECT_EQ(a[2].value("ok", true), false);
    // The last line has no newline and is still run as a command, with the word it was given
    // repeated in "cmd".
    EXPECT_EQ(a[2].value("cmd", ""), "fra");
}

} // namespace
} // namespace patrol
