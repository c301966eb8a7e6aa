// PlatformDesktop: the desktop program takes its options from the command line, and an
// installed program its data and art from the folders installed beside it; it runs its own
// loop (see Platform.h).
#include "app/InstallLayout.h"
#include "app/Platform.h"
#include "platform/engine/Log.h"

void ApplyPlatformOptions(AppOptions& options) {
    if (!options.data.empty() && !options.assets.empty()) return;
    const auto installed = FindInstalledFolders(RunningProgramPath(), TRIO_SHARE_FROM_PROGRAM);
    if (!installed) return;  // run from a build: the checkout's data and the build's art
    if (options.data.empty()) options.data = installed->data.string();
    if (options.assets.empty()) options.assets = installed->assets.string();
    Log::Info("data from " + options.data + ", art from " + options.assets);
}

void RunMainLoop(std::function<bool()> frame) {
    while (frame()) {
    }
}
