// ShellRegistration: how the program plugs the application shell in.
//
// RegisterShell (once, before the first scene loads) installs the desktop host bridge with
// the run's channel and rights holder, registers the "health" and "Main" scenes and the
// positional emitter template, the driver's toast and host-state probes and its reward
// action, and a scene-loaded listener. That listener makes the persistent shell objects
// (loading manager, toast manager, audio manager, settings store) on the first load of a run,
// before any object of that scene starts, and then sends the run to "health" unless it is
// already there. StartShell makes the objects at once for a program that wants them before
// its first load; calling it is optional.
//
// Depends on: the whole shell, host DesktopHostBridge, engine SceneManager and Probes.
#pragma once

#include <string>

struct ShellOptions {
    std::string channel = "desktop";  // distribution channel the host reports
    std::string rightsHolder;         // empty: the data file's default
    int projectType = 1;              // the featured game of this build (the menu reads it)
    bool startupRedirect = true;      // send a run that starts elsewhere to "health" (off for
                                      // runs that name their first scene on purpose, --scene)
};

/// Registers the shell with the engine (see the banner); later calls replace the options.
void RegisterShell(const ShellOptions& options);
/// Makes the persistent shell objects now if they are missing and arms the start-up redirect.
void StartShell();
/// The options the shell was registered with.
const ShellOptions& CurrentShellOptions();
