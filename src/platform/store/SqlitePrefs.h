// SqlitePrefs: the store file, one SQLite database with one table.
//
// Schema: prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value), type being PrefType's
// number. Every open sets WAL journaling and synchronous=NORMAL and a busy timeout, checks
// the file (quick_check, schema) and reads all rows. A commit is one BEGIN IMMEDIATE ...
// COMMIT transaction; once it returns, a killed process loses nothing (a power cut may
// lose the newest commits with synchronous=NORMAL, but never corrupts the file).
//
// One running copy per file: Open takes StoreLock on the file the path leads to (links
// resolved, so a copy through a symbolic or hard link is a second copy too) and refuses a
// file another copy holds. A file SQLite would open read-only (no write permission, an immutable
// file, a read-only mount) is refused too, instead of opening "normally" and failing every save;
// ReadSnapshot still lets such a run show the stored progress from memory.
//
// A file that cannot be read (not a database, corrupt, wrong schema) is never deleted: it
// is moved to "<file>.corrupt-YYYYMMDD-HHMMSS" (with "-2", "-3", ... when taken),
// together with its -wal and -shm files, an error line names both paths, and a fresh store
// starts at the original path. The move is crash-safe: every file is first hard-linked to
// its aside name, and only then are the originals removed, the main file last, so a kill at
// any point leaves a complete set under one of the two names (a file system without hard
// links falls back to renames, -wal first). A SQLite database of another program (tables,
// but no prefs table) is unreadable in this sense and goes aside untouched; so does a -wal
// left without its main file, which SQLite would otherwise drop as the journal of a new
// store. A row whose type and value disagree (an unknown type, text under the int type, an
// integer beyond 32 bits) is kept under "<key>_corrupt" and the key loads its default (see
// KeepMistypedRows). Keys and values only ever reach SQLite as bound parameters.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/store/PrefsBackend.h"
#include "platform/store/StoreLock.h"

struct sqlite3;
struct sqlite3_stmt;

class SqlitePrefs final : public PrefsBackend {
public:
    /// Opens or creates the store at path, moving an unreadable file aside first; null (with
    /// an error line, and `why` set to InUseElsewhere or CannotWrite) when no writable file
    /// can be had there: another copy holds it, a missing folder, no rights, a folder.
    /// With `failure`, the line that says why it could not be opened goes there instead of
    /// the log (a retry that fails again says nothing new).
    static std::unique_ptr<SqlitePrefs> Open(const std::string& path, PrefsSaving* why = nullptr,
                                             std::string* failure = nullptr);
    /// Every readable row of the file at path, without changing it; empty when it cannot be
    /// read. For runs that cannot write the file: read in place when that works, else from a
    /// copy of the file and its -wal in a temporary folder (a read-only folder, a full disk, a
    /// folder where the -wal should be), else from the main file alone.
    static PrefsMap ReadSnapshot(const std::string& path);
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    PrefsMap LoadAll() override;
    bool Commit(const PrefChanges& changes) override;
    std::string Describe() const override { return _path; }

    /// The file this store writes.
    const std::string& Path() const { return _path; }

private:
    struct OpenOutcome;

    struct MistypedRow {
        std::string key, text, why;
    };

    SqlitePrefs(std::string path, std::string realPath)
        : _path(std::move(path)), _realPath(std::move(realPath)) {}
    bool TakeLock(PrefsSaving* why);
    void Report(const std::string& failure) const;
    OpenOutcome Connect();
    OpenOutcome Fail(int code, const char* step);
    OpenOutcome CheckIntegrity();
    OpenOutcome CheckWritable();
    OpenOutcome CheckOwnFile();
    OpenOutcome ReadRows();
    void KeepMistypedRows();
    void Disconnect();
    bool Exec(const char* sql);
    /// Runs a kept statement without values to the end; true when it ran.
    static bool Run(sqlite3_stmt* statement);
    bool WriteChange(const std::string& key, const std::optional<PrefValue>& value);

    std::string _path;                // as given, for log lines
    std::string _realPath;            // with links resolved: what is opened, locked and moved aside
    StoreLock _lock;                  // held from Open to destruction
    std::string* _failure = nullptr;  // where Open's failure goes instead of the log
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _begin = nullptr;  // kept, as the writes are: a save parses no SQL
    sqlite3_stmt* _commit = nullptr;
    PrefsMap _loaded;                    // rows read at open, handed over by LoadAll
    std::vector<MistypedRow> _mistyped;  // rows read at open whose value does not read
};
