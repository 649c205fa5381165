#pragma once
// Events raised on other threads (SDK callbacks, finished requests) wait here
// until the frame's input step drains them on the main thread, in the order
// they were posted. Draining also happens at time scale 0.
#include <functional>
#include <mutex>
#include <vector>

namespace patrol {

class HandOverQueue {
public:
    // Any thread.
    void Post(std::function<void()> event);
    // Main thread: runs every event posted before the call; events posted
    // while draining wait for the next drain.
    void Drain();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
};

} // namespace patrol
