// TriggerTracker: counts of touching contacts per collider pair, and callback delivery.
// Depends on: engine core (components, Refs), Collider2D, Rigidbody2D.
#include "platform/physics/detail/TriggerTracker.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/LentVector.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace physics_detail {

namespace {

// Active in the hierarchy, also while a deactivation is still walking down to this object.
bool FullyActive(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (!o->activeInHierarchy() || o->isDestroyPending()) return false;
    }
    return true;
}

}  // namespace

TriggerTracker::Key TriggerTracker::KeyOf(const Collider2D& a, const Collider2D& b) {
    const uint64_t ia = a.GetInstanceID(), ib = b.GetInstanceID();
    return ia < ib ? Key{ia, ib} : Key{ib, ia};
}

TriggerTracker::Pair& TriggerTracker::PairOf(const Key& key) {
    auto it = _pairs.lower_bound(key);
    if (it != _pairs.end() && it->first == key) return it->second;
    return _spareNodes.Insert(_pairs, it, key, Pair{})->second;
}

void TriggerTracker::Begin(Collider2D& a, Collider2D& b) {
    Pair& pair = PairOf(KeyOf(a, b));
    if (!pair.a) {
        const bool aFirst = a.GetInstanceID() < b.GetInstanceID();
        pair.a = aFirst ? &a : &b;
        pair.b = aFirst ? &b : &a;
    }
    ++pair.contacts;
}

void TriggerTracker::End(Collider2D& a, Collider2D& b) {
    auto it = _pairs.find(KeyOf(a, b));
    if (it != _pairs.end() && it->second.contacts > 0) --it->second.contacts;
    ++_changes;
}

void TriggerTracker::DeliverAfterStep() {
    // The spare list is taken, not shared: a callback that steps again gets its own.
    LentVector<Event> events(_spareEvents);
    events->clear();
    for (auto it = _pairs.begin(); it != _pairs.end();) {
        Pair& pair = it->second;
        if (pair.contacts > 0) {
            events->push_back(
                {pair.reported ? Kind::Stay : Kind::Enter, it->first, pair.a, pair.b, pair.heard});
            pair.reported = true;
            ++it;
            continue;
        }
        // A pair that began and ended within one step was never reported: drop it quietly.
        if (pair.reported) events->push_back({Kind::Exit, it->first, pair.a, pair.b, pair.heard});
        it = _spareNodes.Erase(_pairs, it);
    }
    Deliver(*events);
    events->clear();
}

void TriggerTracker::FlushRemoved(const Collider2D& collider) {
    // Taken like the step's list: an exit callback may remove another collider.
    LentVector<Event> events(_flushEvents);
    events->clear();
    const uint64_t id = collider.GetInstanceID();
    for (auto it = _pairs.begin(); it != _pairs.end();) {
        const bool involved = it->first.first == id || it->first.second == id;
        if (!involved || it->second.contacts > 0) {
            ++it;
            continue;
        }
        if (it->second.reported)
            events->push_back(
                {Kind::Exit, it->first, it->second.a, it->second.b, it->second.heard});
        it = _spareNodes.Erase(_pairs, it);
        ++_changes;
    }
    Deliver(*events);
    events->clear();
}

bool TriggerTracker::StillTouching(const Event& event, uint64_t changesAtStart) const {
    if (event.kind == Kind::Exit || _changes == changesAtStart) return true;
    auto it = _pairs.find(event.key);
    return it != _pairs.end() && it->second.contacts > 0 && it->second.reported;
}

void TriggerTracker::Deliver(const std::vector<Event>& events) {
    // Callbacks may disable, destroy or create colliders: every event is checked again
    // right before each side hears of it. A callback of the first side can also end the pair
    // before the second side heard its Enter: a side hears Exit only after its Enter, and a
    // lasting pair gives a side that missed its Enter that Enter instead of a Stay.
    const uint64_t changesAtStart = _changes;
    for (const Event& e : events) {
        for (const uint8_t side : {uint8_t{1}, uint8_t{2}}) {
            if (!e.a || !e.b || !StillTouching(e, changesAtStart)) break;
            const bool heard = (e.heard & side) != 0;
            if (e.kind == Kind::Exit && !heard) continue;
            const Kind kind = e.kind == Kind::Stay && !heard ? Kind::Enter : e.kind;
            if (kind == Kind::Enter) MarkHeard(e.key, side);
            if (side == 1) {
                Send(kind, *e.a, *e.b);
            } else {
                Send(kind, *e.b, *e.a);
            }
        }
    }
}

void TriggerTracker::MarkHeard(const Key& key, uint8_t side) {
    auto it = _pairs.find(key);
    if (it != _pairs.end()) it->second.heard |= side;
}

void TriggerTracker::Send(Kind kind, Collider2D& self, Collider2D& other) {
    // Destroys are deferred to the end of the frame, so the objects and their components stay
    // put during the callbacks; walking by index also survives components added meanwhile.
    const Ref<Collider2D> otherRef(&other);
    Rigidbody2D* body = self.attachedRigidbody();
    GameObject* bodyObject =
        body && &body->gameObject() != &self.gameObject() ? &body->gameObject() : nullptr;
    for (GameObject* object : {&self.gameObject(), bodyObject}) {
        if (!object) continue;
        for (size_t i = 0; i < object->components().size(); ++i) {
            Component* r = object->components()[i].get();
            if (!otherRef || !r->enabled() || !FullyActive(*object)) continue;
            switch (kind) {
                case Kind::Enter:
                    r->OnTriggerEnter2D(other);
                    break;
                case Kind::Stay:
                    r->OnTriggerStay2D(other);
                    break;
                case Kind::Exit:
                    r->OnTriggerExit2D(other);
                    break;
            }
        }
    }
}

}  // namespace physics_detail
