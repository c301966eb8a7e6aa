// SceneManager: scenes registered by name, loaded directly or asynchronously.
//
// A scene is a C++ function that builds its objects. Loading replaces every object that is
// not persistent; the change happens at the start of the next frame. An asynchronous load
// climbs its progress over a few frames and, while activation is held, stops at 0.9; once
// activation is allowed it completes at the next frame start. A name no scene is registered
// under logs an error and leaves the current scene in place (an async load of it reports
// done at once, so a curtain waiting on it lifts again).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// The state of an asynchronous scene load.
class AsyncOperation {
public:
    /// The progress a load stops at while its activation is held; waiters compare with it.
    static constexpr float HELD_PROGRESS = 0.9f;

    /// 0..1; stays at HELD_PROGRESS while activation is held.
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    std::string _scene;
    float _progress = 0;
    bool _done = false;
};

class SceneManager {
public:
    using Builder = std::function<void()>;
    using LoadedListener = std::function<void(const std::string& sceneName)>;

    /// Registers (or replaces) the scene built by `build` under `name`.
    static void Register(std::string name, Builder build);
    static bool IsRegistered(std::string_view name);
    static std::vector<std::string> RegisteredNames();

    /// Replaces the scene at the start of the next frame.
    static void LoadScene(std::string_view name);
    /// Starts a load whose activation can be held through allowSceneActivation.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    /// Name of the scene that was loaded last ("" before the first).
    static const std::string& ActiveSceneName();
    /// Called after every scene load, once the new scene's objects are awake.
    static int AddLoadedListener(LoadedListener listener);
    static void RemoveLoadedListener(int id);
    /// Called before every scene load, while the old scene's objects still exist.
    static int AddUnloadingListener(std::function<void()> listener);
    static void RemoveUnloadingListener(int id);

    // Called by the engine.
    /// Applies a pending change; answers true when a scene was loaded.
    static bool ApplyPendingChange();
    /// Loads a scene at once (start-up, tests).
    static bool LoadNow(std::string_view name);
    /// Forgets the registered scenes, the active one and every pending change (shut-down).
    static void Reset();
};
