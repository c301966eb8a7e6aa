// Observable<T>: one value that tells its handlers when it really changes.
//
// Setting a value equal to the current one (by operator==; NaN counts as equal to NaN)
// changes nothing and calls no handler. Handlers get the new value; registrations return
// EventTokens like events do. An observable is not copyable: its handlers belong to it.
//
// Depends on: HandlerList. Main thread only.
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/arch/HandlerList.h"

template <class T>
class Observable {
public:
    explicit Observable(T initial = T{}) : _value(std::move(initial)) {}
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;

    /// The current value.
    const T& Value() const { return _value; }
    /// Sets the value; calls the handlers with it only when it differs from the old one.
    void SetValue(T value) {
        if (Same(value, _value)) return;
        _value = std::move(value);
        const T sent = _value;  // a handler may set the value again while this call runs
        _handlers->Invoke(&sent);
    }
    /// Sets the value without calling any handler (loading).
    void SetValueWithoutEvent(T value) { _value = std::move(value); }

    /// Registers a handler for changes; the token unregisters it.
    EventToken Register(std::function<void(const T&)> handler) {
        const uint64_t id = _handlers->Add(
            [handler = std::move(handler)](const void* p) { handler(*static_cast<const T*>(p)); });
        return EventToken(_handlers, id);
    }
    /// The same, calling the handler once with the current value first.
    EventToken RegisterWithInitValue(std::function<void(const T&)> handler) {
        handler(_value);
        return Register(std::move(handler));
    }
    /// Number of live handlers.
    size_t HandlerCount() const { return _handlers->Count(); }

private:
    // NaN is unequal even to itself; staying NaN is no change.
    static bool Same(const T& a, const T& b) {
        if constexpr (std::is_floating_point_v<T>) {
            if (std::isnan(a) && std::isnan(b)) return true;
        }
        return a == b;
    }

    T _value;
    std::shared_ptr<HandlerList> _handlers = std::make_shared<HandlerList>();
};
