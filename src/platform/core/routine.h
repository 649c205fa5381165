#pragma once
// Routines: C++20 coroutines owned by a behaviour. Starting one runs it at
// once, inside the call, up to its first co_await; it ends with its owner's
// destruction or deactivation. Waits:
//   co_await WaitSeconds(0.2f);        // game clock (frozen at time scale 0)
//   co_await WaitRealtime(5);          // real time, also while paused
//   co_await NextFrame();              // after Update of the next frame
//   co_await WaitForFixedUpdate();     // after the next physics step
//   co_await operation;                // a PendingOperation (scene load, web request)
#include <coroutine>
#include <cstdint>
#include <exception>

namespace patrol {

class RoutinePromise;
using RoutineHandle = std::coroutine_handle<RoutinePromise>;

class [[nodiscard]] Routine {
public:
    using promise_type = RoutinePromise;

    explicit Routine(RoutineHandle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&&) = delete;
    ~Routine();

    // Hands the coroutine frame over to the scheduler.
    RoutineHandle Release()
    {
        RoutineHandle h = handle_;
        handle_ = {};
        return h;
    }

private:
    RoutineHandle handle_;
};

class RoutinePromise {
public:
    Routine get_return_object() { return Routine(RoutineHandle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    std::uint32_t record = 0xffffffffu; // the scheduler's record of this routine
    std::exception_ptr error;           // rethrown at the callback boundary that resumed it
};

struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineHandle h) const;
    void await_resume() const noexcept {}
};

struct WaitRealtime {
    float seconds;
    explicit WaitRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineHandle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineHandle h) const;
    void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineHandle h) const;
    void await_resume() const noexcept {}
};

} // namespace patrol
