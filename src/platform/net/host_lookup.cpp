/*
 * Finds a host's numeric address without tying the caller to a blocking resolver. Find starts a
 * detached thread that runs the resolver and publishes into a shared Pending, while the caller
 * sleeps in short slices until the answer, the deadline or its own wish to stop.
 */
#include "platform/net/host_lookup.h"

#include <algorithm>
#include <arpa/inet.h>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <netdb.h>
#include <sys/socket.h>
#include <thread>

namespace patrol {
namespace {

using Clock = std::chrono::steady_clock;

// How often a waiting caller is asked whether it gives up.
constexpr std::chrono::milliseconds kPoll{20};

bool IsNumeric(const std::string& host)
{
    // Sized for an IPv6 address, the larger of the two forms parsed into it.
    unsigned char buffer[sizeof(in6_addr)];
    return inet_pton(AF_INET, host.c_str(), buffer) == 1 || inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

// What the lookup thread and its caller share; whichever lets go last frees it.
struct Pending {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::optional<std::string> address;
};

// Takes IPv4 and IPv6 entries only: whatever is not AF_INET is read as IPv6.
std::string ToText(const addrinfo& a)
{
    char text[INET6_ADDRSTRLEN] = {};
    const void* raw =
        a.ai_family == AF_INET
            ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(a.ai_addr)->sin_addr)
            : static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(a.ai_addr)->sin6_addr);
    return inet_ntop(a.ai_family, raw, text, sizeof text) != nullptr ? text : "";
}

} // namespace

HostLookup::Result HostLookup::Find(const std::string& host, const Resolve& resolve,
                                    Clock::time_point deadline, const std::function<bool()>& giveUp)
{
    if (IsNumeric(host)) return {Outcome::Found, host};
    auto pending = std::make_shared<Pending>();
    // Captures copies, since the thread may outlive the caller's arguments. An exception leaving
    // it would end the process, hence the catch-all.
    std::thread([pending, resolve, host] {
        std::optional<std::string> address;
        try {
            address = resolve(host);
        } catch (...) {
            // A resolver that throws has found nothing.
        }
        {
            std::lock_guard lock(pending->mutex);
            pending->address = std::move(address);
            pending->done = true;
        }
        pending->finished.notify_all();
    }).detach();

    std::unique_lock lock(pending->mutex);
    while (!pending->done) {
        // Reached only while no answer is in, so a finished lookup wins over a passed deadline.
        // giveUp runs with the mutex held, which keeps the lookup thread from publishing
        // meanwhile.
        if (giveUp() || Clock::now() >= deadline) return {Outcome::GaveUp, {}};
        // With 5 ms left it sleeps 5 ms, not the full 20.
        pending->finished.wait_until(lock, std::min(deadline, Clock::now() + kPoll));
    }
    if (!pending->address || pending->address->empty()) return {Outcome::NotFound, {}};
    return {Outcome::Found, *pending->address};
}

std::optional<std::string> HostLookup::SystemResolve(const std::string& host)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // One socket type, so an address is not listed once per type.
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_ADDRCONFIG;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return std::nullopt;
    const addrinfo* best = nullptr;
    // A list of v6, v6, v4 yields the v4; without a v4 the first v6 stays.
    for (const addrinfo* a = found; a != nullptr; a = a->ai_next) {
        if (a->ai_family == AF_INET) {
            best = a;
            break;
        }
        if (a->ai_family == AF_INET6 && best == nullptr) best = a;
    }
    std::optional<std::string> address;
    // Copied to text before the list that best points into is freed.
    if (best != nullptr) address = ToText(*best);
    freeaddrinfo(found);
    return address;
}

} // namespace patrol
