// LocalShapes: the shapes a collider asks for, in its object's local space.
//
// Colliders describe themselves with these plain records; the physics world places them on
// their body (applying the object's position, rotation, mirror and scale) and makes the
// Box2D fixtures. Internal to the physics module: game code never sees it.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/engine/Math.h"

namespace physics_detail {

/// The corners of one convex piece, held in place: Box2D takes at most 8, and every
/// collider's pieces keep to that (a 9th corner marks the piece as one to leave out).
class Corners {
public:
    static constexpr int MAX = 8;

    Corners() = default;
    Corners(std::initializer_list<Vector2> corners) {
        for (Vector2 p : corners)
            push_back(p);
    }
    void push_back(Vector2 p) {
        if (_count < MAX) {
            _points[_count++] = p;
        } else {
            _tooMany = true;
        }
    }
    const Vector2* begin() const { return _points.data(); }
    const Vector2* end() const { return _points.data() + _count; }
    int size() const { return _count; }
    bool tooMany() const { return _tooMany; }

private:
    std::array<Vector2, MAX> _points{};
    int _count = 0;
    bool _tooMany = false;
};

struct LocalPolygon {
    Corners points;  // convex, local units
};

struct LocalCircle {
    Vector2 center;  // local units
    float radius = 0;
};

struct LocalChain {
    std::vector<Vector2> points;  // local units, one-sided: solid on the left
    bool loop = false;
    Vector2 prevGhost, nextGhost;  // open chains: neighbours for smooth joins
};

/// Chains that keep their point lists when cleared: the physics world asks a tile map for a
/// chunk's chains at every rebuild, and reusing the last rebuild's records allocates nothing.
class ChainList {
public:
    /// A new chain at the end: no points, not a loop.
    LocalChain& Add() {
        if (_count == _chains.size()) _chains.emplace_back();
        LocalChain& chain = _chains[_count++];
        chain.points.clear();
        chain.loop = false;
        chain.prevGhost = chain.nextGhost = Vector2{};
        return chain;
    }
    void clear() { _count = 0; }
    bool empty() const { return _count == 0; }
    size_t size() const { return _count; }
    const LocalChain* begin() const { return _chains.data(); }
    const LocalChain* end() const { return _chains.data() + _count; }

private:
    std::vector<LocalChain> _chains;
    size_t _count = 0;
};

struct ShapeList {
    std::vector<LocalPolygon> polygons;
    std::vector<LocalCircle> circles;
    ChainList chains;
};

/// Fixtures of a collider are kept in groups (a tile map has one per chunk) so that a change
/// rebuilds only the groups it touches. Plain colliders use group 0.
using ShapeGroup = int64_t;

}  // namespace physics_detail
