#pragma once
// `patrol play`: the game in a window, from the first scene of the build
// list, on the real clock. With a script it runs the driver's command
// language against the window (plus `screenshot PATH.png`), the commands of
// a file one after another and those of a pipe or standard input as they
// arrive, the window staying live in between.
#include "platform/driver/driver.h"

#include <functional>
#include <memory>

namespace patrol {

struct PlayOptions {
    DriverOptions driver;   // scriptPath empty: no script, play until the window closes
    bool hasScript = false; // `--script` given ("-" is standard input)
    // Frames advance the clock by exactly 1/fps instead of the time they
    // took, and are not paced: the same script gives the same pictures.
    bool fixedClock = false;
    // Set: what the run sounds like is written to this WAV file (stereo,
    // 16-bit, 44.1 kHz), mixed against the game's clock, instead of played.
    std::string audioOut;
    // Set: plays the game through the driver instead of a script or the
    // player's hands, and its result is the exit status.
    std::function<int(Driver&)> player;
    // Set: handed the driver of a play by hand (no script, no player) as
    // its frames begin, so what runs around the window (the browser's page)
    // can read the game while it is played. It lives as long as the frames.
    std::function<void(std::weak_ptr<Driver>)> watch;
};

// Exit status: 0, 2 for a failed command under --strict or a script that
// cannot be read, 3 when no window or OpenGL context can be opened.
int RunPlay(PlayOptions options);

} // namespace patrol
