// Object and Ref<T>: the lifetime handle of everything that can be destroyed.
//
// Every GameObject and Component carries a life token. A Ref<T> holds a pointer and a weak
// view of that token; once the object is destroyed the token is gone and the Ref tests false
// ("the object no longer exists"). Routines, delayed calls, tweens and event handlers keep
// Refs, never raw pointers, so nothing outlives what it points at.
#pragma once

#include <cassert>
#include <cstdint>
#include <memory>

#include "platform/engine/BlockPool.h"

class Object {
public:
    // The token comes from the block pool: objects made and dropped every frame (tweens,
    // delayed calls) then cost the heap nothing.
    Object()
        : _life(std::allocate_shared<char>(BlockPool::Allocator<char>{}, 0)),
          _instanceId(++s_nextId) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// A number unique to this object for the whole run.
    uint64_t GetInstanceID() const { return _instanceId; }
    /// The weak token that Refs watch; it expires when the object is destroyed.
    std::weak_ptr<char> LifeToken() const { return _life; }

protected:
    /// Ends the object's life for every Ref (the memory itself is freed by its owner).
    void EndLife() { _life.reset(); }

private:
    std::shared_ptr<char> _life;
    uint64_t _instanceId;
    static inline uint64_t s_nextId = 0;
};

/// A handle to an object that tests false once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}           // NOLINT: a null Ref reads naturally as nullptr
    Ref(T* object) : _ptr(object) {  // NOLINT: Refs are made from pointers everywhere
        if (object) _life = static_cast<const Object*>(object)->LifeToken();
    }
    Ref(T& object) : Ref(&object) {}  // NOLINT
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT

    /// True while the object exists.
    bool alive() const { return _ptr && !_life.expired(); }
    explicit operator bool() const { return alive(); }
    /// The object, or null once it is gone.
    T* get() const { return alive() ? _ptr : nullptr; }
    T* operator->() const {
        assert(alive() && "Ref to a destroyed object");
        return _ptr;
    }
    T& operator*() const {
        assert(alive() && "Ref to a destroyed object");
        return *_ptr;
    }
    /// Whether both handles name the same object. Objects are told apart by their life token,
    /// which no later object shares, so a dead handle never equals a handle to a new object
    /// that happens to live at the old address; two empty handles are equal.
    bool operator==(const Ref& other) const {
        return !_life.owner_before(other._life) && !other._life.owner_before(_life);
    }
    /// Whether the handle names the living object at `other` (a dead handle equals nullptr).
    bool operator==(const T* other) const { return get() == other; }
    void reset() {
        _ptr = nullptr;
        _life.reset();
    }

private:
    T* _ptr = nullptr;
    std::weak_ptr<char> _life;
};
