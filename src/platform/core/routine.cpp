/*
 * Hands each suspended coroutine to the current engine's scheduler, which resumes it later.
 */
#include "platform/core/routine.h"

#include "platform/core/engine.h"

namespace patrol {

Routine::~Routine()
{
    // Release and the move constructor empty handle_, so only a frame still held here is
    // destroyed.
    if (handle_) handle_.destroy();
}

void WaitSeconds::await_suspend(RoutineHandle h) const
{
    Engine::Current().scheduler().WaitScaled(h, seconds);
}
void WaitRealtime::await_suspend(RoutineHandle h) const
{
    Engine::Current().scheduler().WaitRealtime(h, seconds);
}
void NextFrame::await_suspend(RoutineHandle h) const
{
    Engine::Current().scheduler().WaitNextFrame(h);
}
void WaitForFixedUpdate::await_suspend(RoutineHandle h) const
{
    Engine::Current().scheduler().WaitFixedUpdate(h);
}

} // namespace patrol
