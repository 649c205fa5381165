#pragma once
// Random play for long runs: a stream of driver commands (docs/driver.md)
// that press keys, touch the on-screen buttons, move the axes, click
// whatever buttons the screen has, let frames pass and now and then load
// another scene of the build list. The same seed gives the same stream, so a
// failure seen in a soak can be played again. Nothing here knows the game's
// rules: it only reaches the game through its inputs.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace patrol {

class RandomInput {
public:
    RandomInput(std::uint32_t seed, std::vector<std::string> scenes);

    // The buttons of the screen now shown (the value of a `find Button`
    // answer); clicks pick among them. A button that is hidden just answers
    // with an error, which a soak ignores.
    void SetButtons(std::vector<std::string> paths);

    // The next command line. Right after a `load` it is `find Button`, so the
    // caller can hand the new screen's buttons back through SetButtons.
    std::string Next();

    // One slip of a player's hand, as commands: a key or touch button tapped
    // by mistake, a short flick of an axis (let go again), or a late
    // reaction (frames passing). Never a click or a scene change.
    std::vector<std::string> Slip();

    // Frames that the commands handed out so far run, at the least (a load
    // runs until the new scene's first frame, counted as one).
    std::int64_t frames() const { return frames_; }

private:
    int Uniform(int lo, int hi);
    // One entry of a list that is not empty, drawn uniformly.
    template <class List> const auto& Pick(const List& list);
    std::string HoldOrRelease(const std::string& what, const std::string& name);

    std::mt19937 random_;
    std::vector<std::string> scenes_;
    std::vector<std::string> buttons_;
    std::vector<std::string> held_; // "key NAME" / "button NAME" now down
    std::int64_t frames_ = 0;
    int sinceFind_ = 0;
    bool findNext_ = true; // the first screen's buttons are not known yet
};

} // namespace patrol
