// Component: behaviour attached to a GameObject (see Component.h).
#include "platform/engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

Component::~Component() = default;

Transform& Component::transform() const {
    // Reads the owner without a check, and the pointer starts out null, so call this only once the
    // component is attached to an object.
    return _gameObject->transform();
}

void Component::SetEnabled(bool enabled) {
    World::Get().SetComponentEnabled(*this, enabled);
}

std::string Component::TypeName() const {
    // Because Component is polymorphic, typeid on the dereferenced object gives the derived class,
    // not Component.
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // If demangling fails, the raw mangled name is returned instead.
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    // The demangler allocates its result with malloc, so it needs free, and only after the string
    // has copied it; a null result is harmless here.
    std::free(demangled);
    return name;
}

Coroutine Component::StartCoroutine(Routine routine) {
    return World::Get().StartRoutine(*this, std::move(routine));
}

void Component::StopCoroutine(Coroutine routine) {
    World::Get().StopRoutine(*this, routine);
}

void Component::StopAllCoroutines() {
    World::Get().StopRoutines(*this);
}

void Component::Invoke(std::function<void()> fn, float seconds, TimeMode mode) {
    World::Get().AddDelayedCall(*this, std::move(fn), seconds, -1, mode == TimeMode::Realtime);
}

void Component::InvokeRepeating(std::function<void()> fn, float seconds, float intervalSeconds,
                                TimeMode mode) {
    // Clamping turns an interval of -0.5 into 0, so a repeating call never passes the -1 that
    // Invoke uses for a single call.
    World::Get().AddDelayedCall(*this, std::move(fn), seconds, std::max(0.0f, intervalSeconds),
                                mode == TimeMode::Realtime);
}

void Component::CancelInvoke() {
    World::Get().CancelDelayedCalls(*this);
}

bool Component::IsInvoking() const {
    return World::Get().HasDelayedCalls(*this);
}
