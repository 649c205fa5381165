/*
 * Permanent story lines and one overwritable progress line share the same stream. Whatever prints
 * permanent text erases the progress line first, and Tell draws it again underneath. Level results
 * pile up until PrintSummary turns them into a table with totals.
 */
#include "autopilot/story.h"

#include <fmt/format.h>
#include <ostream>

namespace patrol {
namespace {

constexpr std::size_t kKeptLines = 12;

std::string Clock(double seconds)
{
    // Tenths are cut off, not rounded, and minutes run on past the hour: 75.58 gives 01:15.5 and
    // 3600 gives 60:00.0.
    const int whole = static_cast<int>(seconds);
    return fmt::format("{:02}:{:02}.{}", whole / 60, whole % 60, static_cast<int>((seconds - whole) * 10));
}

} // namespace

Story::Story(std::ostream& out, bool progress) : out_(out), progress_(progress) {}

void Story::Tell(double time, const std::string& line)
{
    std::string text = fmt::format("[{}] {}", Clock(time), line);
    ClearProgress();
    out_ << text << '\n';
    out_.flush();
    last_.push_back(std::move(text));
    // Only the newest 12 lines stay for PrintLastLines, while `count_` goes on counting them all.
    if (last_.size() > kKeptLines) last_.pop_front();
    ++count_;
    lastTime_ = time;
    // ClearProgress erased the line but kept its text, so the same text can be drawn again here.
    if (progress_ && !progressText_.empty()) Progress(progressText_);
}

void Story::Progress(const std::string& text)
{
    // Unchanged text is skipped only while it is still on screen.
    if (text == progressText_ && progressShown_) return;
    progressText_ = text;
    if (!progress_) return;
    out_ << "\r\x1b[2K" << text;
    out_.flush();
    progressShown_ = true;
}

void Story::ClearProgress()
{
    if (!progressShown_) return;
    out_ << "\r\x1b[2K";
    progressShown_ = false;
}

void Story::Finished(LevelResult result)
{
    results_.push_back(result);
}

void Story::PrintSummary()
{
    ClearProgress();
    // Forgetting the text keeps a later Tell from bringing the old progress line back under the
    // table.
    progressText_.clear();
    out_ << '\n'
         << fmt::format("{:>5}  {:>10}  {:>9}  {:>5}  {:>5}  {:>8}\n", "level", "time taken", "time left",
                        "coins", "kills", "attempts");
    int coins = 0;
    int kills = 0;
    for (const LevelResult& r : results_) {
        out_ << fmt::format("{:>5}  {:>9.1f}s  {:>8.1f}s  {:>5}  {:>5}  {:>8}\n", r.level, r.secondsTaken,
                            r.timeLeft, r.coins, r.kills, r.attempts);
        coins += r.coins;
        kills += r.kills;
    }
    out_ << fmt::format("{:>5}  {:>10}  {:>9}  {:>5}  {:>5}\n", "all", "", "", coins, kills);
    out_.flush();
}

void Story::Say(const std::string& line)
{
    ClearProgress();
    out_ << line << '\n';
    out_.flush();
}

void Story::PrintLastLines(const std::string& heading)
{
    ClearProgress();
    out_ << '\n' << heading << '\n';
    for (const std::string& line : last_) out_ << "  " << line << '\n';
    out_.flush();
}

} // namespace patrol
