/*
 * Turns a failed Ref dereference into a thrown NullReferenceError.
 */
#include "platform/core/ref.h"

namespace patrol {

void ThrowNullReference(const char* what)
{
    throw NullReferenceError(what);
}

} // namespace patrol
