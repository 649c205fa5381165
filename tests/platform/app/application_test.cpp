// Opening links (which schemes, how the opener is started), quitting and the
// screen's size checks.
#include "platform/app/application.h"
#include "platform/app/screen.h"
#include "platform/prefs/temp_dir.h"
#include "support/engine_fixture.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace patrol::test {
namespace {

namespace fs = std::filesystem;

// Checks how links are vetted, recorded and handed to an external opener process, then quitting
// and screen sizes. The opener tests name a program with SetOpener, turn headless mode off and
// call OpenURL; results come back through files, the log, the link notice and /proc. A started
// opener runs as a separate process, so its effects are polled for with WaitFor. Opener, headless
// flag and recorded links are changed through static calls, so TearDown puts them back for the
// next test.
class AppTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Application::DrainOpenedLinks();
    }
    void TearDown() override
    {
        Application::SetHeadless(true);
        Application::SetOpener("xdg-open");
        Application::DrainOpenedLinks();
        EngineTest::TearDown();
    }
};

TEST_F(AppTest, OpenUrlRefusesEverythingButWebAndStoreLinks)
{
    // Apart from foreign schemes, the list holds near misses: a leading space, a scheme with
    // nothing after it, a line break inside the link, and an accepted scheme preceded by another
    // letter.
    const char* refused[] = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        " https://example.com",
        "ftp://example.com/x",
        "mailto:someone@example.com",
        "",
        "https:",
        "https://example.com/\nOpenURL: https://forged",
        "xhttps://example.com",
        "data:text/html,<script>",
    };
    for (const char* link : refused) {
        Log::Clear();
        EXPECT_FALSE(Application::OpenURL(link)) << link;
        EXPECT_TRUE(Logged("OpenURL refused")) << link;
    }
    EXPECT_TRUE(Application::DrainOpenedLinks().empty());
    // A refused link with a line break cannot forge a second log line.
    for (const std::string& line : Log::Peek()) EXPECT_EQ(line.find('\n'), std::string::npos);
}

TEST_F(AppTest, OpenedLinksNotReadBackKeepOnlyTheNewest)
{
    for (std::size_t i = 0; i < Application::kMaxOpenedLinks + 3; ++i)
        Application::OpenURL("https://example.com/" + std::to_string(i));
    const std::vector<std::string> links = Application::DrainOpenedLinks();
    ASSERT_EQ(links.size(), Application::kMaxOpenedLinks);
    // Links 0 to kMaxOpenedLinks + 2 were opened, three over the limit, so 0, 1 and 2 are gone;
    // the three drops share one log line.
    EXPECT_EQ(links.front(), "https://example.com/3");
    EXPECT_EQ(links.back(), "https://example.com/" + std::to_string(Application::kMaxOpenedLinks + 2));
    const auto lines = Log::Peek();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "OpenURL: more than 256 links not read back; the oldest are dropped"),
              1);
}

TEST_F(AppTest, OpenUrlRecordsAcceptedLinksInOrderHeadless)
{
    // The upper-case link shows that the scheme is matched without regard to case, while the link
    // is recorded exactly as given.
    const std::vector<std::string> accepted = {"https://example.com/privacy", "http://example.com",
                                               "market://details?id=com.example.game", "HTTPS://EXAMPLE.COM"};
    for (const std::string& link : accepted) EXPECT_TRUE(Application::OpenURL(link)) << link;
    EXPECT_EQ(Application::DrainOpenedLinks(), accepted);
    EXPECT_TRUE(Application::DrainOpenedLinks().empty());
    EXPECT_TRUE(Logged("OpenURL: market://details?id=com.example.game"));
}

// Every running or unreaped child of this process whose command is `name`.
int ChildrenNamed(const std::string& name)
{
    int count = 0;
    const std::string self = std::to_string(::getpid());
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream in(entry.path() / "stat");
        std::string stat;
        // Entries of /proc without a readable stat line, among them processes that ended during
        // the walk, are skipped.
        if (!std::getline(in, stat)) continue;
        const auto open = stat.find('(');
        // The command stands in parentheses and may itself hold spaces or parentheses, so the last
        // ')' marks its end: in "12 (a) b) S 7" the name is "a) b", the state S and the parent 7.
        const auto close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        std::istringstream rest(stat.substr(close + 2));
        std::string state, parent;
        rest >> state >> parent;
        // Linux cuts this name to 15 characters, so a longer `name` would not match.
        if (parent == self && stat.substr(open + 1, close - open - 1) == name) ++count;
    }
    return count;
}

// Polls `done` every 5 ms for up to ten seconds and returns false on timeout. The condition is
// tested before the deadline, so one that already holds succeeds at once.
template <class F> bool WaitFor(F&& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST_F(AppTest, OpenerGetsTheLinkAsOneArgumentWithoutAShellAndIsReaped)
{
    TempDir dir;
    const fs::path script = dir.path() / "fake-opener";
    const fs::path out = dir.path() / "argv";
    {
        // The stream must close before the script is run, as Linux refuses to execute a file still
        // open for writing. The script writes its argument count and arguments to a temporary name
        // and then renames it, so once `out` exists it is complete.
        std::ofstream s(script);
        s << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << out.string() << ".tmp' && mv '" << out.string()
          << ".tmp' '" << out.string() << "'\n";
    }
    fs::permissions(script, fs::perms::owner_all);
    Application::SetOpener(script.string());
    Application::SetHeadless(false);

    const fs::path pwned = dir.path() / "pwned";
    // Should a shell parse this link, its separators, substitutions, pipe or redirection could
    // create `pwned`; split at spaces, it would raise the argument count above 1.
    const std::string link = "https://x/?a=1;touch " + pwned.string() + "&b=$(touch " + pwned.string() +
                             ")`touch " + pwned.string() + "`|tee " + pwned.string() + " 'q\" >" +
                             pwned.string();
    ASSERT_TRUE(Application::OpenURL(link));

    ASSERT_TRUE(WaitFor([&] { return fs::exists(out); })) << "the opener never ran";
    std::ifstream in(out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"1", link}));
    EXPECT_FALSE(fs::exists(pwned));
    // An exited child stays in /proc until its parent waits for it, so a child left uncollected
    // would keep this count above 0.
    EXPECT_TRUE(WaitFor([] { return ChildrenNamed("fake-opener") == 0; })) << "the opener was not reaped";
}

TEST_F(AppTest, OpenerThatCannotStartIsALogLine)
{
    TempDir dir;
    Application::SetOpener((dir.path() / "no-such-opener").string());
    Application::SetHeadless(false);
    // True means the link was accepted; the failed start is reported in the log by the time the
    // call returns.
    EXPECT_TRUE(Application::OpenURL("https://example.com"));
    EXPECT_TRUE(Logged("OpenURL: could not start"));
}

// The player is told when a link did not open: refused, no opener to start,
// or an opener that gave up; an opener that managed says nothing.
TEST_F(AppTest, ALinkThatCannotBeOpenedIsANoticeAndALogLine)
{
    TempDir dir;
    auto opener = [&](const char* name, int status) {
        const fs::path path = dir.path() / name;
        std::ofstream(path) << "#!/bin/sh\nexit " << status << "\n";
        fs::permissions(path, fs::perms::owner_all);
        return path.string();
    };
    const struct {
        std::string opener;
        std::string link;
        bool told;
        const char* logged;
    } cases[] = {
        {opener("works", 0), "https://example.com/a", false, nullptr},
        {opener("no-browser", 3), "https://example.com/b", true,
         "could not open https://example.com/b (exit status 3)"},
        {(dir.path() / "missing").string(), "https://example.com/c", true, "OpenURL: could not start"},
        {opener("works", 0), "file:///etc/passwd", true, "OpenURL refused"},
    };
    Application::SetHeadless(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opener + " " + c.link);
        // The serial goes up with each notice, so before + 1 means exactly one new notice for this
        // link.
        const std::uint64_t before = Application::linkNotice().serial;
        Application::SetOpener(c.opener);
        Application::OpenURL(c.link);
        if (c.told) {
            ASSERT_TRUE(WaitFor([&] { return Application::linkNotice().serial == before + 1; }));
            EXPECT_EQ(Application::linkNotice().text,
                      "This link cannot be opened on this machine: " + c.link);
            EXPECT_TRUE(Logged(c.logged));
        } else {
            EXPECT_TRUE(WaitFor([] { return ChildrenNamed("works") == 0; }));
            // Silence cannot be waited for, so once the opener is gone a short pause gives a late
            // notice time to show up.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            EXPECT_EQ(Application::linkNotice().serial, before);
        }
    }
}

TEST_F(AppTest, QuitAsksTheEngineToQuit)
{
    EXPECT_FALSE(engine->quitRequested());
    Application::Quit();
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(AppTest, ScreenRefusesASizeThatIsNotPositive)
{
    Screen::SetResolution(1280, 720, false);
    // A refused size is dropped whole: the full-screen flag passed with it must not take effect
    // either.
    Screen::SetResolution(0, 720, true);
    Screen::SetResolution(800, -1, true);
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_TRUE(Logged("Screen.SetResolution: invalid size 0x720"));

    Screen::SetResolution(1920, 1080, true);
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_TRUE(Screen::fullScreen());
    Screen::SetResolution(1280, 720, false);
}

} // namespace
} // namespace patrol::test
