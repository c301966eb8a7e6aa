// The command line (CLI11 stays in this one file: it is slow to compile).
#include <CLI/CLI.hpp>

#include "app/AppOptions.h"

// Options write straight into the fields of options, so a field whose option is not given keeps
// the default from AppOptions. An empty answer means the run goes on; a number means leave now
// with that code, as after --help.
std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& options) {
    CLI::App cli{"Trio: three small games behind one menu"};
    cli.set_version_flag("--version", "trio " TRIO_VERSION);
    cli.add_flag("--headless", options.headless, "run without a window, every frame 1/60 s");
    // A path that is not an existing file is refused during parsing, so the script loader is not
    // reached with it.
    cli.add_option("--script", options.script, "drive the game by an automation script")
        ->check(CLI::ExistingFile);
    cli.add_flag("--demo", options.demo, "play the built-in tour and save screenshots");
    cli.add_option("--demo-dir", options.demoDir, "folder for the demo tour's screenshots");
    cli.add_option("--prefs", options.prefs, "the save file");
    cli.add_option("--data", options.data, "the folder of data files")
        ->check(CLI::ExistingDirectory);
    // The seed is an optional, so --seed 0 is a real seed; without the option App::Start seeds
    // from the clock.
    cli.add_option("--seed", options.seed, "seed of the random numbers");
    cli.add_option("--channel", options.channel, "distribution channel reported by the host");
    cli.add_option("--rights-holder", options.rightsHolder, "rights holder shown on the notice");
    cli.add_option("--project-type", options.projectType, "featured game: 0, 1 or 2")
        ->check(CLI::Range(0, 2));
    // Both sizes stay plain text here. App::Start parses them and falls back with a warning:
    // "--window big" opens at 1280x720.
    cli.add_option("--window", options.windowSize, "window size WxH");
    cli.add_option("--offscreen", options.offscreenSize,
                   "no window: draw every frame offscreen at WxH (fixed 1/60 s frames)");
    cli.add_option("--log", options.log, "also write the log to this file");
    cli.add_option("--log-level", options.logLevel,
                   "lowest level echoed to stderr: debug, info (the default), warning or error")
        ->check(CLI::IsMember({"debug", "info", "warning", "error"}));
    cli.add_option("--scene", options.scene, "start in this scene");
    cli.add_option("--frame-stats", options.frameStats,
                   "write fps and frame milliseconds by part to this CSV file once a second");
    cli.add_option("--drawn-sizes", options.drawnSizes,
                   "add the largest size each picture was drawn at to this file (for sizing art)");
    cli.add_option("--renderer", options.renderer,
                   "software, accelerated or auto (software when the GPU is emulated on the CPU)")
        ->check(CLI::IsMember({"software", "accelerated", "auto"}));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 throws for --help and --version too; exit prints their text and answers 0, and a
        // non-zero code for a real error.
        return cli.exit(e);
    }
    return std::nullopt;
}
