#pragma once
// The boundary around every call into game code: an exception escaping a
// callback (above all the null-reference error) is logged with the behaviour,
// its object and the callback, and the frame goes on with the next call.
#include <exception>

namespace patrol {

class Behaviour;

void ReportCallbackError(const Behaviour* b, const char* callback, const std::exception* e);

template <class F> bool GuardedCall(const Behaviour* b, const char* callback, F&& f)
{
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        ReportCallbackError(b, callback, &e);
    } catch (...) {
        ReportCallbackError(b, callback, nullptr);
    }
    return false;
}

} // namespace patrol
