#include "platform/core/hand_over_queue.h"

#include "platform/core/callback_guard.h"

namespace patrol {

void HandOverQueue::Post(std::function<void()> event)
{
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(event));
}

void HandOverQueue::Drain()
{
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return;
        running_.swap(pending_);
    }
    for (auto& event : running_) GuardedCall(nullptr, "handed-over event", event);
    running_.clear();
}

bool HandOverQueue::empty() const
{
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

} // namespace patrol
