// Component: the base of all behaviour attached to a GameObject.
//
// The engine calls the virtual hooks in the frame order of the engine's contract (see
// Engine.h). A component's routines and delayed calls belong to it: they stop when it is
// disabled or destroyed (routines) or once it is gone (delayed calls).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class GameObject;
class Transform;
class Collider2D;

/// Whether a timer counts scaled game time or real (unscaled) time.
enum class TimeMode { Game, Realtime };

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;

    /// Whether this component takes part in the frame (its object must be active as well).
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    /// The demangled class name ("KovaniWorld::KovaniMap"), for tree dumps and logs.
    std::string TypeName() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    /// Starts a routine owned by this component; its body runs at once up to its first wait.
    Coroutine StartCoroutine(Routine routine);
    /// Stops one routine of this component (nothing happens if it has finished).
    void StopCoroutine(Coroutine routine);
    void StopAllCoroutines();

    /// Calls fn once after `seconds`; never after this component is gone.
    void Invoke(std::function<void()> fn, float seconds, TimeMode mode = TimeMode::Game);
    /// Calls fn after `seconds`, then every `intervalSeconds`, until cancelled or gone.
    void InvokeRepeating(std::function<void()> fn, float seconds, float intervalSeconds,
                         TimeMode mode = TimeMode::Game);
    /// Cancels every delayed call of this component.
    void CancelInvoke();
    bool IsInvoking() const;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

public:
    /// Destroy was called on it (or its object) and the end of the frame has not come yet.
    bool isDestroyPending() const { return _destroyPending; }

    // Trigger contacts, delivered after each physics step.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

private:
    friend class GameObject;
    friend class World;

    // The per-frame steps. Most components have none of them: the first time one of these
    // defaults runs, it marks the component so that the frame passes it by from then on. They
    // are private so that no override can reach them by a qualified call (which would mark a
    // component that has a step of its own).
    enum : uint8_t { NO_FIXED_UPDATE = 1, NO_UPDATE = 2, NO_LATE_UPDATE = 4 };
    virtual void FixedUpdate() { _noSteps |= NO_FIXED_UPDATE; }
    virtual void Update() { _noSteps |= NO_UPDATE; }
    virtual void LateUpdate() { _noSteps |= NO_LATE_UPDATE; }

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false;  // OnEnable ran and OnDisable has not
    bool _destroyPending = false;
    bool _isTransform = false;
    int _liveSlot = -1;    // index in the world's list of live components
    int _routines = 0;     // routines it owns that are neither stopped nor finished
    uint8_t _noSteps = 0;  // NO_* bits: the default steps found to run
};

#include "platform/engine/GameObject.h"

// Inline: the frame asks it of every live component, several times.
inline bool Component::isActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->activeInHierarchy();
}

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}
