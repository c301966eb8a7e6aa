// PoolManager: recycles scene objects made from templates (bullets, effects, slots, sound
// emitters) instead of destroying them.
//
// Queues are keyed by the template's name and reuse objects first in, first out; a new copy
// is made only when the queue is empty. Copies live under "ObjectPool/<key>Pool" in the scene
// that was current when they were made and go away with it: the first Get after a change of
// scene finds the root gone and starts over with empty queues. Push never looks at the root.
// The pool never hands out a destroyed object: Push of an object that is gone (or is being
// destroyed) is ignored, and Get drops such entries from its queue. Once a queue has held its
// most objects, taking and giving back allocate nothing.
//
// Depends on: engine (GameObject, Template, Ref). A plain object, not a component.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

struct Template;

class PoolManager {
public:
    /// The pool of the run, made on first use.
    static PoolManager& Instance();

    /// An active object made from `tpl`, its position as it was when it was pushed.
    GameObject& Get(const Template& tpl);
    /// The same, placed at the world position `position`.
    GameObject& Get(const Template& tpl, Vector3 position);
    /// The same, with the world rotation `eulerDegrees` set first, then the world position.
    GameObject& Get(const Template& tpl, Vector3 position, Vector3 eulerDegrees);
    /// Takes an object back: files it under its name without "(Clone)" and deactivates it.
    void Push(GameObject& object);
    void Push(Ref<GameObject> object);

    /// Objects waiting in the queue of `key` (dead entries included until a Get drops them).
    size_t QueuedCount(const std::string& key) const;
    /// The current root "ObjectPool", or null when there is none.
    GameObject* root() const { return _pool.get(); }
    /// Copies made because a queue was empty, since the run started.
    uint64_t copiesMade() const { return _copiesMade; }

private:
    /// First in, first out over one vector: the taken front is compacted away only when the
    /// back needs the room, so a queue that has grown keeps its storage.
    class Queue {
    public:
        bool empty() const { return _head == _items.size(); }
        size_t size() const { return _items.size() - _head; }
        const Ref<GameObject>& front() const { return _items[_head]; }
        void pop_front();
        void pop_back() { _items.pop_back(); }
        void push_back(Ref<GameObject> object);

    private:
        std::vector<Ref<GameObject>> _items;
        size_t _head = 0;
    };

    GameObject& Take(const Template& tpl);
    GameObject& MakeCopy(const Template& tpl, const std::string& key);
    /// The queue of `key`, made on first use.
    Queue& QueueOf(std::string_view key);

    std::map<std::string, Queue, std::less<>> _objectPool;
    Ref<GameObject> _pool;  // the root "ObjectPool" of the current scene
    uint64_t _copiesMade = 0;
};
