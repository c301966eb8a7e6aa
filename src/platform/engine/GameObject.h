// GameObject: a named node of the scene tree that holds components.
//
// Objects own their children; the roots are owned by the world (scene roots in load order,
// then the persistent roots). Creation, activation and destruction follow the engine's
// lifetime rules: Awake/OnEnable when an object becomes active the first time, Start before
// its first Update, Destroy at the end of the frame (OnDestroy then).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Object.h"

class Component;
class Transform;

class GameObject : public Object {
public:
    /// Makes an active object with a plain Transform under `parent` (null: a scene root).
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    /// The same with a Transform of a derived type (RectTransform for UI objects).
    template <class TTransform>
    static GameObject& CreateWith(std::string name, Transform* parent = nullptr);

    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() const { return *_transform; }
    bool CompareTag(std::string_view t) const { return tag == t; }

    /// Whether the object itself is switched on (its parents may still be off).
    bool activeSelf() const { return _activeSelf; }
    /// Whether the object and all its ancestors are switched on.
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    /// True for objects of the persistent scene, which lives for the whole run.
    bool isPersistent() const;
    /// Whether Destroy was called on it (it still exists until the end of the frame).
    bool isDestroyPending() const { return _destroyPending; }
    /// Changes whenever, in the object's subtree (itself included), an object is made,
    /// reparented, reordered, switched on or off or marked for destruction, or a component is
    /// attached, enabled, disabled or removed. A pass over the subtree can keep what it found there
    /// while the stamp stays the same (what it found must not depend on anything else).
    uint64_t treeStamp() const { return _treeStamp; }

    /// Adds a component; outside a build (template or scene), its Awake and OnEnable run
    /// inside this call when the object is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// Appends the components of type T (not being destroyed) to `out`.
    template <class T>
    void AppendComponents(std::vector<T*>& out) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    GameObject* parent() const { return _parent; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }
    /// Names from the root down, joined by "/".
    std::string FullPath() const;

    /// The first active object with this name, in tree order, or null.
    static GameObject* Find(std::string_view name);
    /// The first active object with this tag, or null.
    static GameObject* FindWithTag(std::string_view tag);

private:
    friend class World;
    friend class Transform;
    GameObject() = default;
    Component& AttachComponent(std::unique_ptr<Component> component);

    Transform* _transform = nullptr;                      // owned by _components[0]
    std::vector<std::unique_ptr<Component>> _components;  // _components[0] is the transform
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyPending = false;
    bool _dying = false;  // its tree is being freed by the destroy pass under way
    bool _persistentRoot = false;
    uint64_t _treeStamp = 0;  // see treeStamp(); stamps of changes are never 0
};

/// Destroys the object and its children at the end of the frame.
void Destroy(GameObject& object);
void Destroy(GameObject* object);
/// Removes one component at the end of the frame.
void Destroy(Component& component);
/// Moves a root object (or the root of the given object's tree) to the persistent scene.
void MarkPersistent(GameObject& object);

/// The first component of type T in tree order (roots in load order, persistent last).
template <class T>
T* FindFirst(bool includeInactive = false);
/// Every component of type T in tree order.
template <class T>
std::vector<T*> FindAll(bool includeInactive = false);
/// The same into `out` (cleared first): a caller that keeps its list allocates nothing.
template <class T>
void FindAll(std::vector<T*>& out, bool includeInactive = false);

#include "platform/engine/GameObjectImpl.h"
