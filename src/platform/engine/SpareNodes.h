// SpareNodes: the nodes of entries taken out of a std::map or std::unordered_map, kept to hold
// the next entries, so a map that gains and loses entries all the time (a dug tile growing
// back, trigger pairs of bullets) allocates nothing once it has grown. A kept node holds a
// default value, so it keeps nothing alive; at most `limit` are kept, the rest are freed.
#pragma once

#include <cstddef>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

template <class Map>
class SpareNodes {
public:
    using Key = typename Map::key_type;
    using Value = typename Map::mapped_type;
    using Iterator = typename Map::iterator;

    explicit SpareNodes(size_t limit = std::numeric_limits<size_t>::max()) : _limit(limit) {}

    /// Adds key -> value (the key is not in the map yet) next to `hint`, in a kept node when
    /// there is one.
    Iterator Insert(Map& map, typename Map::const_iterator hint, const Key& key, Value value) {
        if (_nodes.empty()) return map.emplace_hint(hint, key, std::move(value));
        typename Map::node_type node = std::move(_nodes.back());
        _nodes.pop_back();
        node.key() = key;
        node.mapped() = std::move(value);
        return map.insert(hint, std::move(node));
    }
    Iterator Insert(Map& map, const Key& key, Value value) {
        return Insert(map, map.end(), key, std::move(value));
    }
    /// Removes the entry at `it`, keeping its node; answers the entry after it.
    Iterator Erase(Map& map, Iterator it) {
        const Iterator next = std::next(it);
        typename Map::node_type node = map.extract(it);
        if (_nodes.size() < _limit) {
            node.mapped() = Value{};
            _nodes.push_back(std::move(node));
        }
        return next;
    }
    size_t size() const { return _nodes.size(); }

private:
    std::vector<typename Map::node_type> _nodes;
    size_t _limit;
};
