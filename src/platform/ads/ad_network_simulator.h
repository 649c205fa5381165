#pragma once
// The simulated ad network behind the ads SDK. It answers loads and shows
// after delays on the engine's real-time clock, so a headless run behaves the
// same every time, and records every call that reaches it and every event it
// raises, for tests and the driver's `ads` command.
//
// What it does is set by options (the driver's `ads set KEY VALUE`, content
// settings):
//   fill         bool, default true: false answers every load with "No fill"
//   loadSeconds  real seconds from a load to its answer, default 0.5
//   fail         a message, or null (default): every load fails with it
//   viewer       what the viewer of a shown rewarded ad does: "earn" (default;
//                earnedReward, then closed), "close" (closed only) or
//                "failshow" (failedToShow); interstitials are simply closed
//   viewSeconds  real seconds a shown ad stays open, default 0 (its end
//                arrives with the next frame's step)
//   videoSeconds real seconds a shown rewarded video plays instead, or null
//                (default) for viewSeconds
//   thread       "main" (default): events are raised in the input step of the
//                frame, before the hand-over queue is drained; "worker": a
//                thread of the network's own raises them, in the same order
//                (a settling engine waits for them before it drains, so
//                headless they land on the same frame as on "main"); not
//                offered where the build starts no threads (the browser)
// A load with the device offline (Application::internetReachability) fails
// with "No network connection". The game's settings may give the options as
// "adsFill", "adsLoadSeconds", "adsFail", "adsViewer", "adsViewSeconds",
// "adsVideoSeconds" and "adsThread".
//
// One network per engine: install it when the engine is made (Install); the
// SDK classes reach it through Current(). Main thread only, except where said.
#include "platform/ads/ad_object.h"
#include "platform/ads/banner_view.h"
#include "platform/core/bounded_buffer.h"
#include "platform/core/engine_system.h"
#include "platform/core/hand_over_queue.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace patrol {

class Engine;
struct AdRequest;

class AdNetworkSimulator final : public EngineSystem {
public:
    enum class Viewer { Earn, Close, FailShow };
    static constexpr std::size_t kMaxRecords = 1000;

    struct Options {
        bool fill = true;
        float loadSeconds = 0.5f;
        std::optional<std::string> fail;
        Viewer viewer = Viewer::Earn;
        float viewSeconds = 0.0f;
        std::optional<float> videoSeconds;
        bool workerThread = false;
    };

    AdNetworkSimulator();
    ~AdNetworkSimulator() override;
    AdNetworkSimulator(const AdNetworkSimulator&) = delete;
    AdNetworkSimulator& operator=(const AdNetworkSimulator&) = delete;

    // The engine's network, added if it has none. Install it when the engine
    // is made: adding a system while the engine runs its systems is unsafe.
    static AdNetworkSimulator& Install(Engine& engine);
    static AdNetworkSimulator& Current();

    // `value` in JSON: a bool, a number, a string or null as the key needs.
    // False with `error` naming the key or what is wrong with the value.
    bool SetOption(const std::string& key, const nlohmann::json& value, std::string& error);
    // `text` as the driver gives it: JSON, or a bare word taken as a string.
    bool SetOption(const std::string& key, const std::string& text, std::string& error);
    const Options& options() const { return options_; }
    // The options the game's settings give (Install applies them too); a bad
    // value is a log line and the option stays.
    void ApplySettings();

    // Every call, consent flag and event since the previous drain, oldest
    // first, up to the newest kMaxRecords (one log line says when older ones
    // start to go): {"call":"init"}, {"call":"load","format":...,"unit":...,
    // "keywords":[...],"extras":{...}}, {"call":"show"|"hide"|"destroy",
    // "format":...,"unit":...}, {"call":"consent","value":BOOL},
    // {"event":...,"format":...} plus "message" for the failures. Any thread.
    nlohmann::json DrainRecords();

    // What the SDK was told, for tests.
    bool pauseOnBackground() const { return pauseOnBackground_; }
    std::optional<bool> gdprConsent() const { return consent_; }

    // The SDK side.
    void Initialize(std::function<void()> done);
    void SetPauseOnBackground(bool pause) { pauseOnBackground_ = pause; }
    void SetConsent(bool consent);
    void Load(const std::shared_ptr<AdObject>& ad, const AdRequest& request);
    void Show(const std::shared_ptr<AdObject>& ad);
    void Hide(AdObject& ad);
    void Destroy(AdObject& ad);
    bool IsLoaded(const AdObject& ad) const { return ad.loaded_ && !ad.destroyed_; }
    bool IsVisible(const AdObject& ad) const { return ad.loaded_ && ad.visible_ && !ad.destroyed_; }

    // What the viewer sees now, for the window that draws the ads.
    struct OnScreen {
        // The banner on screen (loaded, not hidden, not destroyed), if any:
        // the newest one when several are.
        std::optional<AdPosition> banner;
        // The full-screen ad open, if any, and the real seconds until its
        // view is over (0 once over; it closes itself with the next frame).
        std::optional<AdFormat> fullScreen;
        float secondsLeft = 0;
        float seconds = 0; // the whole view's length, real seconds
    };
    OnScreen Showing() const;
    // The viewer closes the open full-screen ad now. Its end is raised at the
    // next input step as usual, but before its time a rewarded ad closes
    // without a reward; at or after it, the viewer setting decides. False
    // when no full-screen ad is open.
    bool CloseShowing();

    // Answers what has come due, at the frame's input step.
    void PollInput() override;

private:
    enum class Step { InitDone, LoadDone, Open, ViewEnd, NotReady };
    struct Pending {
        double due = 0;
        std::uint64_t seq = 0;
        Step step = Step::LoadDone;
        std::shared_ptr<AdObject> ad;
        std::uint32_t generation = 0;
        Viewer viewer = Viewer::Earn;
        std::function<void()> done; // InitDone
    };

    void Schedule(Pending p);
    void Answer(const Pending& p);
    void Emit(const std::shared_ptr<AdObject>& ad, AdEventKind kind, std::string message = {});
    void Deliver(const std::shared_ptr<AdObject>& ad, AdEventKind kind, const std::string& message);
    void RunOnEventThread(std::function<void()> job);
    void Record(nlohmann::json record);
    void RecordCall(const char* call, const AdObject& ad);
    void WorkerLoop();

    Options options_;
    std::vector<std::weak_ptr<AdObject>> banners_; // every banner loaded, for Showing
    std::weak_ptr<AdObject> fullScreen_;           // the interstitial or rewarded ad open
    double fullScreenEnds_ = 0;
    double fullScreenSeconds_ = 0;
    bool pauseOnBackground_ = false;
    std::optional<bool> consent_;
    std::vector<Pending> pending_;
    std::uint64_t nextSeq_ = 0;

    std::mutex recordsMutex_;
    BoundedBuffer<nlohmann::json> records_; // kMaxRecords

    std::mutex workerMutex_;
    std::condition_variable workerWake_;
    // Each job holds a hand-over ticket until it has run (or is dropped), so
    // a settling frame waits for what the handlers post.
    struct WorkerJob {
        std::function<void()> run;
        HandOverQueue::Ticket ticket;
    };
    std::deque<WorkerJob> workerJobs_;
    bool workerStop_ = false;
    std::thread worker_; // started with the first event it has to raise
};

} // namespace patrol
