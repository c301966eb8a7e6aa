// HandlerList and EventToken: handler lists of events and values (see HandlerList.h).
#include "platform/arch/HandlerList.h"

#include <algorithm>

// Each registration is a shared slot held by the list and by the snapshot of any running call, so
// removing one both flags the slot and erases it from the list. Tokens lock their weak pointer for
// each operation and then work on the slot through its id.
void EventToken::Unregister() const {
    if (auto list = _list.lock()) list->Remove(_id);
}

const EventToken& EventToken::UnregisterWhenDestroyed(const Object& owner) const {
    if (auto list = _list.lock()) list->TieTo(_id, owner.LifeToken());
    return *this;
}

bool EventToken::IsRegistered() const {
    auto list = _list.lock();
    return list && list->Contains(_id);
}

uint64_t HandlerList::Add(Handler handler) {
    DropDead();
    auto slot = std::make_shared<Slot>();
    slot->id = ++_nextId;
    slot->handler = std::move(handler);
    _slots.push_back(std::move(slot));
    return _nextId;
}

void HandlerList::Remove(uint64_t id) {
    auto it =
        std::find_if(_slots.begin(), _slots.end(), [id](const auto& s) { return s->id == id; });
    if (it == _slots.end()) return;
    (*it)->removed = true;  // a running call holds the slot in its snapshot and must skip it
    _slots.erase(it);
}

// An owner that has already expired makes the handler dead at once, and an unknown id changes
// nothing.
void HandlerList::TieTo(uint64_t id, std::weak_ptr<char> ownerLife) {
    for (auto& slot : _slots) {
        if (slot->id != id) continue;
        slot->owner = std::move(ownerLife);
        slot->tied = true;
    }
}

bool HandlerList::Contains(uint64_t id) const {
    return std::any_of(_slots.begin(), _slots.end(),
                       [id](const auto& s) { return s->id == id && s->Live(); });
}

void HandlerList::Invoke(const void* payload) {
    auto keepAlive = shared_from_this();  // a handler may drop the last owner of this list
    DropDead();
    // The depth before this call is its snapshot index: an outermost call uses 0, and a send from
    // one of its handlers finds depth 1 and uses 1.
    if (_snapshots.size() == _depth) _snapshots.emplace_back();
    std::vector<std::shared_ptr<Slot>>& snapshot = _snapshots[_depth];
    snapshot.assign(_slots.begin(), _slots.end());
    struct Level {
        size_t& depth;
        std::vector<std::shared_ptr<Slot>>& snapshot;
        // Runs on an exception from a handler too, so the depth always returns to the outer call's
        // level.
        ~Level() {
            snapshot.clear();  // a removed handler goes now, not at the next call
            --depth;
        }
    } level{++_depth, snapshot};
    for (const auto& slot : snapshot) {
        if (slot->Live()) slot->handler(payload);
    }
}

size_t HandlerList::Count() const {
    return static_cast<size_t>(
        std::count_if(_slots.begin(), _slots.end(), [](const auto& s) { return s->Live(); }));
}

// Erases from the list only; running snapshots still own their slots.
void HandlerList::DropDead() {
    for (auto& slot : _slots) {
        if (!slot->Live()) slot->removed = true;
    }
    std::erase_if(_slots, [](const auto& s) { return s->removed; });
}
