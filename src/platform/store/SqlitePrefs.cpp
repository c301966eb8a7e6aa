// SqlitePrefs: opening, checking, moving aside and committing the store file.
//
// Depends on SQLite 3 (WAL needs 3.7+, upsert 3.24+). Errors of SQLite become log lines and
// false results here; nothing throws.
#include "platform/store/SqlitePrefs.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/store/StoreMedium.h"
#include "platform/store/UnreadableSave.h"

namespace {

constexpr int BUSY_TIMEOUT_MS = 5000;

constexpr const char* SCHEMA_SQL =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "value)";
constexpr const char* SELECT_SQL = "SELECT key, type, value FROM prefs";
// ON CONFLICT(key) also proves the table has its key constraint: with a table of the same
// name but another shape the statement does not prepare and the file counts as unreadable.
constexpr const char* UPSERT_SQL =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* DELETE_SQL = "DELETE FROM prefs WHERE key = ?1";

namespace fs = std::filesystem;

// Codes that say "this file is not a store we can read", as opposed to "we could not get at
// the file" (no folder, no rights, locked), which must never move the player's file away.
bool MeansUnreadableFile(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // our fixed statements fail to prepare only on a foreign schema
        case SQLITE_MISMATCH:
        case SQLITE_SCHEMA:
            return true;
        default:
            return false;
    }
}

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

constexpr const char* SIDE_FILES[] = {"-wal", "-shm"};

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

bool Taken(const std::string& path) {
    return Exists(path) || Exists(path + "-wal") || Exists(path + "-shm");
}

// "<file>.corrupt-<stamp>", or with a counter when a file of that name exists already.
std::string FreeAsideName(const std::string& path) {
    std::string base = path + ".corrupt-" + TimeStamp();
    std::string name = base;
    for (int n = 2; Taken(name); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

// The store's files that exist: the main file first, then its side files (an orphan
// journal has no main file).
std::vector<std::string> StoreFiles(const std::string& path) {
    std::vector<std::string> files;
    if (Exists(path)) files.push_back(path);
    for (const char* side : SIDE_FILES) {
        if (Exists(path + side)) files.push_back(path + side);
    }
    return files;
}

// Links every file to its aside name; on failure removes the links made (the originals are
// untouched) and answers the error.
std::error_code LinkAll(const std::string& path, const std::string& aside) {
    const std::vector<std::string> files = StoreFiles(path);
    std::error_code ec;
    for (size_t i = 0; i < files.size(); ++i) {
        fs::create_hard_link(files[i], aside + files[i].substr(path.size()), ec);
        if (!ec) continue;
        std::error_code ignored;
        for (size_t j = 0; j < i; ++j)
            fs::remove(aside + files[j].substr(path.size()), ignored);
        return ec;
    }
    return ec;
}

// Without hard links: the -wal (which holds the newest commits) goes first, so a kill
// between the renames never leaves a WAL behind for the fresh store to delete.
std::error_code RenameAll(const std::string& path, const std::string& aside) {
    std::error_code ec;
    for (const char* side : SIDE_FILES) {
        if (!Exists(path + side)) continue;
        fs::rename(path + side, aside + side, ec);
        if (ec) return ec;
    }
    if (Exists(path)) fs::rename(path, aside, ec);
    return ec;
}

// Moves the file and its side files to a free aside name (see the header); false when the
// main file could not be moved.
bool MoveAside(const std::string& path, std::string& aside) {
    aside = FreeAsideName(path);
    std::error_code ec = LinkAll(path, aside);
    if (!ec) {
        // Every byte has its aside name now; removing the originals, the main file last,
        // cannot lose anything whenever a kill comes.
        for (const char* side : SIDE_FILES)
            fs::remove(path + side, ec);
        if (Exists(path)) fs::remove(path, ec);
    } else {
        Log::Warning("Prefs: cannot link " + path + " to " + aside + " (" + ec.message() +
                     "); renaming instead");
        ec = RenameAll(path, aside);
    }
    if (ec || !StoreFiles(path).empty()) {
        Log::Error("Prefs: cannot move the unreadable store file " + path + " to " + aside + ": " +
                   (ec ? ec.message() : std::string("it is still there")));
        return false;
    }
    return true;
}

// SQLite names the journal after the path it opens: commits that a kill left in the journal
// of another hard link's name are not seen through this one.
void WarnOfOtherNames(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || info.st_nlink < 2) return;
    Log::Warning("Prefs: the store file " + path + " has " + std::to_string(info.st_nlink) +
                 " names (hard links); open it by one name only, or a journal left beside "
                 "another name is not seen");
}

// A -wal without its main file holds commits of a store that is gone; SQLite would take it
// for the journal of the new, empty store and drop it. It goes aside like an unreadable
// store (with its -shm); false when it is there and cannot be moved.
bool KeepOrphanJournalAside(const std::string& path) {
    if (Exists(path) || !Exists(path + "-wal")) return true;
    std::string aside;
    if (!MoveAside(path, aside)) return false;
    Log::Error("Prefs: found the journal " + path +
               "-wal without its store file; moved it aside to " + aside +
               "-wal and started a fresh store");
    return true;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    int size = sqlite3_column_bytes(statement, column);
    return bytes ? std::string(bytes, static_cast<size_t>(size)) : std::string();
}

const char* StorageName(int stored) {
    switch (stored) {
        case SQLITE_INTEGER:
            return "a whole number";
        case SQLITE_FLOAT:
            return "a number";
        case SQLITE_TEXT:
            return "a text";
        case SQLITE_BLOB:
            return "bytes";
        default:
            return "nothing";
    }
}

// Why a row's value cannot be read, for the log.
std::string MistypedReason(sqlite3_stmt* row) {
    const sqlite3_int64 type = sqlite3_column_int64(row, 1);
    const int stored = sqlite3_column_type(row, 2);
    if (type < static_cast<int>(PrefType::Int) || type > static_cast<int>(PrefType::String))
        return "has the unknown type " + std::to_string(type);
    if (type == static_cast<int>(PrefType::Int) && stored == SQLITE_INTEGER)
        return "is a whole number beyond 32 bits";
    return "is stored as type " + std::to_string(type) + " but holds " + StorageName(stored);
}

// The value of one row, or none when the row's type and value do not agree.
std::optional<PrefValue> DecodeValue(sqlite3_stmt* row) {
    int stored = sqlite3_column_type(row, 2);
    switch (sqlite3_column_int64(row, 1)) {
        case static_cast<int>(PrefType::Int): {
            if (stored != SQLITE_INTEGER) return std::nullopt;
            sqlite3_int64 number = sqlite3_column_int64(row, 2);
            if (number < INT32_MIN || number > INT32_MAX) return std::nullopt;
            return PrefValue(static_cast<int32_t>(number));
        }
        case static_cast<int>(PrefType::Float):
            // SQLite keeps NaN as NULL, so NULL reads back as the NaN that was written.
            if (stored == SQLITE_NULL) return PrefValue(std::nanf(""));
            if (stored != SQLITE_FLOAT && stored != SQLITE_INTEGER) return std::nullopt;
            return PrefValue(static_cast<float>(sqlite3_column_double(row, 2)));
        case static_cast<int>(PrefType::String):
            if (stored != SQLITE_TEXT && stored != SQLITE_BLOB) return std::nullopt;
            return PrefValue(ColumnText(row, 2));
        default:
            return std::nullopt;
    }
}

void BindValue(sqlite3_stmt* statement, const PrefValue& value) {
    sqlite3_bind_int(statement, 2, static_cast<int>(PrefTypeOf(value)));
    if (const auto* i = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int(statement, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        if (std::isnan(*f)) {
            sqlite3_bind_null(statement, 3);
        } else {
            sqlite3_bind_double(statement, 3, *f);
        }
    } else {
        const auto& text = std::get<std::string>(value);
        sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
}

}  // namespace

struct SqlitePrefs::OpenOutcome {
    enum Status { Ok, Unreadable, Failed } status = Ok;
    std::string reason;
};

std::unique_ptr<SqlitePrefs> SqlitePrefs::Open(const std::string& path, PrefsSaving* why,
                                               std::string* failure) {
    if (why) *why = PrefsSaving::CannotWrite;
    // Locks, moves and side files are about the file the path leads to through any links.
    std::unique_ptr<SqlitePrefs> store(new SqlitePrefs(path, StoreLock::RealPath(path)));
    store->_failure = failure;
    if (!KeepOrphanJournalAside(store->_realPath)) return nullptr;
    if (!store->TakeLock(why)) return nullptr;
    WarnOfOtherNames(store->_realPath);
    OpenOutcome outcome = store->Connect();
    if (outcome.status == OpenOutcome::Unreadable) {
        store->Disconnect();
        std::string aside;
        if (!MoveAside(store->_realPath, aside)) return nullptr;
        Log::Error("Prefs: the store file " + path + " cannot be read (" + outcome.reason +
                   "); moved it aside to " + aside + " and started a fresh store");
        StoreFilesWritten();  // the moved file lasts under its new name
        // The lock went aside with the old file; the fresh one needs its own.
        if (!store->TakeLock(why)) return nullptr;
        outcome = store->Connect();
    }
    if (outcome.status == OpenOutcome::Ok) {
        store->KeepMistypedRows();
        return store;
    }
    store->Disconnect();
    store->Report("Prefs: cannot open the store file " + path + ": " + outcome.reason);
    return nullptr;
}

void SqlitePrefs::Report(const std::string& failure) const {
    if (_failure) {
        // A retry: its caller warns once per new reason; every try still leaves its line.
        Log::Debug(failure);
        *_failure = failure;
    } else {
        Log::Error(failure);
    }
}

bool SqlitePrefs::TakeLock(PrefsSaving* why) {
    std::string lockError;
    switch (_lock.Take(_realPath, lockError)) {
        case StoreLock::Result::Held:
            return true;
        case StoreLock::Result::InUse:
            if (why) *why = PrefsSaving::InUseElsewhere;
            Report("Prefs: the store file " + _path +
                   " is in use by another running copy of the game; this run keeps its "
                   "progress in memory only");
            return false;
        case StoreLock::Result::CannotCreate:
            Report("Prefs: cannot open the store file " + _path + ": " + lockError);
            return false;
    }
    return false;
}

SqlitePrefs::~SqlitePrefs() {
    Disconnect();
}

SqlitePrefs::OpenOutcome SqlitePrefs::Fail(int code, const char* step) {
    OpenOutcome outcome;
    outcome.status = MeansUnreadableFile(code) ? OpenOutcome::Unreadable : OpenOutcome::Failed;
    outcome.reason = std::string(step) + ": " + (_db ? sqlite3_errmsg(_db) : sqlite3_errstr(code));
    return outcome;
}

SqlitePrefs::OpenOutcome SqlitePrefs::Connect() {
    int code = sqlite3_open_v2(_realPath.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                               nullptr);
    if (code != SQLITE_OK) return Fail(code, "open");
    sqlite3_busy_timeout(_db, BUSY_TIMEOUT_MS);
    // Until the file proves readable, closing must not fold its WAL into it: a file that
    // goes aside keeps the very bytes it had, WAL included.
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    OpenOutcome writable = CheckWritable();
    if (writable.status != OpenOutcome::Ok) return writable;
    // Everything up to ReadRows only reads a file that is already there (CREATE TABLE IF
    // NOT EXISTS changes nothing when a table of that name exists), so a file we end up
    // moving aside keeps the very bytes the player had.
    OpenOutcome integrity = CheckIntegrity();
    if (integrity.status != OpenOutcome::Ok) return integrity;
    OpenOutcome own = CheckOwnFile();
    if (own.status != OpenOutcome::Ok) return own;
    code = sqlite3_exec(_db, SCHEMA_SQL, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return Fail(code, "schema");
    code = sqlite3_prepare_v2(_db, UPSERT_SQL, -1, &_upsert, nullptr);
    if (code != SQLITE_OK) return Fail(code, "schema");
    code = sqlite3_prepare_v2(_db, DELETE_SQL, -1, &_delete, nullptr);
    if (code != SQLITE_OK) return Fail(code, "schema");
    code = sqlite3_prepare_v2(_db, "BEGIN IMMEDIATE", -1, &_begin, nullptr);
    if (code != SQLITE_OK) return Fail(code, "schema");
    code = sqlite3_prepare_v2(_db, "COMMIT", -1, &_commit, nullptr);
    if (code != SQLITE_OK) return Fail(code, "schema");
    OpenOutcome rows = ReadRows();
    if (rows.status != OpenOutcome::Ok) return rows;
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // The journal mode stays in the file; synchronous is per connection, so both every time.
    code = sqlite3_exec(_db, StoreJournalModeSql(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return Fail(code, "journal mode");
    code = sqlite3_exec(_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return Fail(code, "synchronous");
    return {};
}

// SQLite quietly opens a file it may not write read-only; every save would then fail.
SqlitePrefs::OpenOutcome SqlitePrefs::CheckWritable() {
    if (sqlite3_db_readonly(_db, "main") != 1) return {};
    return {OpenOutcome::Failed, "the file is read-only"};
}

SqlitePrefs::OpenOutcome SqlitePrefs::CheckIntegrity() {
    sqlite3_stmt* check = nullptr;
    int code = sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &check, nullptr);
    if (code != SQLITE_OK) return Fail(code, "integrity check");
    std::string verdict;
    while ((code = sqlite3_step(check)) == SQLITE_ROW) {
        if (verdict.empty()) verdict = ColumnText(check, 0);
    }
    sqlite3_finalize(check);
    if (code != SQLITE_DONE) return Fail(code, "integrity check");
    if (verdict == "ok") return {};
    return {OpenOutcome::Unreadable, "integrity check: " + verdict};
}

// A database with tables of its own but no prefs table belongs to another program: making
// our table in it would alter that program's file, so it counts as unreadable and goes aside.
SqlitePrefs::OpenOutcome SqlitePrefs::CheckOwnFile() {
    sqlite3_stmt* count = nullptr;
    int code = sqlite3_prepare_v2(_db,
                                  "SELECT coalesce(sum(name = 'prefs'), 0), count(*) FROM "
                                  "sqlite_schema WHERE name NOT LIKE 'sqlite!_%' ESCAPE '!'",
                                  -1, &count, nullptr);
    if (code != SQLITE_OK) return Fail(code, "schema");
    code = sqlite3_step(count);
    const bool ours = code != SQLITE_ROW || sqlite3_column_int64(count, 0) > 0 ||
                      sqlite3_column_int64(count, 1) == 0;
    sqlite3_finalize(count);
    if (code != SQLITE_ROW) return Fail(code, "schema");
    if (ours) return {};
    return {OpenOutcome::Unreadable, "it is a database of another program, without a prefs table"};
}

// A row whose type and value disagree reads as absent, so the key's first save would replace
// it: its text goes to the first free "<key>_corrupt" copy (as UnreadableSave keeps a text no
// loader can read), in the same transaction that takes the row out, and the key loads its
// default. A copy that holds the same text already is not made again.
void SqlitePrefs::KeepMistypedRows() {
    if (_mistyped.empty()) return;
    PrefChanges changes;
    std::vector<std::string> lines;
    for (const MistypedRow& row : _mistyped) {
        std::string copy;
        for (int n = 1;; ++n) {
            copy = UnreadableSaveCopyKey(row.key, n);
            auto it = _loaded.find(copy);
            if (it == _loaded.end()) break;
            const auto* text = std::get_if<std::string>(&it->second);
            if (text && *text == row.text) break;
        }
        _loaded[copy] = PrefValue(row.text);
        changes[copy] = PrefValue(row.text);
        changes[row.key] = std::nullopt;
        lines.push_back("Prefs: skipped the unreadable value of key \"" + row.key + "\" in " +
                        _path + " (" + row.why + "); its text is kept under " + copy +
                        " and the key loads its default");
    }
    const bool kept = Commit(changes);
    for (const std::string& line : lines)
        Log::Error(kept ? line : line + " (in memory only: the file refused the copy)");
    _mistyped.clear();
}

SqlitePrefs::OpenOutcome SqlitePrefs::ReadRows() {
    sqlite3_stmt* select = nullptr;
    int code = sqlite3_prepare_v2(_db, SELECT_SQL, -1, &select, nullptr);
    if (code != SQLITE_OK) return Fail(code, "schema");
    _loaded.clear();
    _mistyped.clear();
    while ((code = sqlite3_step(select)) == SQLITE_ROW) {
        std::string key = ColumnText(select, 0);
        if (auto value = DecodeValue(select)) {
            _loaded[key] = std::move(*value);
        } else {
            // One bad row is not worth the whole file: it is kept aside once the file
            // proves readable (KeepMistypedRows).
            _mistyped.push_back({key, ColumnText(select, 2), MistypedReason(select)});
        }
    }
    sqlite3_finalize(select);
    if (code != SQLITE_DONE) return Fail(code, "read");
    return {};
}

namespace {

// Every readable row of the database at `name` (a path, or a URI with SQLITE_OPEN_URI) into
// rows; false when it cannot be read so.
bool ReadAllRows(const std::string& name, int flags, PrefsMap& rows) {
    sqlite3* db = nullptr;
    bool read = false;
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, SELECT_SQL, -1, &select, nullptr) == SQLITE_OK) {
            int code;
            PrefsMap found;
            while ((code = sqlite3_step(select)) == SQLITE_ROW) {
                if (auto value = DecodeValue(select)) found[ColumnText(select, 0)] = *value;
            }
            read = code == SQLITE_DONE;
            if (read) rows = std::move(found);
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return read;
}

// The path as the path part of a file: URI.
std::string UriPath(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == '%')
            out += "%25";
        else if (c == '?')
            out += "%3f";
        else if (c == '#')
            out += "%23";
        else
            out += c;
    }
    return out;
}

// The rows of a copy of the store and its -wal in a folder of our own: a store in a folder we
// cannot write (or with a folder where its -wal should be) cannot even be read in place, as
// reading a write-ahead log needs its -shm file beside it.
bool ReadRowsOfACopy(const std::string& path, PrefsMap& rows) {
    std::error_code ec;
    std::string folder = (fs::temp_directory_path(ec) / "trio-store-XXXXXX").string();
    if (ec || !mkdtemp(folder.data())) return false;
    const std::string copy = folder + "/prefs.sqlite";
    bool read = fs::copy_file(path, copy, ec);
    if (read && fs::is_regular_file(path + "-wal", ec))
        read = fs::copy_file(path + "-wal", copy + "-wal", ec);
    read = read && ReadAllRows(copy, SQLITE_OPEN_READWRITE, rows);
    fs::remove_all(folder, ec);
    return read;
}

}  // namespace

PrefsMap SqlitePrefs::ReadSnapshot(const std::string& path) {
    PrefsMap rows;
    if (ReadAllRows(path, SQLITE_OPEN_READONLY, rows)) return rows;
    if (ReadRowsOfACopy(path, rows)) return rows;
    // Without room for a copy: the main file alone, as it is, without its journal.
    ReadAllRows("file:" + UriPath(path) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                rows);
    return rows;
}

void SqlitePrefs::Disconnect() {
    for (sqlite3_stmt** statement : {&_upsert, &_delete, &_begin, &_commit}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (_db) sqlite3_close(_db);
    _db = nullptr;
}

PrefsMap SqlitePrefs::LoadAll() {
    return std::move(_loaded);
}

bool SqlitePrefs::Exec(const char* sql) {
    return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqlitePrefs::Run(sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    return code == SQLITE_DONE;
}

bool SqlitePrefs::WriteChange(const std::string& key, const std::optional<PrefValue>& value) {
    sqlite3_stmt* statement = value ? _upsert : _delete;
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) BindValue(statement, *value);
    int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code == SQLITE_DONE;
}

bool SqlitePrefs::Commit(const PrefChanges& changes) {
    if (changes.empty()) return true;
    if (!Run(_begin)) {
        Log::Error("Prefs: cannot start saving to " + _path + ": " + sqlite3_errmsg(_db));
        return false;
    }
    for (const auto& [key, value] : changes) {
        if (WriteChange(key, value)) continue;
        Log::Error("Prefs: saving key \"" + key + "\" to " + _path + " failed (" +
                   sqlite3_errmsg(_db) + "); nothing of this save was written");
        Exec("ROLLBACK");
        return false;
    }
    if (!Run(_commit)) {
        Log::Error("Prefs: committing to " + _path + " failed: " + sqlite3_errmsg(_db));
        Exec("ROLLBACK");
        return false;
    }
    StoreFilesWritten();
    return true;
}
