// SceneManager: registering and loading scenes (see SceneManager.h).
#include "platform/engine/SceneManager.h"

#include <algorithm>
#include <map>

#include "platform/engine/GamePause.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace {

// How far an asynchronous load gets per frame; the load itself is instantaneous, but a
// curtain should be able to show progress and hold the switch.
constexpr float ASYNC_PROGRESS_PER_FRAME = 0.3f;
constexpr float HELD_PROGRESS = AsyncOperation::HELD_PROGRESS;

// Everything the static methods share. There is room for one direct request, so a later LoadScene
// before the next frame replaces the earlier name, while asynchronous loads queue up in call
// order. Both listener lists draw their ids from nextListener.
struct SceneState {
    std::map<std::string, SceneManager::Builder, std::less<>> scenes;
    std::string active;
    std::string pendingDirect;
    bool hasPendingDirect = false;
    std::vector<std::shared_ptr<AsyncOperation>> pendingAsync;
    std::vector<std::pair<int, SceneManager::LoadedListener>> listeners;
    std::vector<std::pair<int, std::function<void()>>> unloading;
    int nextListener = 0;
};

// Made on the first call, so a scene registered during static initialization of another source
// file finds the map already built.
SceneState& State() {
    static SceneState state;
    return state;
}

}  // namespace

void SceneManager::Register(std::string name, Builder build) {
    State().scenes[std::move(name)] = std::move(build);
}

bool SceneManager::IsRegistered(std::string_view name) {
    return State().scenes.find(name) != State().scenes.end();
}

// The names come in sorted order, as the map keeps them, not in the order of registration.
std::vector<std::string> SceneManager::RegisteredNames() {
    std::vector<std::string> names;
    for (auto& [name, build] : State().scenes)
        names.push_back(name);
    return names;
}

void SceneManager::LoadScene(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + std::string(name) +
                   "' couldn't be loaded because it is not registered");
        return;
    }
    State().pendingDirect = std::string(name);
    State().hasPendingDirect = true;
}

// The result is never null. For an unknown name the operation comes back already finished and is
// not queued, so it cannot trigger a load later.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    op->_scene = std::string(name);
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + std::string(name) +
                   "' couldn't be loaded because it is not registered");
        op->_progress = 1;
        op->_done = true;
        return op;
    }
    State().pendingAsync.push_back(op);
    return op;
}

const std::string& SceneManager::ActiveSceneName() {
    return State().active;
}

int SceneManager::AddLoadedListener(LoadedListener listener) {
    // Counts up before use, so the first id is 1 and 0 can stand for "no listener".
    const int id = ++State().nextListener;
    State().listeners.emplace_back(id, std::move(listener));
    return id;
}

void SceneManager::RemoveLoadedListener(int id) {
    std::erase_if(State().listeners, [&](auto& entry) { return entry.first == id; });
}

int SceneManager::AddUnloadingListener(std::function<void()> listener) {
    const int id = ++State().nextListener;
    State().unloading.emplace_back(id, std::move(listener));
    return id;
}

void SceneManager::RemoveUnloadingListener(int id) {
    std::erase_if(State().unloading, [&](auto& entry) { return entry.first == id; });
}

bool SceneManager::LoadNow(std::string_view name) {
    SceneState& s = State();
    auto it = s.scenes.find(name);
    if (it == s.scenes.end()) {
        Log::Error("Scene '" + std::string(name) +
                   "' couldn't be loaded because it is not registered");
        return false;
    }
    // Replacing this scene's entry while its builder runs would destroy the function being
    // executed; the copy outlives that.
    Builder build = it->second;  // the builder may register scenes itself
    Log::Info("Scene loaded: " + std::string(name));
    GamePause::ReleaseAll();  // whatever held the pause belongs to the scene going away
    // Listeners may add or remove listeners while they run, which would invalidate the iteration
    // over the live list. One removed during this round is still called from the copy.
    auto unloading = s.unloading;
    for (auto& [id, listener] : unloading)
        listener();
    World::Get().DestroySceneObjects();
    // Set before the build, so builders and the Awake hooks they cause already read the new name.
    s.active = std::string(name);
    {
        // The inner block closes the build scope before the loaded listeners run, so they meet
        // finished objects.
        World::BuildScope scope;
        build();
    }
    auto listeners = s.listeners;
    for (auto& [id, listener] : listeners)
        listener(s.active);
    return true;
}

// Progress goes 0, 0.3, 0.6, 0.9 over three calls, and the fourth call at the earliest activates
// the load. At most one scene is loaded per call.
bool SceneManager::ApplyPendingChange() {
    SceneState& s = State();
    // Asynchronous loads advance one step per frame; the first that may activate wins.
    std::shared_ptr<AsyncOperation> activate;
    for (auto& op : s.pendingAsync) {
        if (op->_progress < HELD_PROGRESS) {
            op->_progress = std::min(HELD_PROGRESS, op->_progress + ASYNC_PROGRESS_PER_FRAME);
            continue;
        }
        // The loop runs on after a winner is found, so the other loads still advance this frame
        // and stay queued for later ones.
        if (op->allowSceneActivation && !activate) activate = op;
    }
    // A copy, because LoadNow only views the name and a LoadScene made during the load overwrites
    // pendingDirect.
    std::string target;
    if (activate) {
        target = activate->_scene;
        std::erase(s.pendingAsync, activate);
    } else if (s.hasPendingDirect) {
        target = s.pendingDirect;
    } else {
        return false;
    }
    // Cleared before the load, so a LoadScene made by a builder or listener survives to the next
    // frame. A direct request that lost to an asynchronous one is dropped here too.
    s.hasPendingDirect = false;
    const bool loaded = LoadNow(target);
    if (activate) {
        // Set only after the load, so listeners still see the operation as not done; set on
        // failure as well, so a waiter is released.
        activate->_progress = 1;
        activate->_done = true;
    }
    return loaded;
}

// Listeners stay subscribed through a reset and the id counter runs on, so ids handed out earlier
// still remove the right entry.
void SceneManager::Reset() {
    SceneState& s = State();
    // Registered scenes go too: the next run (a test, say) registers what it needs, so no
    // run depends on what an earlier one left behind.
    s.scenes.clear();
    s.active.clear();
    s.hasPendingDirect = false;
    s.pendingAsync.clear();
}
