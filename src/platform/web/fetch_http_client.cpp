// The browser build's HTTP transport: the same client as the desktop's, on
// the browser's own requests (emscripten's Fetch API) instead of sockets,
// which have no TLS in WebAssembly. The page runs on one thread, so the
// browser calls back on it between frames, where the desktop's workers
// would hand their answers over; the engine completes them the same way.
// The browser follows redirects itself and answers only what the page's
// origin rules let it read: a request they refuse arrives as a failed
// connection.
#include "platform/net/http_answer.h"
#include "platform/net/http_client.h"
#include "platform/net/url.h"

#include <algorithm>
#include <emscripten/fetch.h>
#include <string>
#include <unordered_set>
#include <vector>

namespace patrol {
namespace {

struct CannedAnswer {
    std::string pattern;
    long status = 0;
    std::string body;
};

// One request in flight; the browser's callbacks find it through userData.
// It outlives a client destroyed meanwhile (live then null), since the
// browser still calls back.
struct Request {
    std::unordered_set<Request*>* live = nullptr; // the client's requests in flight
    std::string url;
    HttpClient::BodyKind kind = HttpClient::BodyKind::Text;
    std::size_t cap = 0;
    bool tooLarge = false;
    std::function<void(HttpResponse)> done;
};

} // namespace

struct HttpClient::Shared {
    explicit Shared(Options o) : options(std::move(o)) {}
    const Options options;
    bool reachable = true;
    std::vector<CannedAnswer> canned;  // later entries win
    std::unordered_set<Request*> live; // requests whose answer has not come yet
};

namespace {

void Finish(Request* request, HttpResponse response)
{
    if (request->live != nullptr) {
        request->live->erase(request);
        if (request->kind == HttpClient::BodyKind::Image) DecodeImageBody(response, request->url);
        request->done(std::move(response));
    }
    delete request;
}

// The declared size, or what has come so far, past the cap: the answer will
// be refused. The browser's request cannot be cut short from here (closing
// it frees what its callbacks still use), so the refusal waits for its end.
void OnProgress(emscripten_fetch_t* fetch)
{
    auto* request = static_cast<Request*>(fetch->userData);
    if (std::max(fetch->totalBytes, fetch->dataOffset + fetch->numBytes) > request->cap)
        request->tooLarge = true;
}

void OnDone(emscripten_fetch_t* fetch)
{
    auto* request = static_cast<Request*>(fetch->userData);
    HttpResponse response;
    if (request->tooLarge || fetch->numBytes > request->cap)
        response = NetworkFailure(kBodyTooLarge);
    else if (fetch->status == 0)
        // No HTTP answer: no connection, a timeout, or one the origin rules hide.
        response = NetworkFailure("Cannot connect to destination host");
    else
        response = HttpAnswer("HTTP/1.1", fetch->status, fetch->statusText,
                              std::string(fetch->data, static_cast<std::size_t>(fetch->numBytes)));
    emscripten_fetch_close(fetch);
    Finish(request, std::move(response));
}

} // namespace

HttpClient::HttpClient() : HttpClient(Options{}) {}

HttpClient::HttpClient(Options options) : shared_(std::make_unique<Shared>(std::move(options))) {}

// Requests still in flight are dropped: their callbacks do not run.
HttpClient::~HttpClient()
{
    for (Request* request : shared_->live) request->live = nullptr;
}

void HttpClient::Get(std::string url, BodyKind kind, std::function<void(HttpResponse)> done)
{
    Shared& s = *shared_;
    if (!s.reachable) return done(NetworkFailure("No internet connection"));
    std::string error;
    if (!Url::Parse(url, error)) return done(NetworkFailure(error));
    const std::size_t cap = kind == BodyKind::Image ? s.options.imageCap : s.options.textCap;
    auto* request = new Request{&s.live, std::move(url), kind, cap, false, std::move(done)};
    s.live.insert(request);

    const auto match = std::find_if(s.canned.rbegin(), s.canned.rend(), [&](const CannedAnswer& a) {
        return request->url.find(a.pattern) != std::string::npos;
    });
    // A canned answer needs no network: made here and now, as natively.
    if (match != s.canned.rend()) return Finish(request, CannedResponse(match->status, match->body, cap));

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::copy_n("GET", 4, attr.requestMethod);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(s.options.totalTimeout.count());
    attr.onsuccess = &OnDone;
    attr.onerror = &OnDone;
    attr.onprogress = &OnProgress;
    attr.userData = request;
    emscripten_fetch(&attr, request->url.c_str());
}

void HttpClient::SetReachable(bool reachable)
{
    shared_->reachable = reachable;
}

void HttpClient::AddCannedAnswer(std::string pattern, long status, std::string body)
{
    shared_->canned.push_back({std::move(pattern), status, std::move(body)});
}

void HttpClient::ClearCannedAnswers()
{
    shared_->canned.clear();
}

} // namespace patrol
