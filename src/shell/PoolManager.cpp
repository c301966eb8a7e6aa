// PoolManager: first-in-first-out reuse of template copies (see PoolManager.h).
#include "shell/PoolManager.h"

#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"

namespace {

bool Usable(const Ref<GameObject>& object) {
    return object && !object->isDestroyPending();
}

std::string KeyOf(std::string name) {
    static const std::string CLONE = "(Clone)";
    for (auto at = name.find(CLONE); at != std::string::npos; at = name.find(CLONE))
        name.erase(at, CLONE.size());
    return name;
}

}  // namespace

PoolManager& PoolManager::Instance() {
    static PoolManager pool;
    return pool;
}

GameObject& PoolManager::Get(const Template& tpl) {
    GameObject& object = Take(tpl);
    object.SetActive(true);
    return object;
}

GameObject& PoolManager::Get(const Template& tpl, Vector3 position) {
    GameObject& object = Take(tpl);
    object.transform().SetPosition(position);
    object.SetActive(true);
    return object;
}

GameObject& PoolManager::Get(const Template& tpl, Vector3 position, Vector3 eulerDegrees) {
    GameObject& object = Take(tpl);
    object.transform().SetEulerAngles(eulerDegrees);
    object.transform().SetPosition(position);
    object.SetActive(true);
    return object;
}

// The oldest usable object of the template's queue (a new copy when there is none), still
// inactive so the caller can place it before it wakes.
GameObject& PoolManager::Take(const Template& tpl) {
    if (!Usable(_pool)) {
        _pool = &GameObject::Create("ObjectPool");
        _objectPool.clear();  // what belonged to the old scene is gone with it
    }
    const std::string& key = tpl.name;
    auto& queue = _objectPool[key];
    while (!queue.empty() && !Usable(queue.front()))
        queue.pop_front();
    if (queue.empty()) {
        GameObject& copy = MakeCopy(tpl, key);
        // The copy was filed under its name without "(Clone)", which for a template named
        // with it is another queue than `key`'s; it leaves that queue as its newest entry.
        _objectPool[KeyOf(copy.name)].pop_back();
        return copy;
    }
    Ref<GameObject> object = _objectPool[key].front();
    _objectPool[key].pop_front();
    return *object;
}

GameObject& PoolManager::MakeCopy(const Template& tpl, const std::string& key) {
    GameObject& copy = Instantiate(tpl);
    Push(copy);
    GameObject* holder = GameObject::Find(key + "Pool");
    if (!holder) holder = &GameObject::Create(key + "Pool", &_pool->transform());
    copy.transform().SetParent(&holder->transform());
    return copy;
}

void PoolManager::Push(GameObject& object) {
    Push(Ref<GameObject>(object));
}

void PoolManager::Push(Ref<GameObject> object) {
    if (!Usable(object)) return;  // a destroyed object must never come out of the pool again
    _objectPool[KeyOf(object->name)].push_back(object);
    object->SetActive(false);
}

size_t PoolManager::QueuedCount(const std::string& key) const {
    auto it = _objectPool.find(key);
    return it == _objectPool.end() ? 0 : it->second.size();
}
