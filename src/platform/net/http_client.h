#pragma once
// The engine's HTTP transport: GET requests for text and for images, run on
// a small pool of worker threads with timeouts, a redirect limit and a size
// cap on every body. Image bodies are decoded on the worker too.
//
// Threads: Get, SetReachable, AddCannedAnswer and ClearCannedAnswers may be
// called from any thread. `done` runs on a worker thread, except for requests
// refused before any work is done (unreachable, unsupported scheme, malformed
// URL): those call `done` inline, before Get returns. `done` must not destroy
// the client.
//
// Destruction drops every queued request and cuts the ones in flight short;
// none of their `done` callbacks runs. A `done` already running finishes
// before the destructor returns, so whatever it touches must outlive the
// client. Beyond that the destructor waits only for a connection still being
// set up (TCP connect, TLS handshake), which the request's timeouts bound; a
// host-name lookup still under way is left to finish on its own.
#include "platform/net/host_lookup.h"
#include "platform/net/http_response.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace patrol {

class HttpClient {
public:
    enum class BodyKind { Text, Image };

    struct Options {
        std::chrono::milliseconds connectTimeout{5000};
        // From the moment a worker takes the request to its last body byte,
        // redirects included.
        std::chrono::milliseconds totalTimeout{15000};
        int maxRedirects = 3;
        std::size_t textCap = 256 * 1024;  // bytes
        std::size_t imageCap = 512 * 1024; // bytes, before decoding
        int workers = 4;
        // How host names become addresses; the system resolver when empty.
        // A lookup is bounded by the connect timeout.
        HostLookup::Resolve resolve;
    };

    HttpClient();
    explicit HttpClient(Options options);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Only http: and https: URLs are fetched. For BodyKind::Image a 2xx body
    // is decoded into response.texture (named after `url`).
    void Get(std::string url, BodyKind kind, std::function<void(HttpResponse)> done);

    // While false, every Get fails at once with "No internet connection".
    void SetReachable(bool reachable);

    // From now on a request whose URL contains `pattern` gets this answer
    // without touching the network, through the same size cap and image
    // decoding, made during Get itself. A later pattern wins over an earlier
    // one that also matches.
    void AddCannedAnswer(std::string pattern, long status, std::string body);
    void ClearCannedAnswers();

private:
    struct Shared;
    std::unique_ptr<Shared> shared_;
};

} // namespace patrol
