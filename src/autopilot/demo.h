#pragma once
// `patrol demo`: the autopilot plays the game from a fresh data folder and
// tells the story as it goes, then a table of the levels. The same run is
// shown in the window by `patrol play --autopilot`.
#include "autopilot/autopilot.h"
#include "autopilot/story.h"
#include "platform/driver/driver.h"

#include <string>

namespace patrol {

class Engine;

struct DemoOptions {
    AutopilotOptions autopilot;
};

// The demo's world, staged on a new engine before its first frame: the
// cross-promotion feed's server answers with an empty list, so the run
// needs no network and goes the same way on every machine.
void StageDemoWorld(Engine& engine);

// Plays the game on `driver` to its end. Exit status: 0 when every level
// asked for was won, 1 when the run got stuck.
int PlayDemo(Driver& driver, const DemoOptions& options, Story& story);

// A new, empty data folder for a demo run under the system's temporary
// folder; empty when none can be made.
std::string FreshDataFolder();

// The driver options of a demo run: the world staged after the game's own
// set-up, a fresh data folder when none is given (empty when none can be made).
DriverOptions DemoDriverOptions(DriverOptions options);

// The exit status of a run that played but could not save the progress (a
// full disk, a folder it may not write), which its story tells.
inline constexpr int kDemoNotSaved = 3;

// The headless run: a driver on the fixed clock, on `driverOptions.dataDir`
// (a new temporary folder when empty), its world staged for the demo.
// Exit status as PlayDemo's, or kDemoNotSaved; 2 when no data folder can be made.
int RunDemo(DriverOptions driverOptions, const DemoOptions& options, Story& story);

} // namespace patrol
