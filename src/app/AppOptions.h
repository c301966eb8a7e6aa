// AppOptions: everything the command line can set for one run of trio.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct AppOptions {
    bool headless = false;  // no window; fixed 1/60 s frames as fast as possible
    bool demo = false;      // play the built-in tour and save screenshots
    std::string script;     // automation script to run
    std::string prefs;      // store file ("" = the user's data folder)
    std::string data;       // data folder ("" = the checkout's data/)
    std::string assets;     // generated art ("" = the build's assets/)
    std::string log;        // also write the log here
    std::string logLevel;   // lowest level echoed to stderr ("" = info; the page: warning)
    std::string scene;      // first scene ("" = the start-up scene)
    std::string windowSize = "1280x720";
    std::string offscreenSize;  // "" = none; WxH: no window, every frame drawn offscreen that size
    std::string channel = "desktop";
    std::string rightsHolder;       // "" = the data file's default
    std::string demoDir;            // where the demo tour writes screenshots
    std::string frameStats;         // write the frame meter's figures here once a second (CSV)
    std::string drawnSizes;         // add the largest size each picture was drawn at to this file
    std::string renderer = "auto";  // software, accelerated or auto (software when the GPU is one)
    std::optional<uint32_t> seed;
    int projectType = 1;
};

/// Parses the command line; on failure or --help prints to stdout/stderr and answers the exit
/// code to leave with.
std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& options);
