#pragma once
// Where the analytics SDK's events go. Every event is recorded as it is made
// (for tests and the driver's `events`) and delivered, one JSON object a line,
// to the output file once the SDK has been initialised; events made before
// that wait and are delivered then, in order.
//
// Both lists are bounded: at most kMaxRecords undrained records and at most
// kMaxUndelivered events waiting to be written (a player who has not answered
// the consent question has not initialised the SDK; a full disk takes no
// more). Past that the oldest go, and one log line says so the first time, so
// a long session keeps the newest events at a fixed cost in memory. Records:
//   {"kind":"init"}, {"kind":"end"}, {"kind":"design","id":...[,"value":N]},
//   {"kind":"progression","status":"start"|"complete"|"fail","p1":...,"p2":...,"score":N},
//   {"kind":"ad","action":"failedShow"|"rewardReceived","type":"rewardedVideo","sdk":...,"placement":...}
//
// The file only ever holds whole lines. Every write is checked: one that
// fails (a full disk, a folder that cannot be written) is logged once, cut
// back to the file's last whole line, and its events stay waiting, to be
// written with the next event; so when room comes back the file catches up,
// losing nothing beyond the waiting list's bound. A file found ending in a cut
// line (a crash mid-write in an earlier run) is cut back to its last whole
// line when it is opened, and the log says so.
//
// A player who declines stops delivery (MarkOptedOut) until the SDK is
// initialised again; what is made meanwhile is recorded but never delivered.
// One sink per engine; main thread only.
#include "platform/core/bounded_buffer.h"
#include "platform/core/engine_system.h"
#include "platform/core/file_descriptor.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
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
    // How lines reach the file: ::write unless replaced (a test's full disk).
    void SetWriteCall(WriteCall write) { write_ = std::move(write); }

    // The events made since the previous drain, oldest first.
    nlohmann::json DrainRecords();

    void Submit(nlohmann::json record);
    // From now on events are delivered; the ones waiting go first.
    void MarkInitialized();
    // The player declined: nothing is delivered until the next
    // MarkInitialized, and nothing made meanwhile waits for it.
    void MarkOptedOut();
    bool initialized() const { return initialized_; }
    // Events made but not yet in the file.
    std::size_t waiting() const;

private:
    // Writes the waiting events, whole lines or none.
    void Flush();
    // Opens the file for appending, cutting a torn last line back first.
    bool Open();
    void Failed(const char* step, int error);

    BoundedBuffer<nlohmann::json> records_;     // not yet drained
    BoundedBuffer<nlohmann::json> undelivered_; // not yet written, oldest first
    std::filesystem::path file_;
    FileDescriptor out_;
    std::int64_t length_ = 0; // the file's length after its last whole line
    WriteCall write_;
    bool initialized_ = false;
    bool optedOut_ = false;
    bool failing_ = false; // a failed write was logged; the next good one says so
};

} // namespace patrol
