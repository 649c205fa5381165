/*
 * Passes closures from any thread to the one that calls Drain. Expect puts an id in awaited_; a
 * ticket takes it out by posting, being released or being destroyed, and then signals released_,
 * on which Settle waits when settling is on. Drain takes the whole pending batch under the lock
 * and runs it with the lock free, so an event may itself post.
 */
#include "platform/core/hand_over_queue.h"

#include "platform/core/callback_guard.h"
#include "platform/core/log.h"

#include <fmt/format.h>

namespace patrol {

HandOverQueue::Ticket::Ticket(Ticket&& other) noexcept : queue_(other.queue_), id_(other.id_)
{
    other.queue_ = nullptr;
}

HandOverQueue::Ticket& HandOverQueue::Ticket::operator=(Ticket&& other) noexcept
{
    if (this != &other) {
        // The ticket held so far is given back first; otherwise its id would stay in awaited_ with
        // no owner, and the next settling drain would wait for it until the timeout.
        Release();
        queue_ = other.queue_;
        id_ = other.id_;
        other.queue_ = nullptr;
    }
    return *this;
}

void HandOverQueue::Ticket::Post(std::function<void()> event)
{
    HandOverQueue* queue = queue_;
    if (queue == nullptr) return; // released: nobody to post to
    queue_ = nullptr;
    {
        std::lock_guard lock(queue->mutex_);
        // One lock covers both steps, so Settle can't find awaited_ empty while the event is still
        // on its way.
        queue->PostLocked(std::move(event));
        queue->ReleaseLocked(id_);
    }
    queue->released_.notify_all();
}

void HandOverQueue::Ticket::Release()
{
    HandOverQueue* queue = queue_;
    if (queue == nullptr) return;
    queue_ = nullptr;
    {
        std::lock_guard lock(queue->mutex_);
        queue->ReleaseLocked(id_);
    }
    queue->released_.notify_all();
}

void HandOverQueue::Post(std::function<void()> event)
{
    std::lock_guard lock(mutex_);
    PostLocked(std::move(event));
}

void HandOverQueue::PostLocked(std::function<void()> event)
{
    pending_.push_back(std::move(event));
}

HandOverQueue::Ticket HandOverQueue::Expect()
{
    std::lock_guard lock(mutex_);
    const std::uint64_t id = nextTicket_++;
    awaited_.insert(id);
    return Ticket(this, id);
}

void HandOverQueue::ReleaseLocked(std::uint64_t id)
{
    // An id sits in awaited_ until a settle times out, then in abandoned_, so late work still
    // finds its entry.
    if (awaited_.erase(id) == 0) abandoned_.erase(id);
}

void HandOverQueue::SetSettling(bool settle, std::chrono::milliseconds timeout)
{
    std::lock_guard lock(mutex_);
    settle_ = settle;
    settleTimeout_ = timeout;
}

void HandOverQueue::Settle()
{
    std::size_t stuck = 0;
    {
        std::unique_lock lock(mutex_);
        if (released_.wait_for(lock, settleTimeout_, [this] { return awaited_.empty(); })) return;
        // Real network work that hangs must not hang the run: give up on
        // what is outstanding now, and let it land whenever it lands.
        stuck = awaited_.size();
        // Later settles no longer wait for these ids, while outstanding() still counts them.
        abandoned_.merge(awaited_);
        awaited_.clear();
    }
    Log::Write(fmt::format("Off-thread work still running after {} ms ({} pending); frames no longer "
                           "wait for it",
                           settleTimeout_.count(), stuck));
}

void HandOverQueue::Drain()
{
    if (settle_) Settle();
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return;
        // running_ is empty here, so pending_ is left empty, and events posted while the batch
        // runs don't touch the vector being iterated.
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

std::size_t HandOverQueue::outstanding() const
{
    std::lock_guard lock(mutex_);
    return awaited_.size() + abandoned_.size();
}

} // namespace patrol
