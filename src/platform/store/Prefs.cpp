// Prefs: the in-memory values, the dirty set and the hand-over to the backend.
#include "platform/store/Prefs.h"

#include <utility>

#include "platform/engine/Log.h"
#include "platform/store/MemoryPrefs.h"
#include "platform/store/SqlitePrefs.h"
#include "platform/store/StoreMedium.h"

namespace {

struct PrefsState {
    std::unique_ptr<PrefsBackend> backend;  // null until chosen or first used
    PrefsMap values;                        // what reads answer
    PrefChanges dirty;                      // keys changed since the last save
    PrefsSaving saving = PrefsSaving::Saving;
    // The store file that could not be written when it was opened; RetryFile tries it again.
    // Until then every change stays pending, so it can be saved on top of the file.
    std::string unwritablePath;
    std::string lastRetryFailure;

    PrefsState() {
        // Touch the log first so it is built before us and so torn down after us: the
        // save at exit below may still write log lines.
        Log::History();
    }
    // A clean exit keeps what the game wrote but did not save yet.
    ~PrefsState() {
        if (backend && !dirty.empty()) backend->Commit(dirty);
    }
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

// The backend in use; an in-memory one when none was chosen, so every call is safe.
PrefsState& Ready() {
    PrefsState& s = State();
    if (!s.backend) s.backend = std::make_unique<MemoryPrefs>();
    return s;
}

template <class T>
const T* FindTyped(const std::string& key) {
    PrefsState& s = Ready();
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

void Prefs::UseBackend(std::unique_ptr<PrefsBackend> backend) {
    Close();
    PrefsState& s = State();
    s.backend = backend ? std::move(backend) : std::make_unique<MemoryPrefs>();
    s.values = s.backend->LoadAll();
}

bool Prefs::OpenFile(const std::string& path) {
    // Close first: the new connection must read the file after the old store's unsaved
    // changes reached it, or reopening the same file would load stale values.
    Close();
    PrefsSaving why = PrefsSaving::CannotWrite;
    std::unique_ptr<SqlitePrefs> file = SqlitePrefs::Open(path, &why);
    if (file) {
        UseBackend(std::move(file));
        return true;
    }
    Log::Error("Prefs: keeping values in memory only; nothing will be saved");
    // The player still sees the progress the file holds, when it can be read at all.
    auto snapshot = std::make_shared<PrefsMap>(SqlitePrefs::ReadSnapshot(path));
    UseBackend(std::make_unique<MemoryPrefs>(std::move(snapshot)));
    State().saving = why;
    // Another copy's file is that copy's to write; a file that could not be written may
    // become writable (a folder made writable again, room on the disk).
    if (why == PrefsSaving::CannotWrite) State().unwritablePath = path;
    return false;
}

bool Prefs::RetryFile() {
    PrefsState& s = State();
    if (s.unwritablePath.empty()) return false;
    PrefsSaving why = PrefsSaving::CannotWrite;
    std::string failure;
    std::unique_ptr<SqlitePrefs> file = SqlitePrefs::Open(s.unwritablePath, &why, &failure);
    if (!file) {
        if (failure != s.lastRetryFailure) Log::Warning(failure + " (tried again)");
        s.lastRetryFailure = failure;
        if (why == PrefsSaving::InUseElsewhere) {
            s.saving = why;  // another copy took the file meanwhile: it is that copy's now
            s.unwritablePath.clear();
        }
        return false;
    }
    // What the file holds now, with only this run's own changes on top: a value the file
    // got meanwhile is never replaced by the older one this run read at start.
    PrefsMap values = file->LoadAll();
    for (const auto& [key, value] : s.dirty) {
        if (value) {
            values[key] = *value;
        } else {
            values.erase(key);
        }
    }
    Log::Info("Prefs: the store file " + s.unwritablePath +
              " can be written now; the changes of this run are saved on top of it");
    s.backend = std::move(file);
    s.values = std::move(values);
    s.saving = PrefsSaving::Saving;
    s.unwritablePath.clear();
    s.lastRetryFailure.clear();
    return Save();
}

void Prefs::UseMemory() {
    UseBackend(nullptr);
}

void Prefs::Close() {
    PrefsState& s = State();
    if (s.backend && s.dirty.size() > 0) RetryFile();  // a last chance for what is pending
    if (s.backend) Save();
    s.backend.reset();
    s.values.clear();
    s.dirty.clear();
    s.saving = PrefsSaving::Saving;
    s.unwritablePath.clear();
    s.lastRetryFailure.clear();
}

void Prefs::Set(const std::string& key, PrefValue value) {
    PrefsState& s = Ready();
    s.values[key] = value;
    s.dirty[key] = std::move(value);
}

void Prefs::SetInt(const std::string& key, int32_t value) {
    Set(key, PrefValue(value));
}

void Prefs::SetFloat(const std::string& key, float value) {
    Set(key, PrefValue(value));
}

void Prefs::SetString(const std::string& key, std::string value) {
    Set(key, PrefValue(std::move(value)));
}

int32_t Prefs::GetInt(const std::string& key, int32_t defaultValue) {
    const int32_t* value = FindTyped<int32_t>(key);
    return value ? *value : defaultValue;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
    const float* value = FindTyped<float>(key);
    return value ? *value : defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    const std::string* value = FindTyped<std::string>(key);
    return value ? *value : defaultValue;
}

bool Prefs::HasKey(const std::string& key) {
    return Ready().values.count(key) > 0;
}

void Prefs::DeleteKey(const std::string& key) {
    PrefsState& s = Ready();
    s.values.erase(key);
    s.dirty[key] = std::nullopt;
}

void Prefs::DeleteAll() {
    PrefsState& s = Ready();
    // Every stored key is in memory (all rows are read at open), so deleting what we hold
    // deletes everything in the backend too.
    for (const auto& entry : s.values)
        s.dirty[entry.first] = std::nullopt;
    s.values.clear();
}

bool Prefs::Save() {
    PrefsState& s = Ready();
    if (s.dirty.empty()) return true;
    // A run without a writable file answers true: its memory store took the values, and
    // the notice of SavingState says that they will not last. While the file may become
    // writable, the changes stay pending for RetryFile.
    if (!s.unwritablePath.empty()) return true;
    if (!s.backend->Commit(s.dirty)) {
        s.saving = PrefsSaving::Failing;
        return false;
    }
    s.dirty.clear();
    if (s.saving == PrefsSaving::Failing) {
        s.saving = PrefsSaving::Saving;
        Log::Info("Prefs: saving to " + s.backend->Describe() + " works again");
    }
    return true;
}

std::optional<PrefValue> Prefs::Find(const std::string& key) {
    PrefsState& s = Ready();
    auto it = s.values.find(key);
    if (it == s.values.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> Prefs::GetText(const std::string& key) {
    std::optional<PrefValue> value = Find(key);
    if (!value) return std::nullopt;
    return PrefValueText(*value);
}

std::vector<PrefEntry> Prefs::Entries() {
    std::vector<PrefEntry> entries;
    for (const auto& [key, value] : Ready().values)
        entries.push_back({key, value});
    return entries;
}

PrefsSaving Prefs::SavingState() {
    const PrefsState& s = State();
    // A save the file took but that never reached lasting storage (the browser's copy into
    // IndexedDB failed) is as lost as one the disk refused: it fails until a copy lands.
    if (s.saving == PrefsSaving::Saving && s.backend && !StoreFilesLasting())
        return PrefsSaving::Failing;
    return s.saving;
}

bool Prefs::HasUnsavedChanges() {
    return !State().dirty.empty();
}

std::string Prefs::Location() {
    return Ready().backend->Describe();
}
