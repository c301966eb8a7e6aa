// TriggerTracker: which trigger pairs overlap, and the Enter/Stay/Exit callbacks for them.
//
// Box2D reports contacts per fixture (a tile map or a split polygon has many), during Step
// and whenever fixtures are destroyed. The tracker counts touching fixture contacts per pair
// of colliders and decides from the counts, after the step, what to deliver; a shape that is
// rebuilt between steps therefore never causes a spurious exit and enter. When a collider
// leaves the world (disabled, deactivated, destroyed), its exits are delivered at once, while
// both colliders still exist. Internal to the physics module.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/SpareNodes.h"

class Collider2D;
class Component;

namespace physics_detail {

class TriggerTracker {
public:
    /// A touching fixture contact between two colliders began (one of them a trigger).
    void Begin(Collider2D& a, Collider2D& b);
    /// A touching fixture contact between them ended.
    void End(Collider2D& a, Collider2D& b);
    /// After a step: Enter for new pairs, Stay for lasting ones, Exit for ended ones.
    void DeliverAfterStep();
    /// The collider left the world: deliver the exits of its ended pairs now.
    void FlushRemoved(const Collider2D& collider);
    /// Forgets every pair without callbacks.
    void Clear() { _pairs.clear(); }
    int pairCount() const { return static_cast<int>(_pairs.size()); }

private:
    enum class Kind { Enter, Stay, Exit };
    using Key = std::pair<uint64_t, uint64_t>;
    struct Pair {
        Ref<Collider2D> a, b;
        int contacts = 0;       // touching fixture contacts
        bool reported = false;  // Enter was delivered
        uint8_t heard = 0;      // sides that heard Enter (bit 0: a, bit 1: b): only they hear Exit
    };
    struct Event {
        Kind kind;
        Key key;
        Ref<Collider2D> a, b;
        uint8_t heard = 0;  // the pair's sides that had heard Enter when the event was made
    };

    static Key KeyOf(const Collider2D& a, const Collider2D& b);
    /// The pair of `key`, made from a spare node when it is new.
    Pair& PairOf(const Key& key);
    /// Whether an Enter or Stay event still holds (a lookup only when contacts ended since).
    bool StillTouching(const Event& event, uint64_t changesAtStart) const;
    void Deliver(const std::vector<Event>& events);
    /// Notes that one side of a pair is about to hear its Enter.
    void MarkHeard(const Key& key, uint8_t side);
    static void Send(Kind kind, Collider2D& self, Collider2D& other);

    std::map<Key, Pair> _pairs;  // ordered by instance ids, so callbacks come in a stable order
    // Nodes of ended pairs: bullets and blows make and end pairs all the time, and a new pair
    // takes one of these instead of allocating.
    SpareNodes<std::map<Key, Pair>> _spareNodes;  // a spare pair lets go of its colliders
    std::vector<Event> _spareEvents;  // the last step's list, kept so steps allocate nothing
    std::vector<Event> _flushEvents;  // FlushRemoved's list, kept likewise
    uint64_t _changes = 0;            // bumped whenever contacts end or pairs are dropped
};

}  // namespace physics_detail
