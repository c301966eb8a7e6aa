// MemoryPrefs: the in-memory twin of the store file, for tests and as the fallback.
//
// Its "disk" is a map shared through a pointer, so a test can close the store, open a new
// MemoryPrefs over the same map and see exactly what a restart would see: saved values,
// and nothing that was never saved.
#pragma once

#include <memory>

#include "platform/store/PrefsBackend.h"

class MemoryPrefs final : public PrefsBackend {
public:
    /// A store over its own empty map.
    MemoryPrefs();
    /// A store over a map that outlives it (a "reopen" in tests).
    explicit MemoryPrefs(std::shared_ptr<PrefsMap> storage);

    PrefsMap LoadAll() override;
    bool Commit(const PrefChanges& changes) override;
    std::string Describe() const override { return "memory"; }

    /// What has been saved so far (what a restart would load).
    const PrefsMap& Stored() const { return *_storage; }

private:
    std::shared_ptr<PrefsMap> _storage;
};
