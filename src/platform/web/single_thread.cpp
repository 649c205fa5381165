#include "platform/core/threads_available.h"

namespace patrol {

// The page is built without threads.
bool ThreadsAvailable()
{
    return false;
}

} // namespace patrol
