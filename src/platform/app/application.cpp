/*
 * Keeps the application's process-wide state in one object and serves the static calls from it. A
 * link passes a scheme and character check, is recorded for draining and logged, and goes to the
 * system opener unless headless. Both a refused link and a failed opener end in the same player
 * notice.
 */
#include "platform/app/application.h"

#include "platform/app/link_opener.h"
#include "platform/core/bounded_buffer.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>

namespace patrol {
namespace {

// The mutex guards the links, opener, notice and identifier; the two atomics are read and written
// without it.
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
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and count
    // as control characters, so UTF-8 text would be refused.
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
}

bool StartsWithScheme(const std::string& url, std::string_view scheme)
{
    // A link that is nothing but the scheme, such as "https:", is refused too.
    if (url.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        const char c = url[i];
        // Only the link is lowered, and only its ASCII letters, so the scheme passed in must
        // already be lower case.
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
    // Raised under the same lock as the text, so a reader gets a matching pair, and the same link
    // failing twice still shows as a new notice.
    ++s.notice.serial;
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
        // The lock covers only the record and the copy of the opener. It must be released before
        // NoticeFailure can run, which takes the same non-recursive mutex.
        std::lock_guard lock(s.mutex);
        firstDrop = s.openedLinks.Push(url);
        opener = s.opener;
    }
    if (firstDrop)
        Log::Write("OpenURL: more than " + std::to_string(kMaxOpenedLinks) +
                   " links not read back; the oldest are dropped");
    Log::Write("OpenURL: " + url);
    // The callback holds its own copy of the link because it may run after this call has returned.
    // The result below therefore says nothing about whether the opener succeeded.
    if (!s.headless) OpenLink(opener, url, [url] { NoticeFailure(url); });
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
