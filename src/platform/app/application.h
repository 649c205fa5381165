#pragma once
// The application as game code sees it: quitting, opening links, the package
// identifier, network reachability and the platform.
//
// Links: only web (http:, https:) and store (market:) links are opened, the
// scheme at the very start of the link (any case) and no control characters
// in it; anything else is refused with a log line. Every accepted link is
// logged and recorded for the driver's `links` (the newest kMaxOpenedLinks
// not yet drained; one log line says when older ones start to go). Headless (the default) that
// is all; in the window build the system opener is started as a child
// process with the link as its one argument (never through a shell), and the
// child is reaped when it ends. A link that cannot be opened is a log line
// and a notice for the player (linkNotice).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace patrol {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
public:
    static constexpr std::size_t kMaxOpenedLinks = 256;

    // Asks the current engine to quit; its front end then runs the quit
    // (OnApplicationQuit, quit callbacks) and ends the run.
    static void Quit();

    // True when the link was accepted.
    static bool OpenURL(const std::string& url);
    // The links accepted since the previous call, oldest first.
    static std::vector<std::string> DrainOpenedLinks();
    static bool headless();
    static void SetHeadless(bool value);
    // The program started to open a link: "xdg-open" (looked up in PATH) or a path.
    static void SetOpener(std::string program);

    // The last link this machine could not open (refused, no opener to
    // start, or the opener gave up with a failing exit status), told in a
    // sentence for the player; the front end shows it for a while each
    // time `serial` moves on. Safe from any thread: the opener's end is
    // learnt on a thread of its own.
    struct LinkNotice {
        std::string text;
        std::uint64_t serial = 0; // 0 until a link fails
    };
    static LinkNotice linkNotice();

    // The store package identifier of this app.
    static std::string identifier();
    static void SetIdentifier(std::string value);

    // Safe from any thread; ReachableViaLocalAreaNetwork at start.
    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability value);

    static std::string platform() { return "Linux"; }
    static bool isMobilePlatform() { return false; }
};

} // namespace patrol
