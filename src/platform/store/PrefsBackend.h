// PrefsBackend: where the persistent key-value store keeps its values between runs.
//
// The Prefs facade holds every value in memory and tells its backend only two things: what
// was stored when it opened (LoadAll) and which keys changed since the last save (Commit).
// SqlitePrefs keeps them in a file; MemoryPrefs is its in-memory twin for tests. A backend
// is used from the main thread only.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/store/PrefValue.h"

/// Every stored key with its value, sorted by key (byte order).
using PrefsMap = std::map<std::string, PrefValue>;

/// Keys changed since the last save: a value to store, or none for a deleted key.
using PrefChanges = std::map<std::string, std::optional<PrefValue>>;

/// Whether the player's progress reaches disk, for the on-screen notice.
enum class PrefsSaving {
    Saving,  // the store file is open and the last save went through (or a chosen memory store)
    InUseElsewhere,  // another running copy holds the store file; this run keeps values in memory
    CannotWrite,     // the store file cannot be written (read-only, no folder, a folder); in memory
    Failing,         // the file is open but the last save failed or did not last; retried
};

class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;

    /// Everything stored, read once when the facade starts using this backend.
    virtual PrefsMap LoadAll() = 0;
    /// Writes all changes in one all-or-nothing step; false (with a log line) if none was kept.
    virtual bool Commit(const PrefChanges& changes) = 0;
    /// Where the values live, for log lines: the file path or "memory".
    virtual std::string Describe() const = 0;
};
