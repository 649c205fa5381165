#pragma once
// Host-name lookups that the caller can walk away from. The system resolver
// cannot be interrupted, so each lookup runs on a detached thread of its own:
// the caller waits only until its deadline passes or it decides to give up,
// and a lookup given up on finishes in the background and is dropped. This
// is what lets a client that is shutting down leave a slow lookup behind.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace patrol {

class HostLookup {
public:
    // The numeric address of a host name, or nothing when it has none. It may
    // block for as long as it likes and runs on a thread of its own.
    using Resolve = std::function<std::optional<std::string>(const std::string& host)>;

    enum class Outcome { Found, NotFound, GaveUp };
    struct Result {
        Outcome outcome = Outcome::NotFound;
        std::string address; // numeric, when found
    };

    // Waits for `resolve` until `deadline`, or until `giveUp` (asked every few
    // milliseconds) answers true. A host that is already numeric is its own
    // address, at once.
    static Result Find(const std::string& host, const Resolve& resolve,
                       std::chrono::steady_clock::time_point deadline, const std::function<bool()>& giveUp);

    // The system resolver: an IPv4 address where the host has one (what most
    // networks reach), else its first IPv6 address.
    static std::optional<std::string> SystemResolve(const std::string& host);
};

} // namespace patrol
