// Singleton: one instance of a component that registers itself when its object is created.
//
// A later copy (a scene that brings its own) switches its object off and destroys it, so the
// first one stays and no hook of the copy runs after Awake. Persistent singletons move their
// object to the persistent scene, which lives for the whole run. Subclasses put their own
// start-up in SingletonAwake and clean-up in SingletonDestroy.
//
// Two ways to reach the instance, with one meaning each:
//   Find()      the registered instance, or null (for services the shell builds at start-up,
//               which a test or a bare scene may lack);
//   Instance()  the registered instance, made when there is none, so never null. Only a class
//               that says how to make itself offers it: a `static constexpr const char*
//               OBJECT_NAME` names the new object, and a `static void CreateInstance()` of its
//               own may replace the default "new object, add the component".
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

template <class T, bool Persistent = true>
class Singleton : public Component {
public:
    /// The registered instance, or null when there is none (or it is gone).
    static T* Find() { return s_instance.get(); }

    /// The registered instance; when there is none one is made first (its Awake registers
    /// it at once, even while a scene or template is being built; persistent ones move to the
    /// persistent scene), so this is never null.
    /// (A template only so that the check waits for the call: clang 14 otherwise checks it
    /// while T is still incomplete and refuses every call.)
    template <class U = T>
    static U& Instance() requires requires {
        U::OBJECT_NAME;
    }
    {
        if (T* found = s_instance.get()) return *found;
        // Made outside any build in progress, so its Awake registers it before we answer.
        World::BuildPause pause;
        U::CreateInstance();
        return *s_instance.get();
    }

protected:
    /// The default way to make the instance: a new active object named T::OBJECT_NAME.
    static void CreateInstance() { GameObject::Create(T::OBJECT_NAME).template AddComponent<T>(); }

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
