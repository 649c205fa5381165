#pragma once
// Something a routine can co_await that finishes once, on the main thread:
// a scene load, a web request. Routines waiting on it resume at the frame's
// due-coroutine step after Complete().
#include "platform/core/routine.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace patrol {

class PendingOperation {
public:
    PendingOperation() = default;
    PendingOperation(const PendingOperation&) = delete;
    PendingOperation& operator=(const PendingOperation&) = delete;
    virtual ~PendingOperation() = default;

    bool isDone() const { return done_; }
    // Main thread only. Wakes every routine waiting on this operation.
    void Complete();

    struct Awaiter {
        PendingOperation& op;
        bool await_ready() const noexcept { return op.done_; }
        void await_suspend(RoutineHandle h);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() { return Awaiter{*this}; }

private:
    bool done_ = false;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> waiters_; // record, ticket
};

} // namespace patrol
