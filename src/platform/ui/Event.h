// Event<Args...>: a list of listeners that a widget calls (Button::onClick, Slider's
// onValueChanged).
//
// Listeners are called in the order they were added. A listener added with an owner is skipped
// (and dropped) once the owner is destroyed, so a handler never runs on a dead object.
// Listeners may add or remove listeners while the event runs: removed ones are not called,
// added ones run from the next Invoke.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Object.h"

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    /// Adds a listener; returns its id for RemoveListener.
    int AddListener(Listener fn) { return Add(std::move(fn), {}, false); }
    /// Adds a listener that lives only as long as `owner`.
    int AddListener(const Object& owner, Listener fn) {
        return Add(std::move(fn), owner.LifeToken(), true);
    }
    /// Removes one listener (nothing happens for an unknown id).
    void RemoveListener(int id) {
        for (auto& e : _entries) {
            if (e.id == id) e.removed = true;
        }
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& e : _entries)
            e.removed = true;
        Compact();
    }
    /// Calls every listener with the arguments.
    void Invoke(Args... args) {
        ++_invoking;
        const size_t count = _entries.size();
        for (size_t i = 0; i < count; ++i) {
            if (_entries[i].removed) continue;
            if (_entries[i].owned && _entries[i].owner.expired()) {
                _entries[i].removed = true;
                continue;
            }
            Listener fn = _entries[i].fn;  // copy: the listener may clear the list
            fn(args...);
        }
        --_invoking;
        Compact();
    }
    /// Number of listeners still registered.
    size_t listenerCount() const {
        size_t n = 0;
        for (auto& e : _entries)
            n += e.removed ? 0 : 1;
        return n;
    }

private:
    struct Entry {
        int id;
        Listener fn;
        std::weak_ptr<char> owner;
        bool owned;
        bool removed = false;
    };
    int Add(Listener fn, std::weak_ptr<char> owner, bool owned) {
        const int id = ++_nextId;
        _entries.push_back({id, std::move(fn), std::move(owner), owned});
        return id;
    }
    void Compact() {
        if (_invoking == 0) std::erase_if(_entries, [](const Entry& e) { return e.removed; });
    }

    std::vector<Entry> _entries;
    int _nextId = 0;
    int _invoking = 0;
};
