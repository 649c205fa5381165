#pragma once
// The engine's log. Game rules write plain text lines here (each rule quotes
// its own texts); tests and the driver read them back, and the window build
// and the driver's --verbose echo them to standard error.
//
// The log holds at most kMaxLines unread lines. When nothing reads it (a
// window build, a script that never asks for `log`), the oldest lines go to
// make room; the next Drain or Peek then begins with one line saying how
// many went. Echoed lines reach standard error whether or not they are kept.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace patrol {

class Log {
public:
    static constexpr std::size_t kMaxLines = 10000;

    // Safe from any thread; lines keep the order in which they were written.
    static void Write(std::string_view line);
    // The lines written since the previous Drain, oldest first.
    static std::vector<std::string> Drain();
    // Every line still held (not drained), for assertions that must not consume.
    static std::vector<std::string> Peek();
    static void Clear();
    static void SetEcho(bool toStderr);
};

} // namespace patrol
