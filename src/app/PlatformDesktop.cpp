// PlatformDesktop: the desktop program takes its options from the command line alone and
// runs its own loop (see Platform.h).
#include "app/Platform.h"

void ApplyPlatformOptions(AppOptions& /*options*/) {}

void RunMainLoop(std::function<bool()> frame) {
    while (frame()) {
    }
}
