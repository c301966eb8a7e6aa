// Probes: named read-outs of game state for the automation driver and tests.
//
// Modules that own a piece of state a script may check (the toast bar's current text, the
// host bridge's last state code) register a probe under a fixed name; the driver asks for it
// without including the game code. A probe answers nullopt when it has nothing to show.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class Probes {
public:
    using Probe = std::function<std::optional<std::string>()>;

    /// Registers (or replaces) the probe under `name`.
    static void Set(std::string name, Probe probe);
    static void Remove(std::string_view name);
    /// What the probe shows now; nullopt when there is no probe or nothing to show.
    static std::optional<std::string> Read(std::string_view name);

    using Action = std::function<bool(const std::string& argument)>;
    /// Registers an action a script can trigger (answering a rewarded video, say).
    static void SetAction(std::string name, Action action);
    static void RemoveAction(std::string_view name);
    /// Runs the action; nullopt when none is registered, else whether it could be done.
    static std::optional<bool> RunAction(std::string_view name, const std::string& argument);
};

/// Names of the probes the driver reads.
inline constexpr std::string_view PROBE_TOAST = "toast";
inline constexpr std::string_view PROBE_HOST_STATE = "host-state";
inline constexpr std::string_view ACTION_REWARD = "reward";
