// ObjectPath: finds an object by the end of its "/"-joined path (see ObjectPath.h).
#include "app/ObjectPath.h"

#include <string>

#include "platform/engine/GameObject.h"

// Finds an object by the tail of its path: PathMatches compares the text and FindByPath walks the
// world, skipping objects about to be destroyed, until one fits. An empty path matches nothing.
bool PathMatches(std::string_view fullPath, std::string_view path) {
    if (path.empty() || path.size() > fullPath.size()) return false;
    if (fullPath.substr(fullPath.size() - path.size()) != path) return false;
    // "Canvas/countBtn" matches "countBtn" but not "Btn", where the character before is "t".
    // Testing for equal lengths first keeps the index from running below zero.
    return fullPath.size() == path.size() || fullPath[fullPath.size() - path.size() - 1] == '/';
}

GameObject* FindByPath(std::string_view path) {
    GameObject* found = nullptr;
    World::Get().VisitAll(true, [&](const GameObject& o) {
        if (!o.isDestroyPending() && PathMatches(o.FullPath(), path)) {
            found = const_cast<GameObject*>(&o);
        }
        // Answering false ends the walk, so the first match is kept.
        return found == nullptr;
    });
    return found;
}
