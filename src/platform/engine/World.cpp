// World: the registry of live objects, components and routines (see World.h).
#include "platform/engine/World.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

// The owner is held twice. ownerPtr is only compared, to match calls to a component, and is not
// dereferenced; the Ref tells RunDelayedCalls whether the owner still lives.
struct World::DelayedCall {
    Component* ownerPtr = nullptr;
    Ref<Component> owner;
    std::function<void()> fn;
    double due = 0;        // seconds on the chosen clock
    double interval = -1;  // seconds between repeats; negative: once
    bool realtime = false;
    bool cancelled = false;
};

World& World::Get() {
    static World world;
    return world;
}

// ---------------------------------------------------------------- creation and building

World::BuildScope::BuildScope() {
    ++World::Get()._buildDepth;
}

World::BuildScope::~BuildScope() {
    World& w = World::Get();
    // Only the outermost scope wakes anything; a nested one just lowers the depth and leaves its
    // trees in the queue.
    if (--w._buildDepth > 0) return;
    // Awaken what was built, in the order the trees were made. Awake may build more.
    while (!w._pendingAwake.empty()) {
        // The batch is taken out of the queue before it is walked. The depth is already 0, so a
        // scope opened by an Awake drains the same queue when it closes and would upset a walk
        // over the member itself.
        std::vector<GameObject*> roots;
        roots.swap(w._pendingAwake);
        for (GameObject* root : roots)
            w.Awaken(*root);
    }
}

World::BuildPause::BuildPause()
    : _savedDepth(World::Get()._buildDepth), _savedPending(std::move(World::Get()._pendingAwake)) {
    // With the depth at 0 and the queue empty, objects made during the pause wake at once, and a
    // scope closed inside it cannot wake the half-built trees saved here.
    World& w = World::Get();
    w._buildDepth = 0;
    w._pendingAwake.clear();
}

World::BuildPause::~BuildPause() {
    World& w = World::Get();
    // At depth 0 every scope opened inside the pause has awoken its own trees already.
    w._buildDepth = _savedDepth;
    // The saved trees go back in front, which keeps the order in which they were made.
    w._pendingAwake.insert(w._pendingAwake.begin(), _savedPending.begin(), _savedPending.end());
}

GameObject& World::CreateObject(std::string name, Transform* parent,
                                std::unique_ptr<Transform> transform) {
    auto object = std::unique_ptr<GameObject>(new GameObject());
    GameObject& ref = *object;
    ref.name = std::move(name);
    transform->_gameObject = &ref;
    transform->_isTransform = true;
    transform->_awoken = true;
    ref._transform = transform.get();
    ref._components.push_back(std::move(transform));
    if (parent) {
        GameObject& p = parent->gameObject();
        ref._parent = &p;
        p._children.push_back(std::move(object));
    } else {
        _sceneRoots.push_back(std::move(object));
    }
    ref._transform->OnCreatedInTree();
    TouchTree(ref);
    const bool parentActive = !ref._parent || ref._parent->_activeInHierarchy;
    if (parentActive) {
        if (building()) {
            ref._activeInHierarchy = true;
            _pendingAwake.push_back(&ref);
        } else {
            Activate(ref);
        }
    }
    return ref;
}

void World::OnComponentAttached(Component& component) {
    GameObject& owner = component.gameObject();
    TouchTree(owner);
    if (!owner._activeInHierarchy) return;
    // Inside a build the whole tree is awoken when the scope closes.
    if (building()) return;
    component._awoken = true;
    component.Awake();
    // Awake may have switched the object off and on again, which enabled the component then.
    if (component._enabled && owner._activeInHierarchy && !component._destroyPending &&
        !component._live) {
        EnableComponent(component);
    }
}

void World::Awaken(GameObject& root) {
    // Objects built while a scope was open were marked active in the hierarchy already;
    // run their hooks now, parents before children.
    if (!root._activeInHierarchy || root._destroyPending) return;
    // Awake may add components and move the list's storage, so the walk uses a copy. A component
    // added this way outside a build is woken by OnComponentAttached.
    std::vector<Component*> components;
    for (auto& c : root._components)
        components.push_back(c.get());
    for (Component* c : components) {
        if (c->_isTransform || c->_awoken) continue;
        c->_awoken = true;
        c->Awake();
        // The components not reached yet keep _awoken false, so the next Activate gives them their
        // Awake.
        if (!root._activeInHierarchy) return;  // Awake switched its own object off
        if (c->_enabled && !c->_destroyPending && !c->_live) EnableComponent(*c);
    }
    // Copied only after the component hooks, so children made by those hooks are visited as well;
    // the _awoken check skips what has already run.
    std::vector<GameObject*> children;
    for (auto& child : root._children)
        children.push_back(child.get());
    for (GameObject* child : children)
        Awaken(*child);
}

// ---------------------------------------------------------------- activation

void World::SetActive(GameObject& object, bool active) {
    if (object._activeSelf == active) return;
    object._activeSelf = active;
    TouchTree(object);
    const bool parentActive = !object._parent || object._parent->_activeInHierarchy;
    if (!parentActive) return;
    if (active) {
        Activate(object);
    } else {
        Deactivate(object);
    }
}

namespace {
/// A copy of a list on top of a walk stack, dropped when the walk is done. Read by index:
/// hooks run during the walk may push nested copies and move the stack's storage.
template <class T>
class WalkCopy {
public:
    template <class Owners>
    WalkCopy(std::vector<T*>& stack, const Owners& owners) : _stack(stack), _first(stack.size()) {
        for (const auto& owner : owners)
            _stack.push_back(owner.get());
        _count = _stack.size() - _first;
    }
    // Cuts the stack back to where this copy began, so copies must end in reverse order of
    // creation, as local variables do. The capacity stays, and later walks reuse it.
    ~WalkCopy() { _stack.resize(_first); }
    WalkCopy(const WalkCopy&) = delete;
    WalkCopy& operator=(const WalkCopy&) = delete;
    size_t size() const { return _count; }
    T* operator[](size_t i) const { return _stack[_first + i]; }

private:
    std::vector<T*>& _stack;
    size_t _first;
    size_t _count;
};
}  // namespace

void World::Activate(GameObject& object) {
    if (!object._activeSelf || object._activeInHierarchy) return;
    object._activeInHierarchy = true;
    TouchTree(object);
    const WalkCopy<Component> components(_componentWalk, object._components);
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i];
        if (c->_isTransform || c->_destroyPending) continue;
        if (!c->_awoken) {
            c->_awoken = true;
            c->Awake();
            if (!object._activeInHierarchy) return;
        }
        if (c->_enabled && !c->_live) EnableComponent(*c);
        if (!object._activeInHierarchy) return;
    }
    const WalkCopy<GameObject> children(_childWalk, object._children);
    for (size_t i = 0; i < children.size(); ++i) {
        if (!object._activeInHierarchy) return;
        Activate(*children[i]);
    }
}

void World::Deactivate(GameObject& object) {
    if (!object._activeInHierarchy) return;
    object._activeInHierarchy = false;
    TouchTree(object);
    // OnDisable may add components, move children away or switch the object on again: walk
    // copies, and stop once the object is active again.
    const WalkCopy<Component> components(_componentWalk, object._components);
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i];
        if (c->_live) DisableComponent(*c);
        if (object._activeInHierarchy) return;
    }
    const WalkCopy<GameObject> children(_childWalk, object._children);
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject* child = children[i];
        if (object._activeInHierarchy) return;
        if (child->_parent == &object) Deactivate(*child);
    }
}

void World::SetComponentEnabled(Component& component, bool enabled) {
    if (component._enabled == enabled) return;
    component._enabled = enabled;
    TouchTree(component.gameObject());
    if (!component.gameObject()._activeInHierarchy || !component._awoken) return;
    if (enabled) {
        EnableComponent(component);
    } else if (component._live) {
        DisableComponent(component);
    }
}

void World::EnableComponent(Component& component) {
    TouchTree(component.gameObject());
    component._live = true;
    component._liveSlot = static_cast<int>(_live.size());
    _live.push_back(&component);
    if (!component._started) _pendingStart.push_back(&component);
    component.OnEnable();
}

void World::DisableComponent(Component& component) {
    TouchTree(component.gameObject());
    component._live = false;
    if (component._liveSlot >= 0 && component._liveSlot < static_cast<int>(_live.size())) {
        _live[component._liveSlot] = nullptr;
        _liveHoles = true;
    }
    component._liveSlot = -1;
    StopRoutines(component);
    component.OnDisable();
}

void World::CompactLive() {
    if (!_liveHoles) return;
    // The erase keeps the order, so components go on being updated in the order they were enabled.
    // From A, hole, C the list becomes A, C, and C's slot changes from 2 to 1.
    std::erase(_live, nullptr);
    for (size_t i = 0; i < _live.size(); ++i)
        _live[i]->_liveSlot = static_cast<int>(i);
    _liveHoles = false;
}

// ---------------------------------------------------------------- frame phases

void World::RunStarts() {
    // Start may enable more components; those start in this same pass.
    for (size_t i = 0; i < _pendingStart.size(); ++i) {
        // Read by index on each turn, since Start may push entries and move the storage. A
        // component disabled and enabled again before its Start can be listed twice; the _started
        // check skips the second entry.
        Component* c = _pendingStart[i];
        if (!c || c->_started || !c->_live) continue;
        c->_started = true;
        c->Start();
    }
    // One disabled before its Start leaves the list: enabling it again puts it back. Kept, the
    // hidden panels of a menu would be walked every frame.
    std::erase_if(_pendingStart, [](Component* c) { return !c || c->_started || !c->_live; });
}

// `skip`: the Component::NO_* bit of the step; components known to have none are passed by.
template <class Fn>
void World::ForEachStarted(uint8_t skip, Fn&& fn) {
    const size_t count = _live.size();  // components enabled during the phase wait a frame
    for (size_t i = 0; i < count && i < _live.size(); ++i) {
        Component* c = _live[i];
        if (c && !(c->_noSteps & skip) && c->isActiveAndEnabled()) fn(*c);
    }
}

void World::RunFixedUpdate() {
    ForEachStarted(Component::NO_FIXED_UPDATE, [](Component& c) {
        if (c._started) c.FixedUpdate();
    });
    CompactLive();
}

void World::RunUpdate() {
    ForEachStarted(Component::NO_UPDATE, [](Component& c) {
        if (c._started) c.Update();
    });
    CompactLive();
}

void World::RunLateUpdate() {
    ForEachStarted(Component::NO_LATE_UPDATE, [](Component& c) {
        if (c._started) c.LateUpdate();
    });
    CompactLive();
}

// ---------------------------------------------------------------- destruction

void World::RequestDestroy(GameObject& object) {
    if (object._destroyPending) return;
    object._destroyPending = true;
    TouchTree(object);
    _destroyObjects.push_back(&object);
}

void World::RequestDestroy(Component& component) {
    if (component._isTransform) {
        Log::Warning("Destroy of a Transform ignored; destroy its GameObject instead");
        return;
    }
    if (component._destroyPending) return;
    component._destroyPending = true;
    TouchTree(component.gameObject());
    _destroyComponents.push_back(&component);
}

void World::RunDestroys() {
    // OnDestroy may destroy more; keep going until nothing is left.
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        // Swapped out first, so requests made by OnDestroy go into a fresh list and are handled in
        // the next round of the loop.
        std::vector<Component*> components;
        components.swap(_destroyComponents);
        for (Component* c : components)
            DestroyComponentNow(*c);
        std::vector<GameObject*> objects;
        objects.swap(_destroyObjects);
        // An object whose ancestor is also being destroyed goes with that ancestor; decide
        // that for all of them before anything is freed. Requests are unique (the pending
        // flag), so no object appears twice.
        std::vector<GameObject*> tops;
        // If A and its child B are both queued, B's walk up finds A pending and only A becomes a
        // top. Keeping both would run B's hooks twice.
        for (GameObject* o : objects) {
            bool underAnother = false;
            for (GameObject* p = o->_parent; p && !underAnother; p = p->_parent) {
                underAnother = p->_destroyPending;
            }
            if (!underAnother) tops.push_back(o);
        }
        DestroyNow(tops);
    }
}

void World::DestroyComponentNow(Component& component) {
    GameObject& owner = component.gameObject();
    // A component switched off before it goes leaves through no disable, so its removal
    // changes the tree's stamp here: lists kept by stamp must not keep the freed component.
    TouchTree(owner);
    if (component._live) DisableComponent(component);
    StopRoutines(component);
    CancelDelayedCalls(component);
    if (component._awoken) component.OnDestroy();
    std::erase_if(_pendingStart, [&](Component* c) { return c == &component; });
    auto& list = owner._components;
    auto it =
        std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &component; });
    if (it != list.end()) {
        component.EndLife();
        list.erase(it);
    }
}

void World::EndTree(GameObject& top) {
    top._destroyPending = true;
    TouchTree(top);
    Deactivate(top);
    // OnDestroy children first? Parents first reads better in logs; both are allowed.
    std::vector<GameObject*> tree;
    VisitTree(top, true, [&](const GameObject& o) {
        tree.push_back(const_cast<GameObject*>(&o));
        return true;
    });
    for (GameObject* o : tree) {
        o->_destroyPending = true;
        for (auto& c : o->_components) {
            StopRoutines(*c);
            CancelDelayedCalls(*c);
            if (c->_awoken && !c->_isTransform) c->OnDestroy();
        }
    }
    for (GameObject* o : tree) {
        o->_dying = true;
        for (auto& c : o->_components)
            c->EndLife();
        o->EndLife();
    }
}

void World::DestroyNow(const std::vector<GameObject*>& tops) {
    if (tops.empty()) return;
    for (GameObject* top : tops)
        EndTree(*top);
    // One pass per list drops everything of the dying trees (OnDestroy may have queued more
    // of them meanwhile).
    auto dying = [](const GameObject* o) { return o && o->_dying; };
    // These lists hold raw pointers and the test reads each component's object, so the sweep must
    // come before the trees are freed.
    std::erase_if(_pendingStart, [&](Component* c) { return c && dying(&c->gameObject()); });
    std::erase_if(_pendingAwake, dying);
    std::erase_if(_destroyObjects, dying);
    std::erase_if(_destroyComponents, [&](Component* c) { return dying(&c->gameObject()); });
    // Each sibling list holding a top is swept once: that frees the trees.
    std::vector<std::vector<std::unique_ptr<GameObject>>*> lists;
    for (GameObject* top : tops)
        lists.push_back(&SiblingsOf(*top));
    // Tops with the same parent yield the same list address; sorting brings the repeats together
    // for unique. Fifty tops under one parent then cost one sweep instead of fifty.
    std::sort(lists.begin(), lists.end());
    lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
    for (auto* siblings : lists)
        std::erase_if(*siblings,
                      [&](const std::unique_ptr<GameObject>& p) { return dying(p.get()); });
}

void World::DestroySceneObjects() {
    // All roots are flagged before the first hook runs, so a Destroy of one of them from an
    // OnDestroy is ignored as already pending.
    for (auto& root : _sceneRoots)
        root->_destroyPending = true;
    std::vector<GameObject*> roots;
    for (auto& root : _sceneRoots)
        roots.push_back(root.get());
    DestroyNow(roots);
    // Requests for persistent objects stay queued for the next RunDestroys.
    std::erase_if(_destroyObjects, [&](GameObject* o) { return !IsPersistent(*o); });
}

void World::DestroyEverything() {
    // Scene objects go first, so their OnDestroy hooks can still reach the persistent ones.
    DestroySceneObjects();
    std::vector<GameObject*> roots;
    for (auto& root : _persistentRoots)
        roots.push_back(root.get());
    DestroyNow(roots);
    _destroyObjects.clear();
    _destroyComponents.clear();
    _pendingStart.clear();
    _pendingAwake.clear();
    _live.clear();
    _liveHoles = false;
    for (auto& task : _tasks) {
        if (task->root) task->root.destroy();
    }
    _tasks.clear();
    _delayedCalls.clear();
}

// ---------------------------------------------------------------- tree

bool World::VisitTree(const GameObject& root, bool includeInactive,
                      const std::function<bool(const GameObject&)>& fn) {
    // True means carry on: an inactive object is skipped with its subtree while its siblings are
    // still visited. False from fn ends the whole walk. The child lists are iterated directly, so
    // fn must not add or remove children.
    if (!includeInactive && !root._activeInHierarchy) return true;
    if (!fn(root)) return false;
    for (const auto& child : root._children) {
        if (!VisitTree(*child, includeInactive, fn)) return false;
    }
    return true;
}

void World::VisitAll(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const {
    for (const auto& root : _sceneRoots) {
        if (!VisitTree(*root, includeInactive, fn)) return;
    }
    for (const auto& root : _persistentRoots) {
        if (!VisitTree(*root, includeInactive, fn)) return;
    }
}

std::vector<std::unique_ptr<GameObject>>& World::SiblingsOf(GameObject& object) {
    // _persistentRoot counts only for an object without a parent; anything below a root follows
    // that root.
    if (object._parent) return object._parent->_children;
    return object._persistentRoot ? _persistentRoots : _sceneRoots;
}

bool World::IsPersistent(const GameObject& object) const {
    const GameObject* root = &object;
    while (root->_parent)
        root = root->_parent;
    return root->_persistentRoot;
}

void World::Reparent(GameObject& object, GameObject* newParent, int index) {
    for (GameObject* p = newParent; p; p = p->_parent) {
        if (p == &object) {
            Log::Warning("SetParent ignored: an object cannot become its own descendant");
            return;
        }
    }
    const bool wasPersistent = IsPersistent(object);
    auto& from = SiblingsOf(object);
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == &object; });
    if (it == from.end()) return;
    TouchTree(object);  // the old parent's line
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);
    object._parent = newParent;
    if (!newParent) object._persistentRoot = wasPersistent;
    auto& to = SiblingsOf(object);
    if (index < 0 || index > static_cast<int>(to.size())) index = static_cast<int>(to.size());
    to.insert(to.begin() + index, std::move(owned));
    if (newParent) object._persistentRoot = false;
    TouchTree(object);  // the new parent's line
    // Activation follows the new parent.
    const bool shouldBeActive = object._activeSelf && (!newParent || newParent->_activeInHierarchy);
    if (shouldBeActive && !object._activeInHierarchy) {
        Activate(object);
    } else if (!shouldBeActive && object._activeInHierarchy) {
        Deactivate(object);
    }
}

void World::TouchTree(GameObject& object) {
    const uint64_t stamp = ++_treeClock;
    for (GameObject* o = &object; o; o = o->_parent)
        o->_treeStamp = stamp;
}

void World::MoveToPersistent(GameObject& object) {
    // Persistence belongs to whole trees: a call on a child moves its root and everything under
    // it.
    GameObject* root = &object;
    while (root->_parent)
        root = root->_parent;
    if (root->_persistentRoot) return;
    auto it = std::find_if(_sceneRoots.begin(), _sceneRoots.end(),
                           [&](auto& p) { return p.get() == root; });
    if (it == _sceneRoots.end()) return;
    std::unique_ptr<GameObject> owned = std::move(*it);
    _sceneRoots.erase(it);
    owned->_persistentRoot = true;
    _persistentRoots.push_back(std::move(owned));
}

// ---------------------------------------------------------------- delayed calls

void World::AddDelayedCall(Component& owner, std::function<void()> fn, float seconds,
                           float interval, bool realtime) {
    auto call = std::make_unique<DelayedCall>();
    call->ownerPtr = &owner;
    call->owner = Ref<Component>(&owner);
    call->fn = std::move(fn);
    // The due time is measured on the clock the call will be checked against, so calls on game
    // time stand still while timeScale is 0.
    const double now = realtime ? Time::unscaledTimeAsDouble() : Time::timeAsDouble();
    call->due = now + std::max(0.0f, seconds);
    call->interval = interval;
    call->realtime = realtime;
    _delayedCalls.push_back(std::move(call));
}

void World::CancelDelayedCalls(Component& owner) {
    for (auto& call : _delayedCalls) {
        // Only marked, because RunDelayedCalls may be walking the list; it erases the marked
        // entries at its end.
        if (call->ownerPtr == &owner) call->cancelled = true;
    }
}

bool World::HasDelayedCalls(const Component& owner) const {
    return std::any_of(_delayedCalls.begin(), _delayedCalls.end(),
                       [&](auto& call) { return call->ownerPtr == &owner && !call->cancelled; });
}

void World::RunDelayedCalls() {
    // Fixed at the start, so a call added by a running one waits for the next pass, even with no
    // delay.
    const size_t count = _delayedCalls.size();
    for (size_t i = 0; i < count; ++i) {
        DelayedCall* call = _delayedCalls[i].get();
        if (call->cancelled) continue;
        if (!call->owner) {
            call->cancelled = true;
            continue;
        }
        const double now = call->realtime ? Time::unscaledTimeAsDouble() : Time::timeAsDouble();
        // The small tolerance lets a call run when rounding leaves the clock just short of its due
        // time.
        if (now + 1e-9 < call->due) continue;
        if (call->interval >= 0) {
            // Counted from the old due time, so lateness does not add up. Due at 1.0 with interval
            // 0.5 and run at 1.7, it is next due at 1.5 and runs again on the following pass. The
            // floor keeps a zero interval moving forward.
            call->due += std::max(call->interval, 1e-4);
        } else {
            // Marked before the function runs, so HasDelayedCalls no longer counts this call when
            // asked from inside it.
            call->cancelled = true;
        }
        std::function<void()> fn = call->fn;  // the call may cancel itself
        fn();
    }
    std::erase_if(_delayedCalls, [](auto& call) { return call->cancelled; });
}
