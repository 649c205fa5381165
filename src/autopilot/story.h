#pragma once
// The demo's story: one plain line per event a viewer cares about, kept for
// the end (the last lines are printed when a run gets stuck), and a table of
// how each level went. On a terminal a progress line sits under the story.
#include <deque>
#include <iosfwd>
#include <string>
#include <vector>

namespace patrol {

struct LevelResult {
    int level = 0;
    double secondsTaken = 0; // game time from the briefing closed to the completion
    double timeLeft = 0;     // on the level's timer at the completion
    int coins = 0;           // the reward shown
    int kills = 0;
    int attempts = 1;
};

// A call the game made to the ad network, with where the run stood then.
struct AdCall {
    std::string call;   // "load", "show", "hide", ...
    std::string format; // "banner", "interstitial", "rewarded"
    std::string scene;
    int level = 0;          // in the gameplay scene: the level played
    bool completed = false; // the level's completion panel was up
};

class Story {
public:
    // `progress`: keep a progress line up to date under the story (a terminal).
    Story(std::ostream& out, bool progress);

    // A story line at game time `time` (seconds since the run started).
    void Tell(double time, const std::string& line);
    // The progress line's text (shown only on a terminal).
    void Progress(const std::string& text);
    void Finished(LevelResult result);
    void Ad(AdCall call) { ads_.push_back(std::move(call)); }

    const std::vector<LevelResult>& results() const { return results_; }
    const std::vector<AdCall>& ads() const { return ads_; }
    const std::deque<std::string>& lastLines() const { return last_; }
    long long lines() const { return count_; }
    // Game time of the latest line.
    double lastTime() const { return lastTime_; }
    void PrintSummary();
    // A plain line outside the story (where files go, a failure's heading).
    void Say(const std::string& line);
    void PrintLastLines(const std::string& heading);

private:
    void ClearProgress();

    std::ostream& out_;
    bool progress_;
    bool progressShown_ = false;
    std::string progressText_;
    std::deque<std::string> last_;
    long long count_ = 0;
    double lastTime_ = 0;
    std::vector<LevelResult> results_;
    std::vector<AdCall> ads_;
};

} // namespace patrol
