/*
 * Exercises HttpClient end to end against an httplib server that the fixture starts on a free
 * loopback port. Get answers through a callback, so Fetch turns it into a blocking call with a
 * promise, while FetchInline demands that the callback has run before Get returns. The hits
 * counter, raised before routing, shows how many requests reached the server, which is how tests
 * tell a followed redirect from a refused one and a canned answer from a real one. Routes that
 * stall wait on one flag, which TearDown sets before it stops the server.
 */
#include "platform/net/http_client.h"
#include "platform/net/test_png.h"

#include <arpa/inet.h>
#include <atomic>
#include <condition_variable>
#include <future>
#include <gtest/gtest.h>
#include <httplib.h>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace patrol {
namespace {

using namespace std::chrono_literals;
using BodyKind = HttpClient::BodyKind;

// No test passes these sizes to the client, so they must equal its default limits of 256 KiB and
// 512 KiB. The cap tests ask for exactly this many bytes, which must pass, and for one more, which
// must fail.
constexpr std::size_t kTextCap = 262144;
constexpr std::size_t kImageCap = 524288;

// A real server on 127.0.0.1 with the routes the tests need. Handlers that
// stall hold on until TearDown releases them, so the server stops at once.
class NetHttpClient : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With four workers a stalled handler holds one of them and the others can still answer.
        // The server takes ownership of the pool returned here.
        server.new_task_queue = [] { return new httplib::ThreadPool(4); };
        // Counts a request before its route is chosen, and Unhandled then lets the normal routing
        // go on.
        server.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
            ++hits;
            return httplib::Server::HandlerResponse::Unhandled;
        });
        server.Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        server.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("status body", "text/plain");
        });
        // Sends its length in the headers, so a client can refuse the body before reading it.
        server.Get(R"(/size/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "application/octet-stream");
        });
        // Sends no total length, so an oversized body can be noticed only by counting bytes as
        // they arrive.
        server.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const std::size_t size = std::stoul(req.matches[1]);
            res.set_chunked_content_provider(
                "application/octet-stream", [size](std::size_t offset, httplib::DataSink& sink) {
                    // The provider is called again with the growing offset until done(). For
                    // 262145 bytes it writes 64 chunks of 4096 and then a last one of a single
                    // byte.
                    const std::string chunk(std::min<std::size_t>(4096, size - offset), 'x');
                    sink.write(chunk.data(), chunk.size());
                    if (offset + chunk.size() == size) sink.done();
                    return true;
                });
        });
        // /redirect/N sends N more redirects, each Location in another form.
        server.Get(R"(/redirect/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            const int left = std::stoi(req.matches[1]);
            if (left == 0) {
                res.set_content("landed", "text/plain");
                return;
            }
            const std::string next = std::to_string(left - 1);
            // Absolute address, absolute path and bare relative name. From /redirect/3 the picks
            // are 3 % 3 = 0, 2 % 3 = 2 and 1 % 3 = 1, so a chain of three meets all the forms. The
            // bare "1" must be resolved against /redirect/.
            const std::string forms[] = {Address("/redirect/" + next), "/redirect/" + next, next};
            // Odd steps answer 302 and even ones 301, so both codes have to be followed.
            res.set_redirect(forms[left % 3], left % 2 ? 302 : 301);
        });
        server.Get("/redirect-to", [](const httplib::Request& req, httplib::Response& res) {
            res.set_redirect(req.get_param_value("to"));
        });
        // Echoes the Host header, so a test can see which name the client sent after looking it
        // up.
        server.Get("/host", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Host"), "text/plain");
        });
        server.Get("/png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(test::MakePng(2, 2, kPixels), "image/png");
        });
        // The handler does not return while it waits, so not even the status line goes out.
        server.Get("/stall-headers", [this](const httplib::Request&, httplib::Response& res) {
            WaitForRelease();
            res.set_content("late", "text/plain");
        });
        // Sends a byte about every 20 ms, so the connection is never idle for long. A limit on the
        // whole request ends it, where a limit on silence would not.
        server.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
                sink.write("x", 1);
                if (WaitForRelease(20ms)) sink.done();
                return true;
            });
        });
        // Announces 10 MB and then sends nothing until released.
        server.Get("/declared-huge", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(10u << 20, "application/octet-stream",
                                     [this](std::size_t, std::size_t, httplib::DataSink&) {
                                         WaitForRelease();
                                         // Nothing was written, so false ends the transfer instead
                                         // of having the provider called again.
                                         return false;
                                     });
        });

        // Binding comes before the listener thread starts, so the port is known to the tests and
        // to Address. The listening call blocks, which is why it gets a thread of its own.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        listener = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(1ms);
    }

    void TearDown() override
    {
        {
            // The flag changes under the mutex, so a handler between testing it and going to sleep
            // cannot miss the notification.
            std::lock_guard lock(releaseMutex);
            released = true;
        }
        releaseChanged.notify_all();
        // Comes after the release, because the listener ends only when its running handlers have
        // returned. Otherwise join could take as long as the 5 s wait of a stalled route.
        server.stop();
        listener.join();
    }

    std::string Address(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // True once released; false when `limit` passed first.
    bool WaitForRelease(std::chrono::milliseconds limit = 5000ms)
    {
        std::unique_lock lock(releaseMutex);
        return releaseChanged.wait_for(lock, limit, [this] { return released; });
    }

    // Runs one request to completion (or fails the test after 5 s).
    static HttpResponse Fetch(HttpClient& client, const std::string& url, BodyKind kind = BodyKind::Text)
    {
        // Shared with the callback, which may still run after Fetch has given up and returned. It
        // also keeps the lambda copyable, as a promise itself can only be moved.
        auto promise = std::make_shared<std::promise<HttpResponse>>();
        std::future<HttpResponse> result = promise->get_future();
        client.Get(url, kind, [promise](HttpResponse response) { promise->set_value(std::move(response)); });
        if (result.wait_for(5s) != std::future_status::ready) {
            ADD_FAILURE() << "no answer for " << url;
            return {};
        }
        return result.get();
    }

    // Requests that must be answered before Get returns.
    static HttpResponse FetchInline(HttpClient& client, const std::string& url)
    {
        std::optional<HttpResponse> answer;
        client.Get(url, BodyKind::Text, [&answer](HttpResponse response) { answer = std::move(response); });
        // There is no waiting here, so an empty answer means that the callback did not run during
        // Get.
        if (!answer) {
            ADD_FAILURE() << url << " was not answered inline";
            return {};
        }
        return *answer;
    }

    // 300 ms is far below both the 5 s that Fetch allows and the 5 s that a stalled handler holds
    // on, so the client's own timeout comes first.
    static HttpClient::Options ShortTimeouts()
    {
        HttpClient::Options options;
        options.connectTimeout = 300ms;
        options.totalTimeout = 300ms;
        return options;
    }

    // Four bytes a pixel for a 2 by 2 image, 16 in all. MakePng encodes them and the decoded
    // texture must give back the same bytes.
    static inline const std::vector<std::uint8_t> kPixels = {255, 0, 0,   255, 0,  255, 0,  128,
                                                             0,   0, 255, 0,   10, 20,  30, 40};

    httplib::Server server;
    std::thread listener;
    int port = 0;
    // Atomic because server threads raise it while the test thread reads it.
    std::atomic<int> hits{0};
    std::mutex releaseMutex;
    std::condition_variable releaseChanged;
    // Guarded by releaseMutex.
    bool released = false;
};

// A loopback port with nothing listening: bound once, then closed.
int ClosedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port stays 0 and bind picks a free one, which getsockname then reads back.
    // The socket never listens, so a connection to that port is refused.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), length), 0);
    EXPECT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
    ::close(fd);
    return ntohs(address.sin_port);
}

TEST_F(NetHttpClient, TextBodyArrives)
{
    HttpClient client;
    const HttpResponse response = Fetch(client, Address("/text"));
    EXPECT_FALSE(response.networkError);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "hello");
    EXPECT_EQ(response.error, "");
    EXPECT_FALSE(response.httpError());
    EXPECT_FALSE(response.texture);
}

// An error status is still a complete answer: networkError stays false, the body is kept, and the
// error text is the status line.
TEST_F(NetHttpClient, HttpErrorStatusKeepsBodyAndStatusLine)
{
    const std::pair<long, const char*> cases[] = {{404, "HTTP/1.1 404 Not Found"},
                                                  {500, "HTTP/1.1 500 Internal Server Error"}};
    HttpClient client;
    for (const auto& [status, line] : cases) {
        const HttpResponse response = Fetch(client, Address("/status/" + std::to_string(status)));
        EXPECT_FALSE(response.networkError) << status;
        EXPECT_TRUE(response.httpError()) << status;
        EXPECT_EQ(response.status, status);
        EXPECT_EQ(response.error, line);
        EXPECT_EQ(response.body, "status body") << status;
    }
}

TEST_F(NetHttpClient, FailedConnectionsAreNetworkErrors)
{
    const std::pair<std::string, const char*> cases[] = {
        {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/text", "Cannot connect to destination host"},
        // A plain HTTP server cannot complete the TLS handshake.
        {"https://127.0.0.1:" + std::to_string(port) + "/text", "Secure connection failed"},
    };
    HttpClient client;
    for (const auto& [url, error] : cases) {
        const HttpResponse response = Fetch(client, url);
        EXPECT_TRUE(response.networkError) << url;
        // No HTTP response came in, so there is no status to report.
        EXPECT_EQ(response.status, 0) << url;
        EXPECT_EQ(response.error, error) << url;
    }
}

TEST_F(NetHttpClient, TextBodiesAreCappedWhileReading)
{
    struct Case {
        std::string path;
        bool refused;
    };
    // Exactly the cap and one byte more, each with a declared length and with chunks, since the
    // excess is found in a different way for each.
    const Case cases[] = {
        {"/size/" + std::to_string(kTextCap), false},
        {"/size/" + std::to_string(kTextCap + 1), true},
        {"/chunked/" + std::to_string(kTextCap), false},
        {"/chunked/" + std::to_string(kTextCap + 1), true},
    };
    HttpClient client;
    for (const Case& c : cases) {
        const HttpResponse response = Fetch(client, Address(c.path));
        EXPECT_EQ(response.networkError, c.refused) << c.path;
        if (c.refused) {
            EXPECT_EQ(response.error, "Response body too large") << c.path;
            // What was read before the refusal is not handed over.
            EXPECT_EQ(response.body, "") << c.path;
        } else {
            EXPECT_EQ(response.status, 200) << c.path;
            EXPECT_EQ(response.body.size(), kTextCap) << c.path;
        }
    }
}

TEST_F(NetHttpClient, ImageBodiesHaveTheLargerCap)
{
    HttpClient client;
    const HttpResponse underCap =
        Fetch(client, Address("/chunked/" + std::to_string(kImageCap)), BodyKind::Image);
    // The body is all 'x' and no image, yet it arrived within the cap, so this is not a network
    // error and the raw bytes are kept.
    EXPECT_FALSE(underCap.networkError);
    EXPECT_EQ(underCap.body.size(), kImageCap);
    const HttpResponse overCap =
        Fetch(client, Address("/chunked/" + std::to_string(kImageCap + 1)), BodyKind::Image);
    EXPECT_TRUE(overCap.networkError);
    EXPECT_EQ(overCap.error, "Response body too large");
}

TEST_F(NetHttpClient, DeclaredLengthOverTheCapIsRefusedWithoutWaitingForTheBody)
{
    // The body never comes: only the announced length can end this request
    // before the timeout does.
    HttpClient::Options options;
    // Shorter than the 5 s of Fetch, so a client that waited for the body would answer "Request
    // timeout" here and fail the check on the error text.
    options.totalTimeout = 2s;
    HttpClient client(options);
    const HttpResponse response = Fetch(client, Address("/declared-huge"));
    EXPECT_TRUE(response.networkError);
    EXPECT_EQ(response.error, "Response body too large");
}

TEST_F(NetHttpClient, FollowsUpToThreeRedirects)
{
    HttpClient client;
    const HttpResponse followed = Fetch(client, Address("/redirect/3"));
    EXPECT_FALSE(followed.networkError) << followed.error;
    EXPECT_EQ(followed.status, 200);
    EXPECT_EQ(followed.body, "landed");
    // Three redirects and the landing page make four requests.
    EXPECT_EQ(hits, 4);

    const HttpResponse refused = Fetch(client, Address("/redirect/4"));
    EXPECT_TRUE(refused.networkError);
    EXPECT_EQ(refused.error, "Too many redirects");
    // The second chain asks for /redirect/4, 3, 2 and 1, adding four hits. The answer of
    // /redirect/1 is the fourth redirect, and its target is not requested.
    EXPECT_EQ(hits, 8);
}

TEST_F(NetHttpClient, RedirectToAnotherSchemeIsNotFollowed)
{
    HttpClient client;
    for (const char* target : {"ftp://127.0.0.1/x", "file:///etc/passwd"}) {
        const HttpResponse response = Fetch(client, Address("/redirect-to?to=") + target);
        EXPECT_TRUE(response.networkError) << target;
        EXPECT_EQ(response.error, "Unsupported URL scheme") << target;
    }
    // One hit for each target, from /redirect-to itself. The new address is checked like a first
    // one before it is followed.
    EXPECT_EQ(hits, 2);
}

TEST_F(NetHttpClient, OnlyHttpUrlsAreFetched)
{
    // An address without a scheme counts as invalid, not as an unsupported scheme. The last case
    // holds a line break that would otherwise add a header line to the request.
    const std::pair<std::string, const char*> cases[] = {
        {"ftp://127.0.0.1:" + std::to_string(port) + "/text", "Unsupported URL scheme"},
        {"file:///etc/passwd", "Unsupported URL scheme"},
        {"javascript:alert(1)", "Unsupported URL scheme"},
        {"127.0.0.1:" + std::to_string(port) + "/text", "Invalid URL"},
        {Address("/text\r\nX-Injected: 1"), "Invalid URL"},
    };
    HttpClient client;
    for (const auto& [url, error] : cases) {
        // Refusals are delivered during Get, before any connection is made, which the hit count
        // below confirms.
        const HttpResponse response = FetchInline(client, url);
        EXPECT_TRUE(response.networkError) << url;
        EXPECT_EQ(response.error, error) << url;
    }
    EXPECT_EQ(hits, 0);
}

TEST_F(NetHttpClient, SlowServersTimeOut)
{
    // The connection itself succeeds at once for both paths, so it is the total timeout that has
    // to fire, even while /trickle keeps delivering bytes.
    HttpClient client(ShortTimeouts());
    for (const char* path : {"/stall-headers", "/trickle"}) {
        const HttpResponse response = Fetch(client, Address(path));
        EXPECT_TRUE(response.networkError) << path;
        EXPECT_EQ(response.error, "Request timeout") << path;
    }
}

TEST_F(NetHttpClient, UnreachableFailsAtOnceWithoutTouchingTheNetwork)
{
    HttpClient client;
    client.SetReachable(false);
    const HttpResponse response = FetchInline(client, Address("/text"));
    EXPECT_TRUE(response.networkError);
    EXPECT_EQ(response.error, "No internet connection");
    EXPECT_EQ(hits, 0);

    // The switch holds for later requests only until it is set back, and the same client then
    // fetches normally.
    client.SetReachable(true);
    EXPECT_EQ(Fetch(client, Address("/text")).body, "hello");
}

TEST_F(NetHttpClient, CannedAnswersStandInForTheNetwork)
{
    HttpClient client;
    // A canned answer is chosen by a piece of text found in the URL. Both "feed" and "feed.json"
    // occur in the first address below, and the one that was added last, which is also the longer,
    // answers it. For feed.xml only "feed" fits.
    client.AddCannedAnswer("feed", 200, "old feed");
    client.AddCannedAnswer("feed.json", 200, "new feed");
    client.AddCannedAnswer("missing", 404, "nothing here");
    client.AddCannedAnswer("/text", 200, "canned hello");

    EXPECT_EQ(Fetch(client, "http://game.invalid/feed.json").body, "new feed");
    EXPECT_EQ(Fetch(client, "http://game.invalid/feed.xml").body, "old feed");
    const HttpResponse missing = Fetch(client, "https://game.invalid/missing.png");
    EXPECT_EQ(missing.status, 404);
    // The status line is made up from the canned code, so callers see the same error text as from
    // a real server.
    EXPECT_EQ(missing.error, "HTTP/1.1 404 Not Found");
    EXPECT_EQ(missing.body, "nothing here");
    // This address has a live route, but the canned answer goes first and the server sees no
    // request.
    EXPECT_EQ(Fetch(client, Address("/text")).body, "canned hello");
    EXPECT_EQ(hits, 0);

    client.ClearCannedAnswers();
    EXPECT_EQ(Fetch(client, Address("/text")).body, "hello");
    EXPECT_EQ(hits, 1);
}

// Every worker held by a host whose DNS answer never comes: a canned answer
// is still made at once, during the request, not queued behind them.
TEST_F(NetHttpClient, CannedAnswersDoNotWaitBehindALostLookup)
{
    auto release = std::make_shared<std::promise<void>>();
    // Shared so that the resolver lambda can be copied, and every copy waits for the same release.
    std::shared_future<void> released = release->get_future().share();
    HttpClient::Options options;
    // With a single worker, one lookup that does not return is enough to block the whole queue.
    options.workers = 1;
    options.resolve = [released](const std::string&) -> std::optional<std::string> {
        released.wait();
        return std::nullopt;
    };
    HttpClient client(options);
    client.AddCannedAnswer("feed.example", 200, "[]");
    client.Get("http://lost.example/feed", BodyKind::Text, [](HttpResponse) {});
    std::optional<HttpResponse> canned;
    client.Get("http://feed.example/list", BodyKind::Text, [&](HttpResponse r) { canned = std::move(r); });
    // Checked straight after Get with no waiting, so an answer queued behind the blocked worker
    // would fail here.
    ASSERT_TRUE(canned) << "answered during Get";
    EXPECT_EQ(canned->status, 200);
    EXPECT_EQ(canned->body, "[]");
    // Lets the held resolver return, without an address, so the lookup can end.
    release->set_value();
}

TEST_F(NetHttpClient, CannedAnswersGoThroughTheCapsAndTheDecoder)
{
    HttpClient client;
    // 262145 bytes are over the text cap but under the image cap of 524288. The same canned body
    // is therefore too large as text, while as an image it gets as far as the decoder and fails
    // there.
    client.AddCannedAnswer("big", 200, std::string(kTextCap + 1, 'x'));
    client.AddCannedAnswer("icon", 200, test::MakePng(2, 2, kPixels));

    const HttpResponse text = Fetch(client, "http://game.invalid/big");
    EXPECT_TRUE(text.networkError);
    EXPECT_EQ(text.error, "Response body too large");

    const HttpResponse notAnImage = Fetch(client, "http://game.invalid/big", BodyKind::Image);
    // A failed decode is not a network error: the status stays 200, the texture is missing and the
    // error carries the decoder's message.
    EXPECT_FALSE(notAnImage.networkError);
    EXPECT_EQ(notAnImage.status, 200);
    EXPECT_FALSE(notAnImage.texture);
    EXPECT_TRUE(notAnImage.error.starts_with("Image decode failed: ")) << notAnImage.error;

    const HttpResponse icon = Fetch(client, "http://game.invalid/icon.png", BodyKind::Image);
    ASSERT_TRUE(icon.texture) << icon.error;
    EXPECT_EQ(icon.texture->pixels, kPixels);
}

TEST_F(NetHttpClient, ImagesAreDecodedOnArrival)
{
    HttpClient client;
    const HttpResponse png = Fetch(client, Address("/png"), BodyKind::Image);
    EXPECT_FALSE(png.networkError);
    EXPECT_EQ(png.error, "");
    ASSERT_TRUE(png.texture);
    EXPECT_EQ(png.texture->width, 2);
    EXPECT_EQ(png.texture->height, 2);
    EXPECT_EQ(png.texture->pixels, kPixels);
    // The texture is named after the address that was asked for.
    EXPECT_EQ(png.texture->name, Address("/png"));

    const HttpResponse text = Fetch(client, Address("/text"), BodyKind::Image);
    EXPECT_FALSE(text.networkError);
    EXPECT_EQ(text.status, 200);
    EXPECT_FALSE(text.texture);
    EXPECT_TRUE(text.error.starts_with("Image decode failed: ")) << text.error;

    const HttpResponse missing = Fetch(client, Address("/status/404"), BodyKind::Image);
    EXPECT_FALSE(missing.texture);
    // The HTTP error is the one reported, not a failure to decode the error page's text as an
    // image.
    EXPECT_EQ(missing.error, "HTTP/1.1 404 Not Found");
}

TEST_F(NetHttpClient, DestructionCutsRequestsShortWithoutCallingBack)
{
    // Declared outside the inner scope, so it can still be counted and read after the client is
    // gone.
    std::atomic<int> callbacks{0};
    const auto start = std::chrono::steady_clock::now();
    {
        HttpClient::Options options;
        options.workers = 1;
        HttpClient client(options);
        client.Get(Address("/stall-headers"), BodyKind::Text, [&](HttpResponse) { ++callbacks; });
        // With one worker this waits behind the stalled request. The final hit count of 1 shows
        // that it was dropped without being sent.
        client.Get(Address("/text"), BodyKind::Text, [&](HttpResponse) { ++callbacks; });
        while (hits == 0) std::this_thread::sleep_for(1ms);
    }
    // The stalled server would answer after 5 s and the request would time
    // out after 15 s; the destructor waits for neither.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(hits, 1);
}

TEST_F(NetHttpClient, HostNamesAreLookedUpWithinTheConnectTimeout)
{
    // A resolver that knows one name, and takes a second over another.
    HttpClient::Options options = ShortTimeouts();
    // A missing name must fail as a connection error. The slow one sleeps 1 s, past the 300 ms
    // limit, so it must end as a timeout although it would find nothing either.
    options.resolve = [](const std::string& host) -> std::optional<std::string> {
        if (host == "patrol.test") return "127.0.0.1";
        if (host == "slow.test") std::this_thread::sleep_for(1s);
        return std::nullopt;
    };
    HttpClient client(options);
    const std::string at = ":" + std::to_string(port);

    const HttpResponse found = Fetch(client, "http://patrol.test" + at + "/host");
    EXPECT_FALSE(found.networkError) << found.error;
    EXPECT_EQ(found.body, "patrol.test" + at); // the name still goes out in the Host header

    const std::pair<std::string, const char*> failures[] = {
        {"http://nowhere.test" + at + "/text", "Cannot connect to destination host"},
        {"http://slow.test" + at + "/text", "Request timeout"},
    };
    for (const auto& [url, error] : failures) {
        const HttpResponse response = Fetch(client, url);
        EXPECT_TRUE(response.networkError) << url;
        EXPECT_EQ(response.error, error) << url;
    }
    // Only the name that was found led to a request.
    EXPECT_EQ(hits, 1);
}

TEST_F(NetHttpClient, DestructionLeavesASlowLookupBehind)
{
    // The lookup holds on until the test lets it go, well after the client is gone.
    struct Lookup {
        std::mutex mutex;
        std::condition_variable changed;
        bool started = false;
        bool released = false;
        bool finished = false;
    };
    // Held by both the test and the resolver, because the resolver goes on using it after the
    // client and its options are destroyed.
    auto lookup = std::make_shared<Lookup>();
    std::atomic<int> callbacks{0};
    const auto start = std::chrono::steady_clock::now();
    {
        HttpClient::Options options;
        options.workers = 1;
        options.resolve = [lookup](const std::string&) -> std::optional<std::string> {
            std::unique_lock lock(lookup->mutex);
            lookup->started = true;
            lookup->changed.notify_all();
            // Waits far longer than the 2 s allowed below, so a destructor that waited for the
            // lookup would fail the time check.
            lookup->changed.wait_for(lock, 10s, [&] { return lookup->released; });
            lookup->finished = true;
            lookup->changed.notify_all();
            return std::nullopt;
        };
        HttpClient client(options);
        client.Get("http://feed.test/icons", BodyKind::Text, [&](HttpResponse) { ++callbacks; });
        // The client is destroyed only once the lookup is running. Declared after the client, this
        // lock is released before the client's destructor starts.
        std::unique_lock lock(lookup->mutex);
        lookup->changed.wait(lock, [&] { return lookup->started; });
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_EQ(callbacks, 0);
    // The abandoned lookup still ends cleanly on its own.
    std::unique_lock lock(lookup->mutex);
    lookup->released = true;
    lookup->changed.notify_all();
    // The wait gives up the mutex, which lets the lookup wake and finish. Seeing `finished` shows
    // that it ran to its end with its shared state intact.
    EXPECT_TRUE(lookup->changed.wait_for(lock, 5s, [&] { return lookup->finished; }));
}

} // namespace
} // namespace patrol
