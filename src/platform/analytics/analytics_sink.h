#pragma once
// Where the analytics SDK's events go. Every event is recorded as it is made
// (for tests and the driver's `events`) and delivered, one JSON object a line,
// to the output file once the SDK has been initialised; events made before
// that wait and are delivered then, in order.
//
// Both lists are bounded: at most kMaxRecords undrained records and at most
// kMaxUndelivered events waiting for initialisation (a player who declines
// consent never initialises the SDK). Past that the oldest go, and one log
// line says so the first time, so a long session keeps the newest events at
// a fixed cost in memory. Records:
//   {"kind":"init"}, {"kind":"end"}, {"kind":"design","id":...[,"value":N]},
//   {"kind":"progression","status":"start"|"complete"|"fail","p1":...,"p2":...,"score":N},
//   {"kind":"ad","action":"failedShow"|"rewardReceived","type":"rewardedVideo","sdk":...,"placement":...}
// One sink per engine; main thread only.
#include "platform/core/bounded_buffer.h"
#include "platform/core/engine_system.h"

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <nlohmann/json_fwd.hpp>

namespace patrol {

class Engine;

class AnalyticsSink final : public EngineSystem {
public:
    static constexpr std::size_t kMaxRecords = 1000;
    static constexpr std::size_t kMaxUndelivered = 1000;

    AnalyticsSink();
    ~AnalyticsSink() override;

    // The engine's sink, added if it has none. Install it when the engine is
    // made: adding a system while the engine runs its systems is unsafe.
    static AnalyticsSink& Install(Engine& engine);
    static AnalyticsSink& Current();

    // The JSON-lines file events are appended to (the game's is
    // analytics.jsonl in its data folder). Without one, events are only
    // recorded. Events already delivered stay where they went.
    void SetOutputFile(std::filesystem::path file);

    // The events made since the previous drain, oldest first.
    nlohmann::json DrainRecords();

    void Submit(nlohmann::json record);
    // From now on events are delivered; the ones waiting go first.
    void MarkInitialized();
    // The player declined: nothing is delivered until the next
    // MarkInitialized, and nothing made meanwhile waits for it.
    void MarkOptedOut();
    bool initialized() const { return initialized_; }

private:
    void Deliver(const nlohmann::json& record);

    BoundedBuffer<nlohmann::json> records_;     // not yet drained
    BoundedBuffer<nlohmann::json> undelivered_; // made before initialisation
    std::filesystem::path file_;
    std::ofstream out_;
    bool initialized_ = false;
    bool optedOut_ = false;
};

} // namespace patrol
