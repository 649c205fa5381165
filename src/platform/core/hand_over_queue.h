#pragma once
// Events raised on other threads (SDK callbacks, finished requests) wait here
// until the frame's input step drains them on the main thread, in the order
// they were posted. Draining also happens at time scale 0.
//
// Work that will post back later (a web request, an SDK callback queued on
// the SDK's own thread) takes a ticket when it starts. The ticket is
// released when it posts through it, or when the work is dropped and the
// ticket destroyed. With settling on (headless runs), Drain first waits,
// without spinning, until no ticket is outstanding, so an answer lands on the
// same frame however loaded the machine is. Work still outstanding after the
// settle timeout is logged once and no longer waited for; its events land
// whenever they arrive. The timeout is short: the work that must settle for
// a run to repeat (canned answers, the simulated ad network's thread) is
// done in-process in far less, and a real request with no network behind it
// (a lost DNS answer, a slow server) holds a frame only that long. The
// window build leaves settling off: its frames never wait for other threads.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <vector>

namespace patrol {

class HandOverQueue {
public:
    static constexpr std::chrono::milliseconds kDefaultSettleTimeout{1000};

    // Owned by the work it stands for; move-only. Must not outlive the queue.
    class Ticket {
    public:
        Ticket() = default;
        Ticket(Ticket&& other) noexcept;
        Ticket& operator=(Ticket&& other) noexcept;
        Ticket(const Ticket&) = delete;
        Ticket& operator=(const Ticket&) = delete;
        ~Ticket() { Release(); }

        // Posts the event and releases the ticket in one step, so a waiting
        // drain sees both or neither. Any thread; a released ticket posts
        // like the queue's own Post.
        void Post(std::function<void()> event);
        // The work ends without posting. Idempotent.
        void Release();
        bool held() const { return queue_ != nullptr; }

    private:
        friend class HandOverQueue;
        Ticket(HandOverQueue* queue, std::uint64_t id) : queue_(queue), id_(id) {}
        HandOverQueue* queue_ = nullptr;
        std::uint64_t id_ = 0;
    };

    // Any thread.
    void Post(std::function<void()> event);
    // Any thread, before the work starts that will post back.
    Ticket Expect();
    // Main thread: runs every event posted before the call; events posted
    // while draining wait for the next drain. With settling on, waits first
    // for every outstanding ticket (see above).
    void Drain();
    bool empty() const;
    // Tickets not yet released (those given up on by a timed-out settle
    // included).
    std::size_t outstanding() const;

    void SetSettling(bool settle, std::chrono::milliseconds timeout = kDefaultSettleTimeout);
    bool settling() const { return settle_; }

private:
    void PostLocked(std::function<void()> event);
    void ReleaseLocked(std::uint64_t id);
    void Settle();

    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
    std::set<std::uint64_t> awaited_;   // tickets a settle waits for
    std::set<std::uint64_t> abandoned_; // outstanding past a settle's timeout
    std::uint64_t nextTicket_ = 1;
    bool settle_ = false;
    std::chrono::milliseconds settleTimeout_ = kDefaultSettleTimeout;
};

} // namespace patrol
