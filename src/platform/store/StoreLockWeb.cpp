// StoreLockWeb: the browser's store lock: the page's lock on the save folder, then one holder
// per path inside the page (see StoreLock.h).
#include <emscripten.h>

#include <set>

#include "platform/store/StoreLock.h"

namespace {

// 1 when this page holds the save folder's lock, 0 when another tab does. Test programs
// run under node without the page: no other tab can exist there, so they hold it.
EM_JS(int, PageHoldsStoreLock, (), {
    if (typeof Module == "undefined" || !Module.trioStoreLock) return 1;
    return Module.trioStoreLock.held ? 1 : 0;
});

std::set<std::string>& HeldPaths() {
    static std::set<std::string> paths;
    return paths;
}

}  // namespace

StoreLock::~StoreLock() {
    Release();
}

// The page's files have no links: the path names the file.
std::string StoreLock::RealPath(const std::string& storePath) {
    return storePath;
}

StoreLock::Result StoreLock::Take(const std::string& storePath, std::string& /*error*/) {
    Release();
    if (!PageHoldsStoreLock()) return Result::InUse;
    if (!HeldPaths().insert(storePath).second) return Result::InUse;
    _path = storePath;
    return Result::Held;
}

void StoreLock::Release() {
    if (_path.empty()) return;
    HeldPaths().erase(_path);
    _path.clear();
}
