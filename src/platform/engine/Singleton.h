// Singleton: one instance of a component that registers itself when its object is created.
//
// A later copy (a scene that brings its own) switches its object off and destroys it, so the
// first one stays and no hook of the copy runs after Awake. Persistent singletons move their
// object to the persistent scene, which lives for the whole run. Subclasses put their own
// start-up in SingletonAwake and clean-up in SingletonDestroy.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

template <class T, bool Persistent = true>
class Singleton : public Component {
public:
    /// The registered instance, or null when there is none (or it is gone).
    static T* Instance() { return s_instance.get(); }

protected:
    virtual void SingletonAwake() {}
    virtual void SingletonDestroy() {}

    void Awake() final {
        if (s_instance && s_instance.get() != static_cast<T*>(this)) {
            _duplicate = true;
            gameObject().SetActive(false);
            ::Destroy(gameObject());
            return;
        }
        s_instance = Ref<T>(static_cast<T*>(this));
        if (Persistent) MarkPersistent(gameObject());
        SingletonAwake();
    }
    void OnDestroy() final {
        if (_duplicate) return;
        SingletonDestroy();
        if (s_instance.get() == static_cast<T*>(this)) s_instance.reset();
    }
    bool isDuplicate() const { return _duplicate; }

private:
    static inline Ref<T> s_instance;
    bool _duplicate = false;
};
