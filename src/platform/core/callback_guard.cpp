/*
 * Builds the log line for an exception caught at a callback, adding the type and object path when
 * a behaviour is known.
 */
#include "platform/core/callback_guard.h"

#include "platform/core/log.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/type_info.h"

#include <string>

namespace patrol {

void ReportCallbackError(const Behaviour* b, const char* callback, const std::exception* e)
{
    // A null `e`, meaning something other than std::exception was thrown, makes the cast null and
    // reads as "Exception".
    std::string kind = dynamic_cast<const NullReferenceError*>(e) ? "NullReferenceException" : "Exception";
    std::string where = callback;
    if (b != nullptr) {
        where = b->type().name + "." + callback;
        if (b->gameObject() != nullptr) where += " on \"" + b->gameObject()->path() + "\"";
    }
    Log::Write(kind + " in " + where + ": " + (e ? e->what() : "unknown error"));
}

} // namespace patrol
