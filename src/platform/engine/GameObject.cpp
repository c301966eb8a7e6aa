// GameObject: the scene tree's nodes and their components (see GameObject.h).
#include "platform/engine/GameObject.h"

#include "platform/engine/Log.h"

// Nodes hold their parent link and own their components, while creation, activation, persistence
// and destruction go through the World. Lookups by name or tag walk the World's objects and pass
// over those already waiting to be destroyed.
GameObject& GameObject::Create(std::string name, Transform* parent) {
    return World::Get().CreateObject(std::move(name), parent, std::make_unique<Transform>());
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    World::Get().SetActive(*this, active);
}

bool GameObject::isPersistent() const {
    return World::Get().IsPersistent(*this);
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component) {
    // Taken before the move empties the pointer; the component itself keeps its address when the
    // vector grows.
    Component& ref = *component;
    // Set before the World hears of the component, whose gameObject() and transform() dereference
    // this pointer.
    ref._gameObject = this;
    _components.push_back(std::move(component));
    World::Get().OnComponentAttached(ref);
    return ref;
}

std::string GameObject::FullPath() const {
    std::string path = name;
    // Climbs to the root, prefixing each ancestor: C under B under A gives A/B/C.
    for (const GameObject* p = _parent; p; p = p->_parent)
        path = p->name + "/" + path;
    return path;
}

GameObject* GameObject::Find(std::string_view wanted) {
    GameObject* found = nullptr;
    World::Get().VisitAll(false, [&](const GameObject& o) {
        if (o.name == wanted && !o._destroyPending) found = const_cast<GameObject*>(&o);
        // Turns false once there is a match, so the visit can end at the first one.
        return found == nullptr;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view wanted) {
    GameObject* found = nullptr;
    World::Get().VisitAll(false, [&](const GameObject& o) {
        if (o.tag == wanted && !o._destroyPending) found = const_cast<GameObject*>(&o);
        return found == nullptr;
    });
    return found;
}

void Destroy(GameObject& object) {
    World::Get().RequestDestroy(object);
}

void Destroy(GameObject* object) {
    // A null pointer is ignored, unlike in the reference overloads, which need a live object.
    if (object) World::Get().RequestDestroy(*object);
}

void Destroy(Component& component) {
    World::Get().RequestDestroy(component);
}

void MarkPersistent(GameObject& object) {
    World::Get().MoveToPersistent(object);
}
