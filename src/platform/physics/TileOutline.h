// TileOutline: the collision outline of the solid cells of one chunk of a tile map.
//
// Solid cells are traced as boundary edges with the solid side on the left (counter-clockwise
// round solid ground, so Box2D's one-sided chains face outwards). Straight runs are merged
// into one segment. An outline that leaves the chunk is cut at the chunk's border into open
// chains whose ghost points come from the neighbouring cells, so two chunks meet without a
// seam a body could snag on; an outline wholly inside the chunk is a closed loop.
// Pure geometry on lattice points (cell corners), no engine state.
// Notes for maintainers:
// - An edge belongs to the chunk of its solid cell. Ghost points depend on the cells round a
//   border corner, so a change of a cell on a chunk's rim dirties its neighbours too.
// - Where two solid cells touch only at a corner, the outline turns left, keeping them apart.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/engine/Math.h"

struct TileChain {
    std::vector<Vector2Int> points;  // lattice points (cell corners), at least 2
    bool loop = false;               // closed: the last point joins the first
    Vector2Int prevGhost;            // open chains: the point before the first one
    Vector2Int nextGhost;            // open chains: the point after the last one
};

/// Outline of the solid cells with minX <= x < maxX and minY <= y < maxY.
/// `solid(x, y)` answers for any cell, also outside the chunk.
std::vector<TileChain> BuildChunkOutline(int minX, int minY, int maxX, int maxY,
                                         const std::function<bool(int, int)>& solid);

/// Traces chunk outlines one after another and keeps its working lists, and the point lists
/// of the chains it returned, for the next trace: a tile map rebuilding the chunks round a
/// dug-out tile allocates nothing once these have grown.
class TileOutliner {
public:
    /// The same outline as BuildChunkOutline; the chains stay valid until the next call.
    std::span<const TileChain> Build(int minX, int minY, int maxX, int maxY,
                                     const std::function<bool(int, int)>& solid);

    /// What one trace works in (internal to the tracer).
    struct Edge {
        Vector2Int from;
        int dir;  // counter-clockwise from +x: 0 right, 1 up, 2 left, 3 down
    };
    struct Scratch {
        std::vector<uint8_t> cells;     // solidity of the chunk and a rim round it
        std::vector<Edge> edges;        // boundary edges of the chunk's own cells
        std::vector<uint8_t> visited;   // per corner of the chunk and direction
        std::vector<TileChain> chains;  // the first `chainCount` are the outline; the rest wait
        size_t chainCount = 0;
    };

private:
    Scratch _scratch;
};
