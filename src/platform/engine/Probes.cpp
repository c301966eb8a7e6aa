// Probes: named read-outs and actions for the driver and tests (see Probes.h).
#include "platform/engine/Probes.h"

#include <map>

namespace {
// Keeps two separate maps from name to callback, one for read-outs and one for actions, so a name
// may appear in both. Each map is a local static built on first use, which lets modules register
// even during static initialisation. The transparent std::less<> allows lookup by string_view
// without building a string.
std::map<std::string, Probes::Probe, std::less<>>& Registry() {
    static std::map<std::string, Probes::Probe, std::less<>> registry;
    return registry;
}
std::map<std::string, Probes::Action, std::less<>>& Actions() {
    static std::map<std::string, Probes::Action, std::less<>> actions;
    return actions;
}
}  // namespace

void Probes::Set(std::string name, Probe probe) {
    Registry()[std::move(name)] = std::move(probe);
}

void Probes::Remove(std::string_view name) {
    auto it = Registry().find(name);
    if (it != Registry().end()) Registry().erase(it);
}

std::optional<std::string> Probes::Read(std::string_view name) {
    auto it = Registry().find(name);
    // An empty callback counts as missing, since calling an empty std::function would throw.
    if (it == Registry().end() || !it->second) return std::nullopt;
    return it->second();
}

void Probes::SetAction(std::string name, Action action) {
    Actions()[std::move(name)] = std::move(action);
}

void Probes::RemoveAction(std::string_view name) {
    auto it = Actions().find(name);
    if (it != Actions().end()) Actions().erase(it);
}

std::optional<bool> Probes::RunAction(std::string_view name, const std::string& argument) {
    auto it = Actions().find(name);
    if (it == Actions().end() || !it->second) return std::nullopt;
    return it->second(argument);
}
