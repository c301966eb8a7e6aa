// PlatformWeb: the browser build. Options come from the page's address as well as the
// arguments, the data and art are the packed files of trio.data, and the browser drives the
// frames (see Platform.h).
#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "app/Platform.h"
#include "platform/host/PageAddress.h"
#include "platform/store/Prefs.h"

namespace {

// A value set without a save of its own (the music switch) is saved within this long. On the
// desktop it is saved when the game closes; a browser gives a closing page no time to copy
// the store out (the copy a hidden page asks for does not land before a reload), so it is
// saved while the page still runs.
constexpr double UNSAVED_WAIT_MS = 1000;

int s_frames = 0;
double s_lastSaveLook = 0;
double s_busyMs = 0;  // time spent inside our frames, for the page's frame meter

// The page's query string ("?channel=overseas&projectType=0"), "" when it has none.
EM_JS(char*, PageQueryText, (), {
    const query = (typeof location != "undefined" && location.search) || "";
    return stringToNewUTF8(query);
});

std::string PageQuery() {
    char* text = PageQueryText();
    std::string query = text ? text : "";
    free(text);
    return query;
}

void SaveWhatWaits() {
    const double now = emscripten_get_now();
    if (now - s_lastSaveLook < UNSAVED_WAIT_MS) return;
    s_lastSaveLook = now;
    // A failing store is retried by the save notice at its own pace.
    if (Prefs::HasUnsavedChanges() && Prefs::SavingState() != PrefsSaving::Failing) Prefs::Save();
}

void RunOneFrame(void* frame) {
    auto& run = *static_cast<std::function<bool()>*>(frame);
    const double start = emscripten_get_now();
    ++s_frames;
    if (!run()) emscripten_cancel_main_loop();
    SaveWhatWaits();
    s_busyMs += emscripten_get_now() - start;
}

}  // namespace

// The page's own frame meter: tests read the frames run and the milliseconds they took.
extern "C" EMSCRIPTEN_KEEPALIVE int trio_frame_count() {
    return s_frames;
}

extern "C" EMSCRIPTEN_KEEPALIVE double trio_frame_busy_ms() {
    return s_busyMs;
}

void ApplyPlatformOptions(AppOptions& options) {
    if (options.data.empty()) options.data = TRIO_WEB_ROOT "/data";
    if (options.assets.empty()) options.assets = TRIO_WEB_ROOT "/assets";
    const PageAddressOptions page = ParsePageQuery(PageQuery());
    if (page.channel) options.channel = *page.channel;
    if (page.rightsHolder) options.rightsHolder = *page.rightsHolder;
    if (page.projectType) options.projectType = *page.projectType;
    // The console is for trouble: a player's page echoes warnings and errors unless the
    // address asks for more (?log=info or ?log=debug).
    if (options.logLevel.empty()) options.logLevel = "warning";
    if (page.logLevel) options.logLevel = *page.logLevel;
}

void RunMainLoop(std::function<bool()> frame) {
    // Kept for the life of the page: the loop outlives this call's stack.
    auto* kept = new std::function<bool()>(std::move(frame));
    emscripten_set_main_loop_arg(RunOneFrame, kept, 0, true);
}
