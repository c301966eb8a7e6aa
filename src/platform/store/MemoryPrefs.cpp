// MemoryPrefs: commits into a shared map.
#include "platform/store/MemoryPrefs.h"

// LoadAll copies the shared map out, while Commit edits it in place and always answers true.
MemoryPrefs::MemoryPrefs() : _storage(std::make_shared<PrefsMap>()) {}

// A null pointer gets a fresh map, so _storage is never null.
MemoryPrefs::MemoryPrefs(std::shared_ptr<PrefsMap> storage)
    : _storage(storage ? std::move(storage) : std::make_shared<PrefsMap>()) {}

PrefsMap MemoryPrefs::LoadAll() {
    return *_storage;
}

bool MemoryPrefs::Commit(const PrefChanges& changes) {
    for (const auto& [key, value] : changes) {
        if (value) {
            (*_storage)[key] = *value;
        } else {
            _storage->erase(key);
        }
    }
    return true;
}
