// Web requests awaited by routines: the response arrives on the main thread.
#include "platform/app/application.h"
#include "platform/net/network_system.h"
#include "platform/net/web_request.h"
#include "support/cpu_load.h"
#include "support/engine_fixture.h"

#include <chrono>
#include <thread>

namespace patrol::test {
namespace {

class Fetcher : public Behaviour {
public:
    std::string body;
    long status = -1;
    bool networkError = false;
    std::thread::id resumedOn;
    std::string error;
    Routine Fetch(std::string url)
    {
        auto request = WebRequest::Get(std::move(url));
        co_await *request;
        resumedOn = std::this_thread::get_id();
        body = request->text();
        status = request->responseCode();
        networkError = request->isNetworkError();
        error = request->error();
    }
};

class NetWebRequest : public EngineTest {
protected:
    // Frames until the fetch finished (the worker runs in real time).
    void RunUntil(const Fetcher& f)
    {
        for (int i = 0; i < 500 && f.status < 0; ++i) {
            engine->Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

TEST_F(NetWebRequest, RoutineResumesOnTheMainThreadWithTheResponse)
{
    NetworkSystem::Of(*engine).client().AddCannedAnswer("feed.example", 200, "[]");
    auto* f = GameObject::Create("F")->AddComponent<Fetcher>();
    f->StartCoroutine(f->Fetch("https://feed.example/list"));
    RunUntil(*f);
    EXPECT_EQ(f->status, 200);
    EXPECT_EQ(f->body, "[]") << f->error;
    EXPECT_EQ(f->resumedOn, std::this_thread::get_id());
}

TEST_F(NetWebRequest, OfflineDeviceGetsANetworkError)
{
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    auto* f = GameObject::Create("F")->AddComponent<Fetcher>();
    f->StartCoroutine(f->Fetch("https://feed.example/list"));
    RunUntil(*f);
    EXPECT_TRUE(f->networkError);
    EXPECT_EQ(f->status, 0);
}

TEST_F(NetWebRequest, SettlingFramesResumeEveryFetchOnTheNextFrameUnderLoad)
{
    engine->handOver().SetSettling(true);
    NetworkSystem::Of(*engine).client().AddCannedAnswer("feed.example", 200, "[]");
    auto* f = GameObject::Create("F")->AddComponent<Fetcher>();
    CpuLoad load; // the client's workers fight for the cores
    for (int round = 0; round < 40; ++round) {
        f->status = -1;
        f->StartCoroutine(f->Fetch("https://feed.example/list"));
        engine->Frame();
        ASSERT_EQ(f->status, 200) << "round " << round << ": the answer missed its frame";
    }
    EXPECT_EQ(engine->handOver().outstanding(), 0u);
}

} // namespace
} // namespace patrol::test
