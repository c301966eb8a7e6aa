// Template parts of GameObject; included at the end of GameObject.h.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeCast.h"
#include "platform/engine/World.h"

template <class TTransform>
GameObject& GameObject::CreateWith(std::string name, Transform* parent) {
    static_assert(std::is_base_of_v<Transform, TTransform>);
    return World::Get().CreateObject(std::move(name), parent, std::make_unique<TTransform>());
}

// The component is built with `args` before it is attached, so whatever its Awake or OnEnable
// needs must come through the constructor: on an active object outside a build, both have already
// run when the reference is returned.
template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    static_assert(!std::is_base_of_v<Transform, T>, "an object has exactly one Transform");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    // Taken before the move, which empties `component`; the object itself keeps its address.
    T& ref = *component;
    AttachComponent(std::move(component));
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : _components) {
        // A component marked for destruction stays in the list until the end of the frame, so
        // lookups must pass over it.
        if (c->_destroyPending) continue;
        if (auto* t = TypeCast<T>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : _components) {
        if (c->_destroyPending) continue;
        if (auto* t = TypeCast<T>(c.get())) found.push_back(t);
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    // The search begins with this object and goes up to the root without checking whether any of
    // them is active.
    for (const GameObject* o = this; o; o = o->_parent) {
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    World::VisitTree(*this, includeInactive, [&](const GameObject& o) {
        // The visitor returns true to go on and false once something is found; the `!found` test
        // keeps a later visit from replacing the first match.
        if (!found) found = o.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    World::VisitTree(*this, includeInactive, [&](const GameObject& o) {
        o.AppendComponents(found);
        return true;
    });
    return found;
}

// `out` is not cleared, which lets the tree walks gather many objects' components in one list.
template <class T>
void GameObject::AppendComponents(std::vector<T*>& out) const {
    for (const auto& c : _components) {
        if (c->_destroyPending) continue;
        if (auto* t = TypeCast<T>(c.get())) out.push_back(t);
    }
}

template <class T>
T* FindFirst(bool includeInactive) {
    T* found = nullptr;
    World::Get().VisitAll(includeInactive, [&](const GameObject& o) {
        if (!found) found = o.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> FindAll(bool includeInactive) {
    std::vector<T*> found;
    FindAll(found, includeInactive);
    return found;
}

template <class T>
void FindAll(std::vector<T*>& out, bool includeInactive) {
    // Clearing keeps the vector's capacity, so a reused list grows only when more matches turn up
    // than before.
    out.clear();
    World::Get().VisitAll(includeInactive, [&](const GameObject& o) {
        o.AppendComponents(out);
        return true;
    });
}
