// HandlerList and EventToken: the handler lists behind typed events and observable values.
//
// A HandlerList keeps handlers in registration order and calls them synchronously. Calls are
// re-entrant: a handler may register, unregister or send again while a call is running. A
// call works on a snapshot, so a handler added during a call first hears the next one, and a
// handler removed during a call is not reached by it any more.
//
// An EventToken names one registration. It can be tied to an object (a GameObject or a
// Component): once that object is destroyed the handler is never called again and is dropped
// at the next call or registration. Tokens hold the list weakly, so a token that outlives its
// list (the container was reset) does nothing.
//
// Depends on: Object (life tokens). Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Object.h"

class HandlerList;

/// One registration of a handler; unregisters it on request or with a tied object.
class EventToken {
public:
    EventToken() = default;
    EventToken(std::weak_ptr<HandlerList> list, uint64_t id) : _list(std::move(list)), _id(id) {}

    /// Removes the handler (nothing happens if it is gone already).
    void Unregister() const;
    /// Removes the handler once `owner` is destroyed; it is never called after that.
    const EventToken& UnregisterWhenDestroyed(const Object& owner) const;
    /// Whether the handler is still registered and its owner (if tied) still exists.
    bool IsRegistered() const;

private:
    std::weak_ptr<HandlerList> _list;
    uint64_t _id = 0;
};

/// Handlers of one event type (or one observable value), called in registration order.
class HandlerList : public std::enable_shared_from_this<HandlerList> {
public:
    using Handler = std::function<void(const void* payload)>;

    /// Adds a handler; answers its id (never 0).
    uint64_t Add(Handler handler);
    /// Removes the handler with this id.
    void Remove(uint64_t id);
    /// Ties the handler to an object's life token.
    void TieTo(uint64_t id, std::weak_ptr<char> ownerLife);
    /// Whether the handler is registered and its tied owner, if any, still exists.
    bool Contains(uint64_t id) const;
    /// Calls every live handler with the payload, in registration order.
    void Invoke(const void* payload);
    /// Number of live handlers (dead owners are not counted).
    size_t Count() const;

private:
    struct Slot {
        uint64_t id = 0;
        Handler handler;
        std::weak_ptr<char> owner;
        bool tied = false;
        bool removed = false;
        bool Live() const { return !removed && !(tied && owner.expired()); }
    };
    void DropDead();

    std::vector<std::shared_ptr<Slot>> _slots;
    // The snapshots of the calls running now, one per nesting level; each keeps its storage
    // for the next call at that level, so sending an event allocates nothing. A deque: a
    // nested call adding a level leaves the outer levels where they are.
    std::deque<std::vector<std::shared_ptr<Slot>>> _snapshots;
    size_t _depth = 0;  // calls running now
    uint64_t _nextId = 0;
};
