// The driver's path rule: a "/"-joined chain of steps that must match the end of an object's
// chain of names, on whole names. A step is a name, optionally followed by "#N" (the n-th,
// from 1, of the same-named siblings the step matches: "LootBoxPanel(Clone)#3") and "~active"
// (active objects only), in either order. With "~active" the count runs over the active siblings of
// that name, so "Panel#2~active" is the second of the shown ones. The first match in tree order
// wins (scene roots in load order, the persistent scene last); inactive objects are found too
// unless a step says "~active".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameObject;

struct PathStep {
    std::string name;
    int index = 0;            // 1-based among same-named siblings; 0 = any of them
    bool activeOnly = false;  // "~active"
};

/// The steps of a path; none when it is empty or a step is malformed ("#0", "#x", "", a
/// "~" other than "~active"), with `problem` saying which.
std::optional<std::vector<PathStep>> ParseObjectPath(std::string_view path, std::string& problem);
/// The first object the path names, or null (also for a malformed path).
GameObject* FindByPath(std::string_view path);
/// Why FindByPath found nothing: "no such object", or what is wrong with the path.
std::string PathNotFound(std::string_view path);
