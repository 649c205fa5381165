/*
 * Plays the part of an ad network inside the engine. Calls from ad objects are recorded, change
 * the ad's flags and usually queue a timed Pending entry; PollInput takes out the entries that
 * have come due and Answer turns them into state changes and events. Emit carries each event to
 * the ad's handlers, either at once on the main thread or through a worker fed by a job queue. Ad
 * flags and the pending list belong to the main thread, while the records and the worker queue
 * each have their own mutex because both threads touch them.
 */
#include "platform/ads/ad_network_simulator.h"

#include "platform/ads/ad_request.h"
#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/threads_available.h"
#include "platform/scene/settings.h"

#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace patrol {
namespace {

using nlohmann::json;

constexpr const char* kOffline = "No network connection";
constexpr const char* kNoFill = "No fill";
constexpr const char* kNotReady = "The ad is not ready";
constexpr const char* kCouldNotShow = "The ad could not be shown";

// Every rewarded unit of the network pays the same.
const Reward kReward{"Reward", 1};

// Real time as the engine's clock counts it (exact frame multiples headless).
double Now()
{
    return Engine::Current().clock().realtime();
}

// Sums of frame times may land a hair short of a due time that is a whole
// number of frames away.
constexpr double kDueSlack = 1e-6;

bool Online()
{
    return Application::internetReachability() != NetworkReachability::NotReachable;
}

// Writes `out` only on success, so a caller can pass the live option and a bad value leaves it as
// it was. The error lacks the key, which SetOption puts in front.
bool ReadSeconds(const json& value, float& out, std::string& error)
{
    if (!value.is_number() || value.get<double>() < 0) {
        error = "expects a number of seconds, 0 or more";
        return false;
    }
    out = value.get<float>();
    return true;
}

} // namespace

AdNetworkSimulator::AdNetworkSimulator() : records_(kMaxRecords) {}

AdNetworkSimulator::~AdNetworkSimulator()
{
    {
        // The flag is set under the mutex so the worker cannot test its wait condition, miss the
        // change and then sleep through the notify. The join has to finish before the members the
        // worker uses are destroyed.
        std::lock_guard lock(workerMutex_);
        workerStop_ = true;
    }
    workerWake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

AdNetworkSimulator& AdNetworkSimulator::Install(Engine& engine)
{
    // A network already present is returned as it is: the settings are applied only when it is
    // first added, so later calls do not undo options changed since.
    if (auto* s = engine.GetSystem<AdNetworkSimulator>()) return *s;
    AdNetworkSimulator& network = engine.AddSystem(std::make_unique<AdNetworkSimulator>());
    network.ApplySettings();
    return network;
}

void AdNetworkSimulator::ApplySettings()
{
    const Settings& settings = Settings::Get();
    const auto apply = [&](const char* setting, const char* option, json value) {
        // A setting the game does not give is skipped, which keeps the current option instead of
        // overwriting it.
        if (!settings.Has(setting)) return;
        std::string error;
        if (!SetOption(option, value, error)) Log::Write(std::string("Setting ") + setting + ": " + error);
    };
    apply("adsFill", "fill", settings.GetBool("adsFill", options_.fill));
    apply("adsLoadSeconds", "loadSeconds", settings.GetFloat("adsLoadSeconds", options_.loadSeconds));
    apply("adsFail", "fail", settings.GetString("adsFail"));
    apply("adsViewer", "viewer", settings.GetString("adsViewer"));
    apply("adsViewSeconds", "viewSeconds", settings.GetFloat("adsViewSeconds", options_.viewSeconds));
    apply("adsVideoSeconds", "videoSeconds", settings.GetFloat("adsVideoSeconds", options_.viewSeconds));
    apply("adsThread", "thread", settings.GetString("adsThread"));
}

AdNetworkSimulator& AdNetworkSimulator::Current()
{
    // Goes through Install, so the first use adds the network if nothing did so earlier.
    return Install(Engine::Current());
}

bool AdNetworkSimulator::SetOption(const std::string& key, const json& value, std::string& error)
{
    error.clear();
    if (key == "fill") {
        if (!value.is_boolean())
            error = "expects true or false";
        else
            options_.fill = value.get<bool>();
    } else if (key == "loadSeconds") {
        ReadSeconds(value, options_.loadSeconds, error);
    } else if (key == "viewSeconds") {
        ReadSeconds(value, options_.viewSeconds, error);
    } else if (key == "videoSeconds") {
        // Read into a local first: a rejected value then leaves the previous override, or its
        // absence, untouched.
        float seconds = 0;
        if (value.is_null())
            options_.videoSeconds.reset();
        else if (ReadSeconds(value, seconds, error))
            options_.videoSeconds = seconds;
    } else if (key == "fail") {
        if (value.is_null())
            options_.fail.reset();
        else if (value.is_string())
            options_.fail = value.get<std::string>();
        else
            error = "expects a message or null";
    } else if (key == "viewer") {
        const std::string v = value.is_string() ? value.get<std::string>() : "";
        if (v == "earn")
            options_.viewer = Viewer::Earn;
        else if (v == "close")
            options_.viewer = Viewer::Close;
        else if (v == "failshow")
            options_.viewer = Viewer::FailShow;
        else
            error = "expects earn, close or failshow";
    } else if (key == "thread") {
        const std::string v = value.is_string() ? value.get<std::string>() : "";
        // The test for thread support must come before the plain "worker" branch, or a build
        // without threads would accept the option and later try to start one.
        if (v == "main")
            options_.workerThread = false;
        else if (v == "worker" && !ThreadsAvailable())
            error = "worker is unavailable: this build starts no threads";
        else if (v == "worker")
            options_.workerThread = true;
        else
            error = "expects main or worker";
    } else {
        error = "unknown ads option " + key;
        return false;
    }
    // The branches above set only the reason; with the key in front it reads, for example,
    // "loadSeconds expects a number of seconds, 0 or more". An unknown key has returned already,
    // since its message names the key itself.
    if (!error.empty()) error = key + " " + error;
    return error.empty();
}

bool AdNetworkSimulator::SetOption(const std::string& key, const std::string& text, std::string& error)
{
    // Parsing with exceptions off yields a discarded value for text that is not JSON. So true
    // becomes a bool and 0.5 a number, while the bare word earn fails to parse and is used as a
    // string. For "fail", a message that is itself valid JSON, such as 404, is taken as a number
    // and refused unless it is given in quotes.
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded()) value = text;
    return SetOption(key, value, error);
}

json AdNetworkSimulator::DrainRecords()
{
    std::vector<json> taken;
    {
        // The lock covers only the taking; the JSON array is built after it is released, so a
        // worker recording an event waits as briefly as possible.
        std::lock_guard lock(recordsMutex_);
        taken = records_.Take();
    }
    return json(std::move(taken));
}

void AdNetworkSimulator::Record(json record)
{
    bool firstDrop = false;
    {
        std::lock_guard lock(recordsMutex_);
        // The result is kept so that the log line is written after the lock is released.
        firstDrop = records_.Push(std::move(record));
    }
    if (firstDrop)
        Log::Write(fmt::format("Ads: more than {} calls and events not read back; the oldest are dropped",
                               kMaxRecords));
}

void AdNetworkSimulator::RecordCall(const char* call, const AdObject& ad)
{
    Record({{"call", call}, {"format", AdFormatName(ad.format())}, {"unit", ad.unitId()}});
}

void AdNetworkSimulator::Initialize(std::function<void()> done)
{
    Record({{"call", "init"}});
    Pending p;
    p.step = Step::InitDone;
    // Due at once, yet answered by a later PollInput, so `done` does not run inside this call.
    p.due = Now();
    p.done = std::move(done);
    Schedule(std::move(p));
}

void AdNetworkSimulator::SetConsent(bool consent)
{
    consent_ = consent;
    Record({{"call", "consent"}, {"value", consent}});
}

void AdNetworkSimulator::Load(const std::shared_ptr<AdObject>& ad, const AdRequest& request)
{
    // Recorded ahead of the destroyed check, so calls the network ignores still show up in the
    // records.
    Record({{"call", "load"},
            {"format", AdFormatName(ad->format())},
            {"unit", ad->unitId()},
            {"keywords", request.keywords},
            {"extras", request.extras}});
    if (ad->destroyed_) return;
    // Each banner is listed once however often it loads; a duplicate would only repeat work in
    // Showing. The list holds weak pointers and does not keep a banner alive.
    if (ad->format() == AdFormat::Banner &&
        std::none_of(banners_.begin(), banners_.end(),
                     [&](const std::weak_ptr<AdObject>& b) { return b.lock() == ad; }))
        banners_.push_back(ad);
    ad->loaded_ = false;
    Pending p;
    p.step = Step::LoadDone;
    p.ad = ad;
    // Only the newest load is answered. With loadSeconds 0.5, loads at 0.0 and 0.2 queue
    // generations 1 and 2; at 0.5 the first no longer matches the ad's counter and is dropped, and
    // the second answers at 0.7.
    p.generation = ++ad->loadGeneration_;
    p.due = Now() + options_.loadSeconds;
    Schedule(std::move(p));
}

void AdNetworkSimulator::Show(const std::shared_ptr<AdObject>& ad)
{
    RecordCall("show", *ad);
    if (ad->destroyed_) return;
    if (ad->format() == AdFormat::Banner) {
        ad->visible_ = true;
        return;
    }
    // Stays set until the view's end is answered, so a repeated show cannot queue a second pair of
    // entries.
    if (ad->showing_) return;
    const double now = Now();
    Pending open;
    open.ad = ad;
    open.due = now;
    if (!ad->loaded_) {
        // An interstitial that is not ready ignores the call; a rewarded ad says so.
        open.step = Step::NotReady;
        if (ad->format() == AdFormat::Rewarded) Schedule(std::move(open));
        return;
    }
    ad->loaded_ = false; // one load serves one show
    ad->showing_ = true;
    open.step = Step::Open;
    // The viewer's choice is fixed here; changing the option while the ad is open does not affect
    // this view.
    open.viewer = options_.viewer;
    Schedule(open);
    // A failing show gets no ViewEnd and does not become the full-screen ad; answering its Open
    // step clears showing_. The load is used up all the same. An interstitial ignores this setting
    // and opens.
    if (ad->format() == AdFormat::Rewarded && open.viewer == Viewer::FailShow) return;
    Pending end = open;
    end.step = Step::ViewEnd;
    // With videoSeconds 30 and viewSeconds 0, a rewarded ad stays open for 30 seconds, while an
    // interstitial is due to end at once.
    const float view = ad->format() == AdFormat::Rewarded && options_.videoSeconds ? *options_.videoSeconds
                                                                                   : options_.viewSeconds;
    end.due = now + view;
    fullScreen_ = ad;
    fullScreenEnds_ = end.due;
    fullScreenSeconds_ = view;
    // Must be scheduled after the Open entry: in a view of zero length both have the same due
    // time, and the lower sequence number puts opening before closed.
    Schedule(std::move(end));
}

AdNetworkSimulator::OnScreen AdNetworkSimulator::Showing() const
{
    OnScreen screen;
    for (const std::weak_ptr<AdObject>& weak : banners_) {
        const std::shared_ptr<AdObject> banner = weak.lock();
        // Later entries overwrite earlier ones, so the last visible banner in the list wins. The
        // cast holds because Load lists only ads of banner format.
        if (banner && IsVisible(*banner)) screen.banner = static_cast<const BannerView&>(*banner).position();
    }
    const std::shared_ptr<AdObject> open = fullScreen_.lock();
    if (open && open->showing_ && !open->destroyed_) {
        screen.fullScreen = open->format();
        // Clamped because the end can be past due while it waits for the next PollInput.
        screen.secondsLeft = static_cast<float>(std::max(0.0, fullScreenEnds_ - Now()));
        screen.seconds = static_cast<float>(fullScreenSeconds_);
    }
    return screen;
}

bool AdNetworkSimulator::CloseShowing()
{
    const std::shared_ptr<AdObject> open = fullScreen_.lock();
    if (!open || !open->showing_ || open->destroyed_) return false;
    // Cleared now so Showing stops reporting the ad and a second close returns false, although
    // showing_ remains set until the end is answered.
    fullScreen_.reset();
    const double now = Now();
    for (Pending& p : pending_) {
        if (p.step != Step::ViewEnd || p.ad != open) continue;
        if (now + kDueSlack < p.due) p.viewer = Viewer::Close; // left before the end: no reward
        // Moving the due time up cannot overtake an Open entry still waiting: that one is due no
        // later and has the lower sequence number.
        p.due = now;
    }
    return true;
}

void AdNetworkSimulator::Hide(AdObject& ad)
{
    RecordCall("hide", ad);
    // Only visibility changes; a loaded banner comes back with Show and needs no new load.
    ad.visible_ = false;
}

void AdNetworkSimulator::Destroy(AdObject& ad)
{
    RecordCall("destroy", ad);
    // Also sweeps out entries whose banner no longer exists.
    std::erase_if(banners_, [&](const std::weak_ptr<AdObject>& b) {
        const std::shared_ptr<AdObject> banner = b.lock();
        return !banner || banner.get() == &ad;
    });
    // Pending entries are left in the queue, where they keep the object alive until they come due;
    // Answer then drops them because of this flag.
    ad.destroyed_ = true;
    ad.loaded_ = false;
    ad.showing_ = false;
}

void AdNetworkSimulator::Schedule(Pending p)
{
    p.seq = nextSeq_++;
    pending_.push_back(std::move(p));
}

void AdNetworkSimulator::PollInput()
{
    if (pending_.empty()) return;
    // With an answer due at 0.5 and a clock reading 0.4999999, the slack lifts the limit to about
    // 0.5000009 and the answer goes out in this frame rather than the next.
    const double now = Now() + kDueSlack;
    // What is due now, in order; anything scheduled while answering waits for
    // the next frame, so an answer never arrives inside the call that asked.
    auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                       [now](const Pending& p) { return p.due > now; });
    // The due entries are moved out before any is answered, because a handler may call Load or
    // Show, which push to pending_ and would invalidate iterators into it.
    std::vector<Pending> due(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
    pending_.erase(split, pending_.end());
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (const Pending& p : due) Answer(p);
}

void AdNetworkSimulator::Answer(const Pending& p)
{
    if (p.step == Step::InitDone) {
        RunOnEventThread(p.done);
        return;
    }
    AdObject& ad = *p.ad;
    if (ad.destroyed_) return;
    switch (p.step) {
    case Step::LoadDone:
        if (p.generation != ad.loadGeneration_) return;
        // Connection, failure message and fill are read when the answer is due, not when the load
        // was asked for, and are tested in that order: an offline device reports that even if a
        // failure message is set.
        if (!Online())
            Emit(p.ad, AdEventKind::FailedToLoad, kOffline);
        else if (options_.fail)
            Emit(p.ad, AdEventKind::FailedToLoad, *options_.fail);
        else if (!options_.fill)
            Emit(p.ad, AdEventKind::FailedToLoad, kNoFill);
        else {
            // Set before the event so that a handler on the main thread can show the ad straight
            // away.
            ad.loaded_ = true;
            Emit(p.ad, AdEventKind::Loaded);
        }
        break;
    case Step::Open:
        if (ad.format() == AdFormat::Rewarded && p.viewer == Viewer::FailShow) {
            ad.showing_ = false;
            Emit(p.ad, AdEventKind::FailedToShow, kCouldNotShow);
        } else {
            Emit(p.ad, AdEventKind::Opening);
        }
        break;
    case Step::ViewEnd:
        ad.showing_ = false;
        // Another ad may have taken the screen since, for instance after CloseShowing; its entry
        // must not be cleared.
        if (fullScreen_.lock() == p.ad) fullScreen_.reset();
        if (ad.format() == AdFormat::Rewarded && p.viewer == Viewer::Earn)
            Emit(p.ad, AdEventKind::EarnedReward);
        Emit(p.ad, AdEventKind::Closed);
        break;
    case Step::NotReady:
        Emit(p.ad, AdEventKind::FailedToShow, kNotReady);
        break;
    case Step::InitDone:
        break;
    }
}

void AdNetworkSimulator::Emit(const std::shared_ptr<AdObject>& ad, AdEventKind kind, std::string message)
{
    // The job holds its own shared pointer and message, since the Pending entry may be gone by the
    // time the worker runs it.
    RunOnEventThread([this, ad, kind, message = std::move(message)] { Deliver(ad, kind, message); });
}

void AdNetworkSimulator::Deliver(const std::shared_ptr<AdObject>& ad, AdEventKind kind,
                                 const std::string& message)
{
    json record = {{"event", AdEventKindName(kind)}, {"format", AdFormatName(ad->format())}};
    if (kind == AdEventKind::FailedToLoad || kind == AdEventKind::FailedToShow) record["message"] = message;
    // Recorded before the handlers run, so a load made from a closed handler appears after the
    // closed event.
    Record(std::move(record));
    ad->Deliver(kind, message, kReward);
}

void AdNetworkSimulator::RunOnEventThread(std::function<void()> job)
{
    if (!options_.workerThread) {
        job();
        return;
    }
    // The ticket is taken here, before the job is queued, so there is no moment when the worker
    // has work that the hand-over queue does not expect.
    HandOverQueue::Ticket ticket = Engine::Current().handOver().Expect();
    {
        std::lock_guard lock(workerMutex_);
        workerJobs_.push_back({std::move(job), std::move(ticket)});
        if (!worker_.joinable()) worker_ = std::thread([this] { WorkerLoop(); });
    }
    workerWake_.notify_one();
}

void AdNetworkSimulator::WorkerLoop()
{
    std::unique_lock lock(workerMutex_);
    for (;;) {
        workerWake_.wait(lock, [this] { return workerStop_ || !workerJobs_.empty(); });
        // Jobs still queued at shutdown are dropped: nobody is left to answer.
        if (workerStop_) return;
        WorkerJob job = std::move(workerJobs_.front());
        workerJobs_.pop_front();
        // Handlers run unlocked; otherwise the main thread would block on queueing its next event
        // until they returned.
        lock.unlock();
        job.run();
        job.ticket.Release(); // after whatever the handlers posted
        lock.lock();
    }
}

} // namespace patrol
