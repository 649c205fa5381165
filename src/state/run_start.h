#pragma once
namespace patrol {
// The start of a run of the game: the run-wide state of GameConstants back at
// the values it had when the program started. A player's run is one process;
// the driver's in-process scenario tests start many runs in one.
struct RunStart {
    static void Reset();
};
} // namespace patrol
