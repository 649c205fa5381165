#include "platform/core/log.h"

#include <cstdio>
#include <mutex>

namespace patrol {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::string> lines;
    bool echo = false;
};

LogState& State()
{
    static LogState state;
    return state;
}

} // namespace

void Log::Write(std::string_view line)
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.emplace_back(line);
    if (s.echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

std::vector<std::string> Log::Drain()
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> out;
    out.swap(s.lines);
    return out;
}

std::vector<std::string> Log::Peek()
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.lines;
}

void Log::Clear()
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
}

void Log::SetEcho(bool toStderr)
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = toStderr;
}

} // namespace patrol
