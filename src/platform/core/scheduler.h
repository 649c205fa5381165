#pragma once
// Delayed calls, delayed destroys and suspended routines, each kept in
// deadline order: work that is not due costs nothing per frame.
//
// Cancelling (a stopped routine, a cancelled call, a destroyed owner) only
// marks an entry; it would leave when it came due, which a stopped clock
// never lets happen. So each list is swept of dead entries whenever it has
// doubled since its last sweep: a list holds at most about twice its live
// entries, at an amortised constant cost per entry added.
#include "platform/core/behaviour.h"
#include "platform/core/routine.h"

#include <cstdint>
#include <vector>

namespace patrol {

class Object;

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Drops every routine frame and pending call without running them.
    void Clear();

    void AddInvoke(Behaviour& owner, void (Behaviour::*method)(), double due);
    // `method` null means any method.
    bool IsInvoking(const Behaviour& owner, void (Behaviour::*method)()) const;
    void CancelInvoke(Behaviour& owner, void (Behaviour::*method)());

    void AddDestroy(Object& target, double due);

    Coroutine Start(Behaviour& owner, RoutineHandle h);
    void Stop(Coroutine c);
    void StopAll(Behaviour& owner);

    // Called from the awaitables' await_suspend.
    void WaitScaled(RoutineHandle h, float seconds);
    void WaitRealtime(RoutineHandle h, float seconds);
    void WaitNextFrame(RoutineHandle h);
    void WaitFixedUpdate(RoutineHandle h);
    std::pair<std::uint32_t, std::uint32_t> WaitExternal(RoutineHandle h);
    // A PendingOperation finished: the routine resumes at the next due step.
    void Wake(std::uint32_t record, std::uint32_t ticket);

    // Frame phases.
    void RunFixedWaiters();
    void RunDue(double now, double realNow, std::int64_t frame);

    std::size_t routineCount() const { return recordsInUse_; }
    // Entries held for later (calls, destroys, timed and fixed-step waits),
    // the dead ones not yet swept out included.
    std::size_t queuedCount() const;

private:
    struct Record {
        RoutineHandle handle;
        Behaviour* owner = nullptr;
        std::uint32_t ticket = 0;
        std::uint32_t prev = kNone, next = kNone; // the owner's routines
        bool inUse = false;
        bool running = false;
        bool cancelled = false;
    };
    struct TimedWait {
        double due;
        std::uint64_t seq;
        std::uint32_t record;
        std::uint32_t ticket;
    };
    struct FrameWait {
        std::int64_t frame;
        std::uint32_t record;
        std::uint32_t ticket;
    };
    struct InvokeEntry {
        double due;
        std::uint64_t seq;
        Behaviour* owner;
        std::uint32_t slot, generation, epoch;
        void (Behaviour::*method)();
    };
    struct DestroyEntry {
        double due;
        std::uint64_t seq;
        std::uint32_t slot, generation;
    };
    static constexpr std::uint32_t kNone = 0xffffffffu;

    std::uint32_t Acquire(Behaviour& owner, RoutineHandle h);
    void Release(std::uint32_t index);
    // Takes the routine out of its owner's list.
    void Unlink(Record& r);
    void Resume(std::uint32_t index, const char* callback);
    void ResumeIfCurrent(std::uint32_t record, std::uint32_t ticket);
    std::uint32_t NextTicket(RoutineHandle h);
    bool InvokeValid(const InvokeEntry& e) const;
    bool WaitCurrent(std::uint32_t record, std::uint32_t ticket) const;
    void RunInvoke(const InvokeEntry& e);
    // Drops the dead entries of each list that has doubled since its last sweep.
    void SweepInvokes();
    void SweepDestroys();
    void SweepWaits(std::vector<TimedWait>& heap, std::size_t& mark);
    void SweepFixed();

    std::vector<Record> records_;
    std::vector<std::uint32_t> freeRecords_;
    std::size_t recordsInUse_ = 0;

    std::vector<TimedWait> scaled_, realtime_; // min-heaps by (due, seq)
    std::vector<FrameWait> nextFrame_, nextFrameScratch_;
    std::vector<FrameWait> fixed_, fixedScratch_;
    std::vector<FrameWait> woken_, wokenScratch_;
    std::vector<InvokeEntry> invokes_; // min-heap by (due, seq)
    std::vector<InvokeEntry> parked_;  // due while their object was inactive
    std::vector<DestroyEntry> destroys_;
    // Sizes after each list's last sweep.
    std::size_t invokesMark_ = 0, destroysMark_ = 0, scaledMark_ = 0, realtimeMark_ = 0, fixedMark_ = 0;
    std::uint64_t seq_ = 0;
    std::int64_t currentFrame_ = 0;
};

} // namespace patrol
