#pragma once
// The headless driver: reads one command per line and answers each with one
// JSON object per line (docs/driver.md). Nothing a script says can crash
// the process; a failed command answers {"ok":false,...} and the run goes
// on, or stops with exit status 2 under --strict.
#include <functional>
#include <iosfwd>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace patrol {

class Engine;
struct DriverContext;

struct DriverOptions {
    std::string scriptPath; // empty: standard input
    std::string dataDir;    // empty: $XDG_DATA_HOME/mounted-patrol
    std::string contentDir = "content";
    bool strict = false;
    int fps = 60;
    bool verbose = false;
    // At the end of the run, one more line {"hash":"..."}: StateHash's
    // digest of the loaded objects and the preferences.
    bool printHash = false;
    // Runs once the engine exists and the settings are read: the game sets up
    // what it needs of it (services, saved-data paths).
    std::function<void(Engine&, const DriverOptions&)> setUp;
    // How one frame runs: unset, the engine's frame on the fixed clock; a
    // front end that shows the game (the window) runs its own frame.
    std::function<void(Engine&)> runFrame;
    // Adds a front end's own commands to the table, after the driver's.
    std::function<void(DriverContext&)> addCommands;
};

class Driver {
public:
    explicit Driver(DriverOptions options);
    ~Driver();

    // Runs the script (or standard input) to its end or to `quit`; returns
    // the process exit status.
    int Run(std::ostream& out);
    int Run(std::istream& in, std::ostream& out);

    // The same run, a line at a time, for a front end that reads its own
    // commands: Execute answers one line (and starts the run first, as Run
    // does); Idle runs one frame between commands; Finish quits if nothing
    // quit yet. Execute and Idle return false once the run is over, with
    // the exit status in `status`.
    bool Execute(const std::string& line, std::ostream& out, int& status);
    // One command line answered to the caller instead of written out (an
    // in-process player such as the autopilot); blank and comment lines
    // answer null. Strict mode and quitting act as in Execute.
    nlohmann::json Ask(const std::string& line);
    bool quitting() const;
    bool Idle(int& status);
    int Finish();
    // StateHash's digest of the game as it stands now (16 hex digits).
    std::string Hash() const;

private:
    void Start();

    struct State;
    std::unique_ptr<State> state_;
};

} // namespace patrol
