// EventBus: typed events, sent synchronously to the handlers registered for their type.
//
// An event is any copyable struct; its type alone selects the handlers. Sending calls every
// live handler of that type in registration order before it returns; an event nobody listens
// to goes nowhere. See HandlerList.h for re-entrancy and for tying a registration to an
// object's destruction.
//
// Depends on: HandlerList. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "platform/arch/HandlerList.h"

class EventBus {
public:
    /// Registers a handler for events of type E; the token unregisters it.
    template <class E>
    EventToken Register(std::function<void(const E&)> handler) {
        std::shared_ptr<HandlerList>& list = _lists[std::type_index(typeid(E))];
        if (!list) list = std::make_shared<HandlerList>();
        const uint64_t id = list->Add(
            [handler = std::move(handler)](const void* p) { handler(*static_cast<const E*>(p)); });
        return EventToken(list, id);
    }

    /// Calls every live handler of E with the event, before returning.
    template <class E>
    void Send(const E& event) {
        auto it = _lists.find(std::type_index(typeid(E)));
        if (it == _lists.end()) return;
        std::shared_ptr<HandlerList> list = it->second;  // stays valid if a handler registers
        list->Invoke(&event);
    }

    /// Number of live handlers of E.
    template <class E>
    size_t HandlerCount() const {
        auto it = _lists.find(std::type_index(typeid(E)));
        return it == _lists.end() ? 0 : it->second->Count();
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<HandlerList>> _lists;
};
