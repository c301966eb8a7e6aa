// InterfaceRef<I>: a Ref to an object seen through one of its interfaces.
//
// Systems hold scene objects by an interface they implement (a player character, an effects
// layer) without knowing their classes. The handle watches the object's life like Ref<T>:
// it reads empty as soon as the object is destroyed, so nothing calls into a dead object.
//
// Depends on: Object (Ref).
#pragma once

#include <concepts>

#include "platform/engine/Object.h"

template <class I>
class InterfaceRef {
public:
    InterfaceRef() = default;
    InterfaceRef(std::nullptr_t) {}  // NOLINT: an empty handle reads naturally as nullptr
    /// A handle to an object that is both an engine Object and an I.
    template <class T>
    requires std::derived_from<T, Object> && std::derived_from<T, I> InterfaceRef(T* object)
        : _owner(object), _interface(object) {}  // NOLINT

    /// The interface, or null when empty or once the object is gone.
    I* get() const { return _owner ? _interface : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    I* operator->() const { return get(); }
    void reset() {
        _owner.reset();
        _interface = nullptr;
    }

private:
    Ref<Object> _owner;
    I* _interface = nullptr;
};
