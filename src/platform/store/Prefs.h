// Prefs: the persistent key-value store the games use (money, inventories, switches).
//
// A static facade over one PrefsBackend. Every value lives in memory, which is what reads
// answer; writes mark their key dirty and reach the backend only at the next Save(), at
// Close() or at a clean exit. Save() writes all dirty keys, deletions included, in one
// transaction: after it returns a killed process keeps them, before it none of them.
// Keys are typed: a key holds an int, a float or a string, and a Get of another type
// answers its default. Without a chosen backend, Prefs keeps values in memory (never a
// crash, nothing written). Main thread only.
//
// Depends on: PrefsBackend (SqlitePrefs, MemoryPrefs), Log. SQLite stays in the .cpp files.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/PrefValue.h"
#include "platform/store/PrefsBackend.h"

class Prefs {
public:
    // --- Choosing where values live --------------------------------------------------
    /// Saves and closes the current backend, then loads every value from this one (null:
    /// a fresh in-memory store).
    static void UseBackend(std::unique_ptr<PrefsBackend> backend);
    /// Uses the store file at path (SqlitePrefs). False, with an error line, when no file
    /// can be written there (another running copy holds it, read-only, no folder); the store
    /// then runs in memory, starting from what the file holds when it can be read (see
    /// SqlitePrefs::ReadSnapshot), and SavingState says why nothing lasts. A file that
    /// cannot be written (not one another copy holds) is tried again by RetryFile.
    static bool OpenFile(const std::string& path);
    /// After OpenFile found its file unwritable (CannotWrite): tries the file again and, once
    /// it can be written, saves this run's changes on top of what the file holds then (a
    /// value the file got meanwhile is not replaced by an older one) and uses it from then
    /// on. True when the file is in use now; false (nothing new logged) when it still cannot
    /// be written or there is nothing to retry. Until then changes stay pending.
    static bool RetryFile();
    /// Uses a fresh in-memory store (tests).
    static void UseMemory();
    /// Writes what is unsaved and closes the backend; later calls use a fresh memory store.
    static void Close();

    // --- Typed values -------------------------------------------------------------------
    static void SetInt(const std::string& key, int32_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, std::string value);
    /// The key's int, or defaultValue when it is absent or of another type.
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    /// The key's float, or defaultValue when it is absent or of another type.
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    /// The key's string, or defaultValue when it is absent or of another type.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    /// Deletes every key (reaches disk at the next save, like any other change).
    static void DeleteAll();
    /// Writes every change since the last save in one transaction; false (logged) if the
    /// backend refused, in which case the changes stay pending for the next save and
    /// SavingState is Failing until a save goes through.
    static bool Save();
    /// Whether progress reaches disk now (what the on-screen notice shows); Failing also
    /// while the medium has not made the last saves last (StoreFilesLasting).
    static PrefsSaving SavingState();

    // --- Untyped access for the automation driver and tools -----------------------------
    /// Stores a value of any type, replacing whatever the key held.
    static void Set(const std::string& key, PrefValue value);
    /// The key's value with its type; none when absent.
    static std::optional<PrefValue> Find(const std::string& key);
    /// The key's value as text (PrefValueText: floats in shortest form); none when absent.
    static std::optional<std::string> GetText(const std::string& key);
    /// Every key with its value, sorted by key.
    static std::vector<PrefEntry> Entries();
    /// Whether some change has not been saved yet.
    static bool HasUnsavedChanges();
    /// Where values are kept: the store file path or "memory".
    static std::string Location();
};

/// The store file of this user: SDL's pref path for "Trio" + "prefs.sqlite", else
/// $HOME/.local/share/Trio/prefs.sqlite (folders created).
std::string DefaultPrefsPath();
