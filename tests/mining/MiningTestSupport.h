// MiningTest: the engine headless, an in-memory store whose "disk" survives restarts, the
// shipped data folder, and a fresh mining container for every test.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mining/container/KovaniApp.h"
#include "mining/container/KovaniEvents.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/store/MemoryPrefs.h"
#include "platform/store/Prefs.h"
#include "support/EngineFixture.h"
#include "support/ScratchDir.h"

/// A fresh folder of data files for one test, removed at the end.
class ScratchData {
public:
    /// Writes a file at a path relative to the root ("KovaniWorld/Csv/Weapon.csv").
    void Write(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path file = std::filesystem::path(_dir.Path()) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
    const std::string& Root() const { return _dir.Path(); }

private:
    ScratchDir _dir{"trio-mining"};
};

class MiningTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Prefs::UseBackend(std::make_unique<MemoryPrefs>(_disk));
        UseRoots({TRIO_DATA_DIR});
        KovaniWorld::KovaniApp::ResetForTests();
    }
    void TearDown() override {
        KovaniWorld::KovaniApp::ResetForTests();
        Prefs::Close();
        Resources::SetSearchRoots({});
        EngineTest::TearDown();
    }

    static void UseRoots(std::vector<std::string> roots) {
        Resources::SetSearchRoots(std::move(roots));
    }

    KovaniWorld::KovaniApp& App() { return KovaniWorld::KovaniApp::Interface(); }
    template <class T>
    T& Model() {
        return *App().GetModel<T>();
    }
    template <class T>
    T& System() {
        return *App().GetSystem<T>();
    }

    /// A new run of the app: the store reopens over what was saved, the container is rebuilt.
    void Restart() {
        KovaniWorld::KovaniApp::ResetForTests();
        Prefs::UseBackend(std::make_unique<MemoryPrefs>(_disk));
    }

    /// What a restart would find under the key, as text.
    std::optional<std::string> Saved(const std::string& key) const {
        auto it = _disk->find(key);
        if (it == _disk->end()) return std::nullopt;
        return PrefValueText(it->second);
    }
    bool NothingSaved() const { return _disk->empty(); }

    std::shared_ptr<PrefsMap> _disk = std::make_shared<PrefsMap>();
};

/// Records every event of type E sent while it lives.
template <class E>
class EventRecorder {
public:
    explicit EventRecorder(KovaniWorld::KovaniApp& app)
        : _token(app.RegisterEvent<E>([this](const E& e) { events.push_back(e); })) {}
    ~EventRecorder() { _token.Unregister(); }
    std::vector<E> events;

private:
    EventToken _token;
};
