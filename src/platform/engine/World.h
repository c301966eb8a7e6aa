// World: the engine's registry of every live object, component, routine and delayed call.
//
// Game code rarely talks to it directly: GameObject, Component and SceneManager are the
// front. The frame (Engine.cpp) drives it phase by phase. Notes for maintainers:
// - Components are called through a list of "live" components (enabled, on an active object,
//   OnEnable run). Removal during a phase leaves a hole that is compacted after the phase,
//   so a component disabled in the middle of Update is never called afterwards.
// - A build scope (templates, scenes) defers Awake/OnEnable until the whole tree exists, so
//   Awake can look up children, as it could in a finished scene.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Routine.h"

class Component;
class GameObject;
class Transform;
struct RoutineTask;

class World {
public:
    static World& Get();

    GameObject& CreateObject(std::string name, Transform* parent,
                             std::unique_ptr<Transform> transform);

    /// While any build scope is open, new objects wait for Awake/OnEnable until it closes.
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };
    bool building() const { return _buildDepth > 0; }

    /// Steps outside every open build scope for its lifetime: an object made meanwhile is
    /// awoken at once, while the trees being built keep waiting for their own scope to close.
    /// For a service that must be usable the moment it is asked for, even mid-build.
    class BuildPause {
    public:
        BuildPause();
        ~BuildPause();
        BuildPause(const BuildPause&) = delete;
        BuildPause& operator=(const BuildPause&) = delete;

    private:
        int _savedDepth;
        std::vector<GameObject*> _savedPending;
    };

    /// Calls fn on the object and its descendants in tree order; fn returns false to stop.
    /// Returns false if stopped.
    static bool VisitTree(const GameObject& root, bool includeInactive,
                          const std::function<bool(const GameObject&)>& fn);
    /// Calls fn on every object: scene roots in load order, then persistent roots.
    void VisitAll(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const;
    const std::vector<std::unique_ptr<GameObject>>& sceneRoots() const { return _sceneRoots; }
    const std::vector<std::unique_ptr<GameObject>>& persistentRoots() const {
        return _persistentRoots;
    }

    // Frame phases (called by Engine).
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void RunRoutines();
    void RunDelayedCalls();
    void RunDestroys();
    /// Destroys every object of the scene (not persistent ones) at once.
    void DestroySceneObjects();
    /// Destroys everything, persistent objects too (shutdown, tests).
    void DestroyEverything();

    // Used by GameObject, Component and Transform.
    void OnComponentAttached(Component& component);
    void SetActive(GameObject& object, bool active);
    void SetComponentEnabled(Component& component, bool enabled);
    void RequestDestroy(GameObject& object);
    void RequestDestroy(Component& component);
    void Reparent(GameObject& object, GameObject* newParent, int index = -1);
    void MoveToPersistent(GameObject& object);
    std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject& object);
    bool IsPersistent(const GameObject& object) const;
    /// Gives the object and its ancestors a new tree stamp (GameObject::treeStamp).
    void TouchTree(GameObject& object);

    // Routines and delayed calls.
    Coroutine StartRoutine(Component& owner, Routine routine);
    void StopRoutine(Component& owner, Coroutine routine);
    void StopRoutines(Component& owner);
    void AddDelayedCall(Component& owner, std::function<void()> fn, float seconds, float interval,
                        bool realtime);
    void CancelDelayedCalls(Component& owner);
    bool HasDelayedCalls(const Component& owner) const;
    size_t RunningRoutineCount() const;

private:
    World() = default;
    struct DelayedCall;

    void Awaken(GameObject& root);
    void Activate(GameObject& object);    // object became active in the hierarchy
    void Deactivate(GameObject& object);  // object stopped being active in the hierarchy
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    /// Destroys whole trees: each one's OnDisable and OnDestroy run in turn, then one pass
    /// over every list drops all of them together, so N objects cost O(N), not O(N^2).
    void DestroyNow(const std::vector<GameObject*>& tops);
    void EndTree(GameObject& top);
    void DestroyComponentNow(Component& component);
    uint64_t _treeClock = 0;  // the last tree stamp given
    void CompactLive();
    template <class Fn>
    void ForEachStarted(uint8_t skip, Fn&& fn);
    /// A task in its first state, a spare one when there is one.
    std::unique_ptr<RoutineTask> NewTask();
    void ResumeTask(RoutineTask& task);
    void RemoveFinishedTasks();
    /// Stops counting a stopped or finished task against its owner (once).
    void ReleaseTask(RoutineTask& task);

    std::vector<std::unique_ptr<GameObject>> _sceneRoots;
    std::vector<std::unique_ptr<GameObject>> _persistentRoots;
    // The copies that (de)activation walks, kept as stacks so that switching objects on and
    // off allocates nothing once they have grown: each call pushes its copy on top and
    // drops it when done, and a nested call only ever works above its caller's copy.
    std::vector<Component*> _componentWalk;
    std::vector<GameObject*> _childWalk;
    std::vector<Component*> _live;  // enabled components on active objects
    bool _liveHoles = false;
    std::vector<Component*> _pendingStart;
    std::vector<GameObject*> _pendingAwake;  // roots built inside a build scope
    std::vector<GameObject*> _destroyObjects;
    std::vector<Component*> _destroyComponents;
    int _buildDepth = 0;

    std::vector<std::unique_ptr<RoutineTask>> _tasks;
    // Finished tasks kept for the next routines: effects start one every time they show.
    std::vector<std::unique_ptr<RoutineTask>> _spareTasks;
    uint64_t _nextTaskId = 0;
    bool _routinePass = false;
    std::vector<std::unique_ptr<DelayedCall>> _delayedCalls;
};

/// One started routine (internal to the scheduler; public for the coroutine machinery).
struct RoutineTask {
    uint64_t id = 0;
    Component* owner = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> current;
    RoutineWait wait;
    bool running = false;
    bool killed = false;
    bool done = false;
    bool counted = true;  // still counted in its owner's routines
};
