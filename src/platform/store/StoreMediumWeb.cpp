// StoreMediumWeb: the page's memory, copied into IndexedDB (see StoreMedium.h). The page's
// script (trio-page.js) mounts the save folder, copies it out on request, one copy at a time,
// and calls trio_page_hidden when the page is hidden or closed.
#include <emscripten.h>

#include "platform/store/Prefs.h"
#include "platform/store/StoreMedium.h"

namespace {

// Test programs run under node without the page: there is nothing to copy to.
EM_JS(void, RequestStoreCopy, (), {
    if (typeof Module != "undefined" && Module.trioSyncStore) Module.trioSyncStore();
});

// The page's record of its last copy into IndexedDB; without the page nothing is copied.
EM_JS(int, StoreCopyFailing, (), {
    if (typeof Module == "undefined" || !Module.trioStore) return 0;
    return Module.trioStore.failing ? 1 : 0;
});

}  // namespace

const char* StoreJournalModeSql() {
    return "PRAGMA journal_mode=DELETE";
}

const char* StoreJournalModeName() {
    return "delete";
}

void StoreFilesWritten() {
    RequestStoreCopy();
}

bool StoreFilesLasting() {
    return !StoreCopyFailing();
}

// A browser never closes us: what is unsaved is saved, and the save folder copied out.
extern "C" EMSCRIPTEN_KEEPALIVE void trio_page_hidden() {
    Prefs::Save();
    StoreFilesWritten();
}

std::string DefaultPrefsPath() {
    return TRIO_WEB_ROOT "/save/prefs.sqlite";
}
