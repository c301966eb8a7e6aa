// PoolManager: first-in-first-out reuse of template copies (see PoolManager.h).
#include "shell/PoolManager.h"

#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"

namespace {

bool Usable(const Ref<GameObject>& object) {
    return object && !object->isDestroyPending();
}

constexpr std::string_view CLONE = "(Clone)";

std::string KeyOf(std::string name) {
    for (auto at = name.find(CLONE); at != std::string::npos; at = name.find(CLONE))
        name.erase(at, CLONE.size());
    return name;
}

/// KeyOf without a copy for the usual names: "(Clone)" only at the end, any number of times.
bool TrimmedKey(std::string_view name, std::string_view& key) {
    while (name.ends_with(CLONE))
        name.remove_suffix(CLONE.size());
    if (name.find(CLONE) != std::string_view::npos) return false;
    key = name;
    return true;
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
    Queue& queue = QueueOf(key);
    while (!queue.empty() && !Usable(queue.front()))
        queue.pop_front();
    if (queue.empty()) {
        GameObject& copy = MakeCopy(tpl, key);
        // The copy was filed under its name without "(Clone)", which for a template named
        // with it is another queue than `key`'s; it leaves that queue as its newest entry.
        QueueOf(KeyOf(copy.name)).pop_back();
        return copy;
    }
    GameObject* object = queue.front().get();
    queue.pop_front();
    return *object;
}

PoolManager::Queue& PoolManager::QueueOf(std::string_view key) {
    auto it = _objectPool.find(key);
    if (it == _objectPool.end()) it = _objectPool.emplace(std::string(key), Queue{}).first;
    return it->second;
}

void PoolManager::Queue::pop_front() {
    _items[_head++].reset();
    if (_head == _items.size()) {
        _items.clear();
        _head = 0;
    }
}

void PoolManager::Queue::push_back(Ref<GameObject> object) {
    if (_head > 0 && _items.size() == _items.capacity()) {
        _items.erase(_items.begin(), _items.begin() + static_cast<std::ptrdiff_t>(_head));
        _head = 0;
    }
    _items.push_back(std::move(object));
}

GameObject& PoolManager::MakeCopy(const Template& tpl, const std::string& key) {
    ++_copiesMade;  // 64 bits: no run makes that many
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
    std::string_view key;
    Queue& queue = TrimmedKey(object->name, key) ? QueueOf(key) : QueueOf(KeyOf(object->name));
    GameObject& pushed = *object;
    queue.push_back(std::move(object));
    pushed.SetActive(false);
}

size_t PoolManager::QueuedCount(const std::string& key) const {
    auto it = _objectPool.find(key);
    return it == _objectPool.end() ? 0 : it->second.size();
}
