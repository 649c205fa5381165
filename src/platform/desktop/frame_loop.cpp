/*
 * Calls frames back to back on the calling thread, without sleeping.
 */
#include "platform/desktop/frame_loop.h"

namespace patrol {

void RunFrameLoop(std::function<bool()> frame)
{
    while (frame()) {
    }
}

bool FramesPacedByLoop()
{
    return false;
}

} // namespace patrol
