// Template part of EventSystem; included at the end of EventSystem.h.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace ui_detail {
/// Whether the object has an active and enabled component implementing T.
template <class T>
bool HasHandler(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (c->isActiveAndEnabled() && dynamic_cast<T*>(c.get())) return true;
    }
    return false;
}
/// Calls fn on every active and enabled handler of type T on the object.
template <class T, class Fn>
void ForEachHandler(GameObject& object, Fn&& fn) {
    std::vector<T*> handlers;
    for (const auto& c : object.components()) {
        if (c->isActiveAndEnabled()) {
            if (T* t = dynamic_cast<T*>(c.get())) handlers.push_back(t);
        }
    }
    for (T* t : handlers)
        fn(*t);
}
}  // namespace ui_detail

template <class T>
GameObject* EventSystem::GetEventHandler(GameObject* from) {
    return FindHandler(from, &ui_detail::HasHandler<T>);
}
