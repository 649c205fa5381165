/*
 * Parks a routine with the scheduler on co_await and keeps its record and ticket until the first
 * Complete wakes it; later calls do nothing.
 */
#include "platform/core/pending_operation.h"

#include "platform/core/engine.h"

namespace patrol {

void PendingOperation::Complete()
{
    if (done_) return;
    done_ = true;
    if (waiters_.empty()) return;
    Scheduler& s = Engine::Current().scheduler();
    for (auto [record, ticket] : waiters_) s.Wake(record, ticket);
    waiters_.clear();
}

void PendingOperation::Awaiter::await_suspend(RoutineHandle h)
{
    op.waiters_.push_back(Engine::Current().scheduler().WaitExternal(h));
}

} // namespace patrol
