// The driver's path rule: a "/"-joined chain of object names that must match the end of an
// object's full path, on whole names. The first match in tree order wins (scene roots in load
// order, the persistent scene last); inactive objects are found too.
#pragma once

#include <string_view>

class GameObject;

/// The first object whose full path ends with `path`, or null.
GameObject* FindByPath(std::string_view path);
/// Whether the full path ends with `path` on a name boundary.
bool PathMatches(std::string_view fullPath, std::string_view path);
