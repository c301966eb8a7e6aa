// Platform: where the desktop program and the browser build of trio run differently — the
// options the surroundings give (the command line alone, or the page's address too) and the
// main loop (ours, or the browser's animation frames).
#pragma once

#include <functional>

#include "app/AppOptions.h"

/// Adds what the surroundings say to the parsed command line. The desktop adds nothing; the
/// page passes its address (?channel=overseas&projectType=0) and the packed files' folders.
void ApplyPlatformOptions(AppOptions& options);

/// Runs frames until frame() answers false. The desktop loops here and returns; a browser
/// calls frame() once per animation frame and this never returns (main()'s stack is gone,
/// so everything the frame uses must live on the heap).
void RunMainLoop(std::function<bool()> frame);
