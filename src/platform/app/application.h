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
// child is reaped when it ends.
#include <cstddef>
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
