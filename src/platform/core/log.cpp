/*
 * Keeps one process-wide bounded list of lines, read and written under its mutex. Write appends,
 * Drain takes the lines out, and Peek copies them and leaves them for the next reader.
 */
#include "platform/core/log.h"

#include "platform/core/bounded_buffer.h"

#include <cstdio>
#include <mutex>

namespace patrol {
namespace {

struct LogState {
    std::mutex mutex;
    BoundedBuffer<std::string> lines{Log::kMaxLines};
    bool echo = false;
};

LogState& State()
{
    // Built on first use, so a Write during static initialisation works too.
    static LogState state;
    return state;
}

// Where the dropped lines were: in front of the oldest line still held.
void NoteDropped(std::size_t count, std::vector<std::string>& lines)
{
    if (count == 0) return;
    // The note comes on top of the held lines, so a full log reads back as 10001.
    lines.insert(lines.begin(), "Log: " + std::to_string(count) + " older lines were dropped unread");
}

} // namespace

void Log::Write(std::string_view line)
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.Push(std::string(line));
    // The precision bounds the print, since a string_view need not end in a null.
    if (s.echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

std::vector<std::string> Log::Drain()
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Read before Take, which starts a new count.
    const std::size_t dropped = s.lines.droppedSinceTake();
    std::vector<std::string> out = s.lines.Take();
    NoteDropped(dropped, out);
    return out;
}

std::vector<std::string> Log::Peek()
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> out = s.lines.Copy();
    NoteDropped(s.lines.droppedSinceTake(), out);
    return out;
}

void Log::Clear()
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.Clear();
}

void Log::SetEcho(bool toStderr)
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = toStderr;
}

} // namespace patrol
