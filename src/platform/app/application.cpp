#include "platform/app/application.h"

#include "platform/core/bounded_buffer.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace patrol {
namespace {

struct AppState {
    std::mutex mutex;
    BoundedBuffer<std::string> openedLinks{Application::kMaxOpenedLinks};
    std::string opener = "xdg-open";
    Application::LinkNotice notice;
    std::string identifier = "com.example.mountedpatrol";
    std::atomic<bool> headless{true};
    std::atomic<NetworkReachability> reachability{NetworkReachability::ReachableViaLocalAreaNetwork};
};

AppState& State()
{
    static AppState state;
    return state;
}

bool IsControl(char c)
{
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
}

bool StartsWithScheme(const std::string& url, std::string_view scheme)
{
    if (url.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        const char c = url[i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != scheme[i]) return false;
    }
    return true;
}

bool IsAllowedLink(const std::string& url)
{
    if (std::any_of(url.begin(), url.end(), IsControl)) return false;
    for (std::string_view scheme : {"https:", "http:", "market:"})
        if (StartsWithScheme(url, scheme)) return true;
    return false;
}

// The link as it may appear inside one log line.
std::string Printable(const std::string& url)
{
    std::string out = url;
    std::replace_if(out.begin(), out.end(), IsControl, '?');
    return out;
}

// Tells the player (through the front end) that the link did not open.
void NoticeFailure(const std::string& url)
{
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    s.notice.text = "This link cannot be opened on this machine: " + Printable(url);
    ++s.notice.serial;
}

// Runs `program url` with no shell in between: the link reaches the opener
// as one argument whatever characters it holds. The child gets no standard
// input, writes its output to our standard error (the driver's standard
// output carries nothing but answers), inherits no other descriptor, and runs
// in its own session so that stopping the game does not stop the browser.
void StartOpener(const std::string& program, const std::string& url)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);

    std::string arg0 = program;
    std::string arg1 = url;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Log::Write("OpenURL: could not start " + program + ": " + std::strerror(error));
        NoticeFailure(url);
        return;
    }
    try {
        std::thread([pid, program, url] {
            int status = 0;
            while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {
            }
            // The opener says how it went: anything but a clean 0 means the
            // link did not open (no browser, no handler for the scheme).
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
            Log::Write("OpenURL: " + program + " could not open " + Printable(url) + " (" +
                       (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                          : std::string("ended by a signal")) +
                       ")");
            NoticeFailure(url);
        }).detach();
    } catch (const std::system_error& e) {
        Log::Write("OpenURL: cannot wait for " + program + " (" + e.what() +
                   "); it stays a zombie until the game ends");
    }
}

} // namespace

void Application::Quit()
{
    if (Engine* e = Engine::CurrentOrNull()) e->RequestQuit();
}

bool Application::OpenURL(const std::string& url)
{
    if (!IsAllowedLink(url)) {
        Log::Write("OpenURL refused, not a web or store link: " + Printable(url));
        NoticeFailure(url);
        return false;
    }
    AppState& s = State();
    std::string opener;
    bool firstDrop = false;
    {
        std::lock_guard lock(s.mutex);
        firstDrop = s.openedLinks.Push(url);
        opener = s.opener;
    }
    if (firstDrop)
        Log::Write("OpenURL: more than " + std::to_string(kMaxOpenedLinks) +
                   " links not read back; the oldest are dropped");
    Log::Write("OpenURL: " + url);
    if (!s.headless) StartOpener(opener, url);
    return true;
}

Application::LinkNotice Application::linkNotice()
{
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    return s.notice;
}

std::vector<std::string> Application::DrainOpenedLinks()
{
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    return s.openedLinks.Take();
}

bool Application::headless()
{
    return State().headless;
}
void Application::SetHeadless(bool value)
{
    State().headless = value;
}

void Application::SetOpener(std::string program)
{
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    s.opener = std::move(program);
}

std::string Application::identifier()
{
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    return s.identifier;
}

void Application::SetIdentifier(std::string value)
{
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    s.identifier = std::move(value);
}

NetworkReachability Application::internetReachability()
{
    return State().reachability;
}
void Application::SetInternetReachability(NetworkReachability value)
{
    State().reachability = value;
}

} // namespace patrol
