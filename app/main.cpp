// The `patrol` executable: `patrol run` drives the game headless from a
// script; `patrol play` opens the window where a display exists.
#include "game_setup.h"
#include "platform/driver/driver.h"
#include "register_game.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    CLI::App app{"Mounted Patrol"};
    app.require_subcommand(1);

    patrol::DriverOptions options;
    CLI::App* run = app.add_subcommand("run", "Run the game headless, driven by a script of commands");
    run->add_option("--script", options.scriptPath, "Command file (default: standard input)");
    run->add_option("--data-dir", options.dataDir, "Folder of saved progress");
    run->add_option("--content", options.contentDir, "Content folder")->capture_default_str();
    run->add_flag("--strict", options.strict, "Stop with exit status 2 at the first failed command");
    run->add_option("--fps", options.fps, "Frames per second of the headless clock")
        ->capture_default_str()
        ->check(CLI::Range(1, 1000));
    run->add_flag("--verbose", options.verbose, "Echo log lines to standard error");

    CLI::App* play = app.add_subcommand("play", "Play the game in a window");

    CLI11_PARSE(app, argc, argv);
    patrol::RegisterGameTypes();

    if (*run) {
        options.setUp = patrol::SetUpGame;
        patrol::Driver driver(options);
        return driver.Run(std::cout);
    }
    if (*play) {
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if ((display == nullptr || *display == 0) && (wayland == nullptr || *wayland == 0)) {
            std::cerr << "No display found: the window cannot open here.\n"
                         "Run the headless demo instead: patrol run --script content/demo.script\n";
            return 1;
        }
        std::cerr << "This build has no window front end yet; run the headless demo: "
                     "patrol run --script content/demo.script\n";
        return 1;
    }
    return 0;
}
