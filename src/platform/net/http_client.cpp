#include "platform/net/http_client.h"

#include "platform/core/log.h"
#include "platform/net/http_answer.h"
#include "platform/net/url.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <fmt/format.h>
#include <httplib.h>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#error "https needs cpp-httplib's OpenSSL build: link the target through PkgConfig::HTTPLIB"
#endif

namespace patrol {
namespace {

using Clock = std::chrono::steady_clock;
using Micros = std::chrono::microseconds;

// Read and write timeouts run this far past the overall deadline, so that a
// read that timed out always finds the deadline passed and says so.
constexpr std::chrono::milliseconds kTimerSlack{10};
// How often the destructor repeats its stop to requests still in flight: a
// stop that lands before the connection exists has nothing to shut down yet.
constexpr std::chrono::milliseconds kStopRetry{20};

constexpr const char* kTimeout = "Request timeout";
constexpr const char* kCannotConnect = "Cannot connect to destination host";
constexpr const char* kCancelled = "Request cancelled";

struct CannedAnswer {
    std::string pattern;
    long status = 0;
    std::string body;
};

// One queued request. It owns all it needs, including a copy of its canned answer, so later
// changes to the client's list do not touch it.
struct Job {
    std::string url;
    Url target;
    HttpClient::BodyKind kind = HttpClient::BodyKind::Text;
    std::function<void(HttpResponse)> done;
    std::optional<CannedAnswer> canned;
};

// Why a transfer was cut short from inside httplib's callbacks.
enum class Abort { None, TooLarge, Timeout, Stopping };

bool IsRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// 0 when the header is missing or unreadable: the receiver's count still applies.
std::uint64_t DeclaredLength(const httplib::Response& response)
{
    const std::string text = response.get_header_value("Content-Length");
    std::uint64_t length = 0;
    std::from_chars(text.data(), text.data() + text.size(), length);
    return length;
}

// httplib reports a read that timed out and a connection that dropped with the same code, so the
// caller's clock reading tells the two apart.
std::string TransportError(httplib::Error error, bool pastDeadline)
{
    switch (error) {
    case httplib::Error::Connection:
        return kCannotConnect;
    case httplib::Error::ConnectionTimeout:
        return kTimeout;
    case httplib::Error::Read:
    case httplib::Error::Write:
        return pastDeadline ? kTimeout : "Connection lost";
    case httplib::Error::SSLConnection:
        return "Secure connection failed";
    case httplib::Error::SSLLoadingCerts:
        return "Trusted certificates could not be loaded";
    case httplib::Error::SSLServerVerification:
        return "Server certificate not trusted";
    case httplib::Error::Compression:
        return "Response could not be decompressed";
    default:
        return fmt::format("Request failed ({})", httplib::to_string(error));
    }
}

} // namespace

// State shared by the client and its workers. The workers hold a plain pointer to it, so it has to
// outlive them; the destructor joins them before it is freed.
struct HttpClient::Shared {
    explicit Shared(Options o) : options(WithResolver(std::move(o))) {}

    static Options WithResolver(Options o)
    {
        if (!o.resolve) o.resolve = &HostLookup::SystemResolve;
        return o;
    }

    const Options options;
    // Atomic because it is read without the mutex, as is stopping in the transfer callbacks.
    std::atomic<bool> reachable{true};
    std::atomic<bool> stopping{false};

    std::mutex mutex;
    std::condition_variable wake;    // a job was queued, or the client is stopping
    std::condition_variable settled; // a request left inFlight
    std::deque<Job> queue;
    std::vector<httplib::ClientImpl*> inFlight; // live while listed; stop() is thread-safe
    std::vector<CannedAnswer> canned;           // later entries win
    std::vector<std::thread> workers;

    void Work();
    HttpResponse Complete(const Job& job);
    HttpResponse Fetch(Url url, std::size_t cap);
    bool Enter(httplib::ClientImpl* client);
    void Leave(httplib::ClientImpl* client);
};

// Each worker's loop. The lock covers only taking a job, so transfers, decoding and callbacks run
// in parallel.
void HttpClient::Shared::Work()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [&] { return stopping || !queue.empty(); });
            // Stopping comes before the queue: jobs still waiting are not started.
            if (stopping) return;
            job = std::move(queue.front());
            queue.pop_front();
        }
        HttpResponse response = Complete(job);
        // A request finished during shutdown is dropped without its callback, which may refer to
        // things already being torn down.
        if (stopping) return;
        // An exception leaving a thread's function would end the process, so one from a callback
        // is logged and the worker goes on.
        try {
            job.done(std::move(response));
        } catch (const std::exception& e) {
            Log::Write(fmt::format("HTTP completion for {} threw: {}", job.url, e.what()));
        }
    }
}

HttpResponse HttpClient::Shared::Complete(const Job& job)
{
    const std::size_t cap = job.kind == BodyKind::Image ? options.imageCap : options.textCap;
    HttpResponse response;
    try {
        if (!job.canned)
            response = Fetch(job.target, cap);
        else
            response = CannedResponse(job.canned->status, job.canned->body, cap);
    } catch (const std::exception& e) {
        return NetworkFailure(fmt::format("Request failed: {}", e.what()));
    }

    if (job.kind == BodyKind::Image) DecodeImageBody(response, job.url);
    return response;
}

HttpResponse HttpClient::Shared::Fetch(Url url, std::size_t cap)
{
    const Clock::time_point deadline = Clock::now() + options.totalTimeout;
    for (int redirects = 0;; ++redirects) {
        if (Clock::now() >= deadline) return NetworkFailure(kTimeout);
        // Looked up here rather than inside httplib, where a slow lookup
        // would hold up a client that is shutting down. The connect timeout
        // bounds the lookup too.
        const HostLookup::Result host = HostLookup::Find(
            url.host, options.resolve, std::min(deadline, Clock::now() + options.connectTimeout),
            [this] { return stopping.load(); });
        if (host.outcome == HostLookup::Outcome::GaveUp)
            return NetworkFailure(stopping ? kCancelled : kTimeout);
        if (host.outcome == HostLookup::Outcome::NotFound) return NetworkFailure(kCannotConnect);
        const auto remaining = std::chrono::duration_cast<Micros>(deadline - Clock::now());
        if (remaining.count() <= 0) return NetworkFailure(kTimeout);

        std::unique_ptr<httplib::ClientImpl> client;
        if (url.scheme == "https")
            client = std::make_unique<httplib::SSLClient>(url.host, url.port);
        else
            client = std::make_unique<httplib::ClientImpl>(url.host, url.port);
        // The name keeps serving the Host header, SNI and certificate checks.
        client->set_hostname_addr_map({{url.host, host.address}});
        client->set_connection_timeout(std::min<Micros>(options.connectTimeout, remaining));
        client->set_read_timeout(remaining + kTimerSlack);
        client->set_write_timeout(remaining + kTimerSlack);
        client->set_follow_location(false); // followed below, counted and scheme-checked
        client->set_keep_alive(false);
        client->enable_server_certificate_verification(true);

        Abort abort = Abort::None;
        std::string location;
        std::string body;
        const auto proceed = [&] {
            if (stopping)
                abort = Abort::Stopping;
            else if (Clock::now() >= deadline)
                abort = Abort::Timeout;
            return abort == Abort::None;
        };
        const auto onHeaders = [&](const httplib::Response& response) {
            if (IsRedirect(response.status) && response.has_header("Location")) {
                location = response.get_header_value("Location");
                return false; // a redirect's own body is of no use
            }
            if (DeclaredLength(response) > cap) {
                abort = Abort::TooLarge;
                return false;
            }
            return proceed();
        };
        // Counts what actually arrives (chunked, unsized or decompressed bodies
        // included) rather than trusting Content-Length.
        const auto onBody = [&](const char* data, std::size_t length) {
            if (length > cap - body.size()) {
                abort = Abort::TooLarge;
                return false;
            }
            body.append(data, length);
            return proceed();
        };
        const auto onProgress = [&](std::uint64_t, std::uint64_t) { return proceed(); };

        if (!Enter(client.get())) return NetworkFailure(kCancelled);
        httplib::Result result = client->Get(url.target, onHeaders, onBody, onProgress);
        Leave(client.get());

        if (!location.empty()) {
            if (redirects >= options.maxRedirects) return NetworkFailure("Too many redirects");
            std::string error;
            std::optional<Url> next = url.Resolve(location, error);
            if (!next) return NetworkFailure(error);
            url = std::move(*next);
            continue;
        }
        switch (abort) {
        case Abort::TooLarge:
            return NetworkFailure(kBodyTooLarge);
        case Abort::Timeout:
            return NetworkFailure(kTimeout);
        case Abort::Stopping:
            return NetworkFailure(kCancelled);
        case Abort::None:
            break;
        }
        if (!result) return NetworkFailure(TransportError(result.error(), Clock::now() >= deadline));
        const httplib::Response& response = result.value();
        return HttpAnswer(response.version, response.status, response.reason, std::move(body));
    }
}

// Lists a client so that the destructor can stop it. The flag is tested under the same mutex the
// destructor holds while setting it, so no client joins the list once shutdown has begun.
bool HttpClient::Shared::Enter(httplib::ClientImpl* client)
{
    std::lock_guard lock(mutex);
    if (stopping) return false;
    inFlight.push_back(client);
    return true;
}

// Takes the client off the list before its owner destroys it. The mutex makes this wait for any
// stop() the destructor is calling on it.
void HttpClient::Shared::Leave(httplib::ClientImpl* client)
{
    {
        std::lock_guard lock(mutex);
        std::erase(inFlight, client);
    }
    settled.notify_all();
}

HttpClient::HttpClient() : HttpClient(Options{}) {}

HttpClient::HttpClient(Options options) : shared_(std::make_unique<Shared>(options))
{
    // At least one worker, or queued jobs would never run.
    const int count = std::max(1, options.workers);
    for (int i = 0; i < count; ++i) shared_->workers.emplace_back([s = shared_.get()] { s->Work(); });
}

// Stops running transfers, drops waiting jobs without calling their callbacks and joins the
// workers. It must not run inside a callback, since that worker would then be joining itself.
HttpClient::~HttpClient()
{
    Shared& s = *shared_;
    std::deque<Job> dropped; // released after the lock, in case a callback's captures do work
    {
        std::unique_lock lock(s.mutex);
        // Set under the mutex, so a worker between testing its wait condition and falling asleep
        // cannot miss the wake-up below.
        s.stopping = true;
        dropped.swap(s.queue);
        while (!s.inFlight.empty()) {
            for (httplib::ClientImpl* client : s.inFlight) client->stop();
            // Waiting releases the mutex, which the workers need in order to leave the list.
            s.settled.wait_for(lock, kStopRetry);
        }
    }
    s.wake.notify_all();
    for (std::thread& worker : s.workers) worker.join();
}

void HttpClient::Get(std::string url, BodyKind kind, std::function<void(HttpResponse)> done)
{
    if (!shared_->reachable) return done(NetworkFailure("No internet connection"));
    std::string error;
    std::optional<Url> target = Url::Parse(url, error);
    if (!target) return done(NetworkFailure(error));

    Job job{std::move(url), std::move(*target), kind, std::move(done), std::nullopt};
    {
        std::lock_guard lock(shared_->mutex);
        const auto match =
            std::find_if(shared_->canned.rbegin(), shared_->canned.rend(),
                         [&](const CannedAnswer& a) { return job.url.find(a.pattern) != std::string::npos; });
        if (match != shared_->canned.rend()) job.canned = *match;
    }
    // A canned answer needs no network: it is made here and now, so it never
    // waits behind real requests that hold every worker (a lost DNS answer)
    // and lands on the next frame however busy the machine is.
    if (job.canned) return job.done(shared_->Complete(job));
    {
        std::lock_guard lock(shared_->mutex);
        shared_->queue.push_back(std::move(job));
    }
    shared_->wake.notify_one();
}

// Affects later calls to Get only: requests already queued or running carry on.
void HttpClient::SetReachable(bool reachable)
{
    shared_->reachable = reachable;
}

// Applies to requests made from now on, since the match is made when a job is queued. Canned
// requests still need a valid URL and a reachable client.
void HttpClient::AddCannedAnswer(std::string pattern, long status, std::string body)
{
    std::lock_guard lock(shared_->mutex);
    shared_->canned.push_back({std::move(pattern), status, std::move(body)});
}

void HttpClient::ClearCannedAnswers()
{
    std::lock_guard lock(shared_->mutex);
    shared_->canned.clear();
}

} // namespace patrol
