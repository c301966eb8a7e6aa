// Architecture: a type-keyed container of models and systems, with synchronous commands and
// a typed event bus.
//
// Models hold state and data; systems hold shared services and references; commands are
// short-lived objects that change state; events announce changes. The container keeps at most
// one instance per type. `InitAll` runs the `OnInit` of every model, then of every system, in
// registration order, each exactly once; something registered after that is initialised at
// once. Commands run inside `SendCommand` before it returns, events reach their handlers
// inside `SendEvent`; both may nest.
//
// `AppContainer<TApp>` makes one container per run reachable through `TApp::Interface()`:
// the first access creates it, lets it register its parts (`Setup`) and initialises them.
// `ResetForTests()` throws it away so the next access builds a fresh one.
//
// Sections: 1. parts (ArchNode, ArchModel, ArchSystem, ArchCommand)  2. Architecture
// 3. AppContainer.
//
// Depends on: EventBus, Log. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/arch/EventBus.h"

class Architecture;

// ============================================================================ 1. Parts

/// What models, systems and commands share: a way back to their container.
class ArchMember {
public:
    virtual ~ArchMember() = default;
    /// The container this belongs to (set when registered or sent).
    Architecture& GetArchitecture() const { return *_architecture; }

protected:
    template <class T>
    T* GetModel() const;
    template <class T>
    T* GetSystem() const;
    template <class E>
    void SendEvent(const E& event) const;
    template <class E>
    void SendEvent() const;
    template <class C>
    void SendCommand(C&& command) const;

private:
    friend class Architecture;
    Architecture* _architecture = nullptr;
};

/// A model or a system: registered once, initialised once.
class ArchNode : public ArchMember {
public:
    bool IsInitialized() const { return _initialized; }

protected:
    /// Runs once, when the container initialises its parts.
    virtual void OnInit() = 0;

private:
    friend class Architecture;
    bool _initialized = false;
};

/// State and data of the application.
class ArchModel : public ArchNode {};

/// A shared service: references and input state that commands and scene objects need.
class ArchSystem : public ArchNode {};

/// A short-lived change: the container runs OnExecute once when the command is sent.
class ArchCommand : public ArchMember {
protected:
    virtual void OnExecute() = 0;

private:
    friend class Architecture;
};

// ============================================================================ 2. Container

class Architecture {
public:
    Architecture() = default;
    virtual ~Architecture() = default;
    Architecture(const Architecture&) = delete;
    Architecture& operator=(const Architecture&) = delete;

    /// Registers a model under its type T; a second one of the same type is refused (logged).
    template <class T>
    void RegisterModel(std::unique_ptr<T> model) {
        static_assert(std::is_base_of_v<ArchModel, T>);
        Register(typeid(T), std::move(model), _models, _modelIndex);
    }
    /// Registers a system under its type T; a second one of the same type is refused (logged).
    template <class T>
    void RegisterSystem(std::unique_ptr<T> system) {
        static_assert(std::is_base_of_v<ArchSystem, T>);
        Register(typeid(T), std::move(system), _systems, _systemIndex);
    }

    /// The model registered as T, or null (logged) when there is none.
    template <class T>
    T* GetModel() const {
        return static_cast<T*>(Find(typeid(T), _modelIndex, "model"));
    }
    /// The system registered as T, or null (logged) when there is none.
    template <class T>
    T* GetSystem() const {
        return static_cast<T*>(Find(typeid(T), _systemIndex, "system"));
    }

    /// Runs the command now; returns once it and everything it sent have finished.
    void SendCommand(ArchCommand& command);
    template <class C>
    requires std::is_base_of_v<ArchCommand, std::remove_cvref_t<C>> &&
        (!std::is_lvalue_reference_v<C>)void SendCommand(C&& command) {
        std::remove_cvref_t<C> local = std::forward<C>(command);
        SendCommand(static_cast<ArchCommand&>(local));
    }

    /// Calls every handler of E with the event before returning.
    template <class E>
    void SendEvent(const E& event) {
        _events.Send(event);
    }
    /// Sends an event that carries no data.
    template <class E>
    void SendEvent() {
        _events.Send(E{});
    }
    /// Registers a handler for E; tie the token to a scene object with UnregisterWhenDestroyed.
    template <class E>
    EventToken RegisterEvent(std::function<void(const E&)> handler) {
        return _events.Register<E>(std::move(handler));
    }
    /// Number of live handlers of E.
    template <class E>
    size_t HandlerCount() const {
        return _events.HandlerCount<E>();
    }

    /// Initialises every model not yet initialised, then every system, in registration order.
    void InitAll();
    /// Whether InitAll has run.
    bool IsInitialized() const { return _initialized; }

private:
    using Index = std::unordered_map<std::type_index, ArchNode*>;
    void Register(std::type_index type, std::unique_ptr<ArchNode> node,
                  std::vector<std::unique_ptr<ArchNode>>& list, Index& index);
    ArchNode* Find(std::type_index type, const Index& index, const char* kind) const;
    static void InitNode(ArchNode& node);

    std::vector<std::unique_ptr<ArchNode>> _models;   // registration order
    std::vector<std::unique_ptr<ArchNode>> _systems;  // registration order
    Index _modelIndex;
    Index _systemIndex;
    EventBus _events;
    bool _initialized = false;
};

template <class T>
T* ArchMember::GetModel() const {
    return _architecture->GetModel<T>();
}
template <class T>
T* ArchMember::GetSystem() const {
    return _architecture->GetSystem<T>();
}
template <class E>
void ArchMember::SendEvent(const E& event) const {
    _architecture->SendEvent(event);
}
template <class E>
void ArchMember::SendEvent() const {
    _architecture->SendEvent<E>();
}
template <class C>
void ArchMember::SendCommand(C&& command) const {
    _architecture->SendCommand(std::forward<C>(command));
}

// ============================================================================ 3. One per run

/// The single container of an application TApp, created and initialised on first access.
/// TApp derives from AppContainer<TApp> and registers its parts in Setup().
template <class TApp>
class AppContainer : public Architecture {
public:
    /// The container; the first call creates it, runs Setup() and initialises every part.
    static TApp& Interface() {
        if (!s_instance) {
            // Held before set-up so that an access from inside an OnInit finds it.
            s_instance = std::make_unique<TApp>();
            static_cast<AppContainer&>(*s_instance).Setup();
            s_instance->InitAll();
        }
        return *s_instance;
    }
    /// Whether the container has been created in this run.
    static bool Exists() { return s_instance != nullptr; }
    /// Throws the container away; the next access builds and initialises a new one (tests).
    static void ResetForTests() { s_instance.reset(); }

protected:
    /// Registers the models and systems, in the order they are to be initialised.
    virtual void Setup() = 0;

private:
    static inline std::unique_ptr<TApp> s_instance;
};
