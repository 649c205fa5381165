// The `patrol` executable: `patrol run` drives the game headless from a
// script; `patrol play` opens the window where a display exists.
#include "autopilot/demo.h"
#include "game_setup.h"
#include "platform/driver/driver.h"
#include "register_game.h"
#ifdef PATROL_WINDOW
#include "platform/desktop/gallery.h"
#include "platform/desktop/play.h"
#endif

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>
#include <string>
#include <unistd.h>

// Turns the command line into option structs and hands them to one of four front ends: the
// scripted driver, the autopilot's demo, the model gallery or the window. The options of each
// subcommand are bound by reference to locals declared here, so parsing fills them in place and
// the branches after it read them. The game's types are registered once, after parsing and ahead
// of the branches. What the chosen front end returns becomes the exit status.
int main(int argc, char** argv)
{
    CLI::App app{"Mounted Patrol"};
    // Exactly one subcommand is accepted: a bare `patrol` fails in the parse, so it never falls
    // through to the branches with nothing chosen.
    app.require_subcommand(1);

    patrol::DriverOptions options;
    CLI::App* run = app.add_subcommand("run", "Run the game headless, driven by a script of commands");
    run->add_option("--script", options.scriptPath, "Command file (default: standard input)");
    run->add_option("--data-dir", options.dataDir, "Folder of saved progress");
    // The default shown in the help is the value the field holds at this call, so it follows the
    // struct's own initial value.
    run->add_option("--content", options.contentDir, "Content folder")->capture_default_str();
    run->add_flag("--strict", options.strict, "Stop with exit status 2 at the first failed command");
    // Both ends are allowed. Zero is refused at the parse, so a frame of 1/fps seconds stays
    // defined, between 1 ms (1000) and 1 s (1).
    run->add_option("--fps", options.fps, "Frames per second of the headless clock")
        ->capture_default_str()
        ->check(CLI::Range(1, 1000));
    run->add_flag("--verbose", options.verbose, "Echo log lines to standard error");
    run->add_flag("--hash", options.printHash,
                  "End with {\"hash\":...}, a digest of the objects and preferences, to compare runs");

    CLI::App* demo =
        app.add_subcommand("demo", "Watch the autopilot play the game headless, told as a story");
    // Separate from the structs of `run` and `play`, so a default changed for one subcommand does
    // not leak into another.
    patrol::DriverOptions demoDriver;
    patrol::DemoOptions demoOptions;
    demo->add_option("--level", demoOptions.autopilot.lastLevel, "Play from level 1 up to this level")
        ->capture_default_str()
        ->check(CLI::Range(1, 8));
    demo->add_option("--seed", demoOptions.autopilot.seed, "Seed of the autopilot's choices and slips")
        ->capture_default_str();
    demo->add_option("--data-dir", demoDriver.dataDir,
                     "Folder of saved progress (default: a new temporary one)");
    demo->add_option("--content", demoDriver.contentDir, "Content folder")->capture_default_str();
    // A share, not a percentage: 0.25 stands for a quarter of the looks, and 25 is refused by the
    // range.
    demo->add_option("--noise", demoOptions.autopilot.noise,
                     "Share of the autopilot's looks followed by a wrong or late input")
        ->capture_default_str()
        ->check(CLI::Range(0.0, 1.0));
    demo->add_flag("--verbose", demoDriver.verbose, "Echo log lines to standard error");
    demo->add_flag("--hash", demoDriver.printHash,
                   "End with a line {\"hash\":\"...\"}: a digest of the game's objects and preferences");

    CLI::App* play = app.add_subcommand("play", "Play the game in a window");
    patrol::DriverOptions playDriver;
    // Held in plain locals until after the parse, because the window's option types are used only
    // under PATROL_WINDOW; a build without the window still accepts the same command line.
    bool fixedClock = false;
    std::string audioOut;
    play->add_option("--script", playDriver.scriptPath,
                     "Command file run against the window, as `patrol run` runs it (\"-\": standard input)");
    play->add_option("--data-dir", playDriver.dataDir, "Folder of saved progress");
    play->add_option("--content", playDriver.contentDir, "Content folder")->capture_default_str();
    play->add_flag("--strict", playDriver.strict, "Stop with exit status 2 at the first failed command");
    play->add_option("--fps", playDriver.fps, "Frames per second the window aims for")
        ->capture_default_str()
        ->check(CLI::Range(1, 1000));
    play->add_flag(
        "--fixed-clock", fixedClock,
        "Advance the clock by exactly 1/fps a frame, unpaced, so a script gives the same pictures");
    play->add_flag("--verbose", playDriver.verbose, "Echo log lines to standard error");
    play->add_option(
        "--audio-out", audioOut,
        "Write the mixed sound to this WAV file, against the game's clock, instead of playing it");
    bool autopilot = false;
    // Only the seed can be set from `play`; the last level and the noise keep the defaults of
    // DemoOptions.
    patrol::DemoOptions playDemo;
    play->add_flag(
        "--autopilot", autopilot,
        "Watch the autopilot play the game in the window, from a fresh data folder unless one is given");
    play->add_option("--seed", playDemo.autopilot.seed, "Seed of the autopilot's choices (with --autopilot)")
        ->capture_default_str();

    CLI::App* gallery = app.add_subcommand(
        "gallery", "Draw every model of content/models/ offscreen from four sides and through its clips");
    std::string galleryOut = "gallery", galleryModel, galleryContent = "content";
    gallery->add_option("--out", galleryOut, "Folder for the pictures and index.html")->capture_default_str();
    gallery->add_option("--model", galleryModel, "Only this model (its file name without .glb)");
    gallery->add_option("--content", galleryContent, "Content folder")->capture_default_str();
    int galleryWidth = 480, galleryHeight = 360;
    gallery->add_option("--width", galleryWidth, "Picture width in pixels")
        ->check(CLI::Range(64, 4096))
        ->capture_default_str();
    gallery->add_option("--height", galleryHeight, "Picture height in pixels")
        ->check(CLI::Range(64, 4096))
        ->capture_default_str();

    // On a parse error or --help this macro prints the message and returns from main with CLI11's
    // status, so nothing below runs.
    CLI11_PARSE(app, argc, argv);
    patrol::RegisterGameTypes();

    // Dereferenced on purpose: the pointer is never null, while the App itself converts to true
    // only if its subcommand was parsed.
    if (*run) {
        options.setUp = patrol::SetUpGame;
        patrol::Driver driver(options);
        return driver.Run(std::cout);
    }
    if (*demo) {
        demoDriver.setUp = patrol::SetUpGame;
        // The flag is true when standard output is a terminal, and false when it is piped or sent
        // to a file.
        patrol::Story story(std::cout, isatty(STDOUT_FILENO) != 0);
        return patrol::RunDemo(demoDriver, demoOptions, story);
    }
    if (*gallery) {
#ifdef PATROL_WINDOW
        patrol::GalleryOptions galleryOptions;
        galleryOptions.out = galleryOut;
        galleryOptions.model = galleryModel;
        galleryOptions.contentDir = galleryContent;
        galleryOptions.width = galleryWidth;
        galleryOptions.height = galleryHeight;
        return patrol::RunGallery(galleryOptions);
#else
        std::cerr << "This build has no window front end, which the gallery draws with\n";
        return 1;
#endif
    }
    if (*play) {
#ifdef PATROL_WINDOW
        // The offscreen video driver draws without any display.
        const char* video = std::getenv("SDL_VIDEODRIVER");
        // The null test must come first, since building a std::string from a null pointer is
        // undefined.
        const bool offscreen = video != nullptr && std::string(video) == "offscreen";
#else
        const bool offscreen = false;
#endif
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        // A variable that is set but empty counts as missing. With DISPLAY="" and
        // WAYLAND_DISPLAY="wayland-0" the check passes; with both empty it ends with status 1,
        // unless the offscreen driver was chosen.
        if (!offscreen && (display == nullptr || *display == 0) && (wayland == nullptr || *wayland == 0)) {
            std::cerr << "No display found: the window cannot open here.\n"
                         "Watch the game play itself headless instead: patrol demo\n";
            return 1;
        }
#ifdef PATROL_WINDOW
        patrol::PlayOptions playOptions;
        playOptions.driver = playDriver;
        playOptions.driver.setUp = patrol::SetUpGame;
        // Records that the option was given, whatever its value, so `--script -` counts as a
        // script too.
        playOptions.hasScript = play->count("--script") > 0;
        playOptions.fixedClock = fixedClock;
        playOptions.audioOut = audioOut;
        if (autopilot) {
            // Replaces the whole driver struct, so it has to follow the copy of the parsed options
            // and the setUp hook. An empty dataDir in the result is taken as failure.
            playOptions.driver = patrol::DemoDriverOptions(playOptions.driver);
            if (playOptions.driver.dataDir.empty()) {
                std::cerr << "Cannot make a data folder for the autopilot's run\n";
                return 2;
            }
            // playDemo is captured by reference, which holds because it is a local of main and
            // RunPlay is called before main returns.
            playOptions.player = [&playDemo](patrol::Driver& driver) {
                patrol::Story story(std::cout, false);
                return patrol::PlayDemo(driver, playDemo, story);
            };
        }
        return patrol::RunPlay(playOptions);
#else
        // Reached only after a display was found; without one, this build has already stopped at
        // the message above.
        std::cerr << "This build has no window front end (SDL2, epoxy or Dear ImGui were not found when it "
                     "was built); watch the game play itself headless instead: patrol demo\n";
        return 1;
#endif
    }
    return 0;
}
