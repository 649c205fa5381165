/*
 * Answers with a constant true, so calls need no setup or order.
 */
#include "platform/core/threads_available.h"

namespace patrol {

bool ThreadsAvailable()
{
    return true;
}

} // namespace patrol
