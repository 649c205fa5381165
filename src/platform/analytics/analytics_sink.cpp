/*
 * Records each event and appends it to a JSON-lines file that is kept to whole lines. Submit puts
 * an event in two bounded lists, one read by DrainRecords and one waiting for delivery; Flush
 * joins the waiting list into a single write and clears it only once that write has succeeded. The
 * steps share length_: Open sets it to the end of the last whole line, a good write moves it on,
 * and a failed one truncates back to it. SetOutputFile writes nothing itself, so events waiting
 * for a file go out with a later Flush.
 */
#include "platform/analytics/analytics_sink.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/save_folder.h"

#include <cerrno>
#include <fcntl.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

namespace patrol {
namespace {

// The length of `fd`'s content up to and including its last newline: what
// is left of it once a cut last line is dropped.
bool WholeLinesLength(int fd, std::int64_t size, std::int64_t& whole)
{
    char block[4096];
    // Scans backwards in blocks, so usually only the tail is read. With a size of 5000 and the
    // last newline at 4990, the first block starts at 904 and `whole` becomes 904 + 4086 + 1 =
    // 4991.
    for (std::int64_t end = size; end > 0;) {
        const std::int64_t start = end > static_cast<std::int64_t>(sizeof block) ? end - sizeof block : 0;
        const ssize_t n = ::pread(fd, block, static_cast<std::size_t>(end - start), start);
        if (n != end - start) return false;
        for (std::int64_t i = n - 1; i >= 0; --i) {
            if (block[i] == '\n') {
                whole = start + i + 1;
                return true;
            }
        }
        end = start;
    }
    // No newline anywhere: the content is empty or one cut line, so nothing is kept.
    whole = 0;
    return true;
}

} // namespace

AnalyticsSink::AnalyticsSink() : records_(kMaxRecords), undelivered_(kMaxUndelivered) {}
AnalyticsSink::~AnalyticsSink() = default;

AnalyticsSink& AnalyticsSink::Install(Engine& engine)
{
    if (auto* s = engine.GetSystem<AnalyticsSink>()) return *s;
    return engine.AddSystem(std::make_unique<AnalyticsSink>());
}

AnalyticsSink& AnalyticsSink::Current()
{
    return Install(Engine::Current());
}

void AnalyticsSink::SetOutputFile(std::filesystem::path file)
{
    // Open returns early while the descriptor is valid, so it must be dropped for the next Flush
    // to open the new path and measure length_ afresh.
    out_ = FileDescriptor();
    file_ = std::move(file);
}

nlohmann::json AnalyticsSink::DrainRecords()
{
    return nlohmann::json(records_.Take());
}

void AnalyticsSink::Submit(nlohmann::json record)
{
    // Not moved here, because the delivery list below still needs the record.
    if (records_.Push(record))
        Log::Write(
            fmt::format("Analytics: more than {} events not read back; the oldest are dropped", kMaxRecords));
    if (optedOut_) return;
    if (undelivered_.Push(std::move(record)))
        Log::Write(fmt::format("Analytics: more than {} events wait to be written; the oldest are dropped",
                               kMaxUndelivered));
    if (initialized_) Flush();
}

void AnalyticsSink::MarkInitialized()
{
    optedOut_ = false;
    if (initialized_) return;
    initialized_ = true;
    Flush();
}

void AnalyticsSink::MarkOptedOut()
{
    initialized_ = false;
    optedOut_ = true;
    // Events that were waiting before the refusal go too, so a later MarkInitialized cannot
    // deliver them.
    undelivered_.Clear();
}

std::size_t AnalyticsSink::waiting() const
{
    return undelivered_.size();
}

bool AnalyticsSink::Open()
{
    if (out_.valid()) return true;
    // WholeLinesLength needs the read access. With O_APPEND each write lands at the current end,
    // so after a truncate the next line follows the last whole one without a seek.
    out_ = FileDescriptor(::open(file_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
    if (!out_.valid()) {
        Failed("opening", errno);
        return false;
    }
    struct stat st {};
    std::int64_t whole = 0;
    if (::fstat(out_.get(), &st) != 0 || !WholeLinesLength(out_.get(), st.st_size, whole)) {
        Failed("reading", errno);
        out_ = FileDescriptor();
        return false;
    }
    if (whole < st.st_size) {
        if (::ftruncate(out_.get(), whole) != 0) {
            Failed("repairing", errno);
            out_ = FileDescriptor();
            return false;
        }
        Log::Write(fmt::format("Analytics: {} ended in a cut line; cut back to its last whole line ({} bytes "
                               "dropped)",
                               file_.string(), st.st_size - whole));
    }
    length_ = whole;
    return true;
}

void AnalyticsSink::Flush()
{
    if (file_.empty() || undelivered_.empty() || !Open()) return;
    std::string lines;
    // An event stays on one line because dump without indentation adds no line breaks and escapes
    // those inside strings. The `replace` handler substitutes invalid UTF-8, which would otherwise
    // throw.
    for (const nlohmann::json& r : undelivered_.Copy())
        lines += r.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    if (!WriteAll(out_.get(), lines, write_)) {
        // Saved first, as ftruncate may overwrite errno. If cutting back fails too, the descriptor
        // is dropped and the next Flush has Open trim the file.
        const int error = errno;
        // Whatever part of the lines got in comes out again: no cut line.
        if (::ftruncate(out_.get(), length_) != 0) out_ = FileDescriptor();
        Failed("writing", error);
        return;
    }
    length_ += static_cast<std::int64_t>(lines.size());
    // Must come before Clear, while the list's size is still the number of events just written.
    if (failing_) {
        Log::Write(fmt::format("Analytics: {} written again; {} waiting events caught up", file_.string(),
                               undelivered_.size()));
        failing_ = false;
    }
    undelivered_.Clear();
    SaveFolderWritten();
}

void AnalyticsSink::Failed(const char* step, int error)
{
    if (failing_) return;
    failing_ = true;
    Log::Write(
        fmt::format("Analytics: cannot write {} ({} it: {}); events wait and are written once it can be",
                    file_.string(), step, ErrorText(error)));
}

} // namespace patrol
