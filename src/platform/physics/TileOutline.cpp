// TileOutline: boundary edges of solid cells, joined into chains per chunk.
// Depends on: Math.h only.
#include "platform/physics/TileOutline.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace {

// Directions of lattice edges, counter-clockwise from +x.
constexpr Vector2Int DIRS[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};

using Edge = TileOutliner::Edge;

uint64_t Key(Vector2Int v, int dir) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(v.x)) << 34) ^
           (static_cast<uint64_t>(static_cast<uint32_t>(v.y)) << 2) ^ static_cast<uint64_t>(dir);
}

/// The solidity of a chunk and a rim of cells round it, asked of the map once: tracing asks
/// about each cell a dozen times, and a map lookup each time cost more than the rest of a
/// tile's destruction. Cells past the rim are asked of the map again.
class SolidCells {
public:
    static constexpr int RIM = 2;  // tracing looks at most two cells past the chunk

    SolidCells(int minX, int minY, int maxX, int maxY, const std::function<bool(int, int)>& solid,
               std::vector<uint8_t>& cells)
        : _x0(minX - RIM),
          _y0(minY - RIM),
          _w(std::max(0, maxX - minX) + 2 * RIM),
          _h(std::max(0, maxY - minY) + 2 * RIM),
          _solid(solid),
          _cells(cells) {
        _cells.resize(static_cast<size_t>(_w) * static_cast<size_t>(_h));
        for (int y = 0; y < _h; ++y) {
            for (int x = 0; x < _w; ++x)
                _cells[Index(x, y)] = solid(_x0 + x, _y0 + y);
        }
    }
    bool operator()(int x, int y) const {
        const int lx = x - _x0, ly = y - _y0;
        if (lx < 0 || ly < 0 || lx >= _w || ly >= _h) return _solid(x, y);
        return _cells[Index(lx, ly)] != 0;
    }

private:
    size_t Index(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(_w) + static_cast<size_t>(x);
    }
    int _x0, _y0, _w, _h;
    const std::function<bool(int, int)>& _solid;
    std::vector<uint8_t>& _cells;
};

class Outline {
public:
    Outline(int minX, int minY, int maxX, int maxY, const std::function<bool(int, int)>& solid,
            TileOutliner::Scratch& scratch)
        : _minX(minX),
          _minY(minY),
          _maxX(maxX),
          _maxY(maxY),
          _solid(minX, minY, maxX, maxY, solid, scratch.cells),
          _edges(scratch.edges),
          _visited(scratch.visited),
          _scratch(scratch) {
        _edges.clear();
        _scratch.chainCount = 0;
        _visitedW = std::max(0, maxX - minX) + 1;
        const int visitedH = std::max(0, maxY - minY) + 1;
        _visited.assign(static_cast<size_t>(_visitedW) * static_cast<size_t>(visitedH) * 4, 0);
    }

    // The solid cell on the left of the edge leaving v in direction dir.
    static Vector2Int LeftCell(Vector2Int v, int dir) {
        static constexpr Vector2Int OFFSETS[4] = {{0, 0}, {-1, 0}, {-1, -1}, {0, -1}};
        return v + OFFSETS[dir];
    }
    static Vector2Int RightCell(Vector2Int v, int dir) {
        static constexpr Vector2Int OFFSETS[4] = {{0, -1}, {0, 0}, {-1, 0}, {-1, -1}};
        return v + OFFSETS[dir];
    }
    // A boundary edge leaves v in dir when the cell on its left is solid and the right one not.
    bool HasEdge(Vector2Int v, int dir) const {
        const Vector2Int l = LeftCell(v, dir), r = RightCell(v, dir);
        return _solid(l.x, l.y) && !_solid(r.x, r.y);
    }
    bool Owned(Vector2Int v, int dir) const {
        const Vector2Int c = LeftCell(v, dir);
        return c.x >= _minX && c.x < _maxX && c.y >= _minY && c.y < _maxY;
    }
    // The edge that follows one arriving at v in direction dir: left turn, straight, right turn.
    int Next(Vector2Int v, int dir) const {
        for (int turn : {1, 0, 3}) {
            const int d = (dir + turn) % 4;
            if (HasEdge(v, d)) return d;
        }
        return -1;  // cannot happen on a closed outline
    }
    // The direction of the edge arriving at v that continues with the edge leaving v in dir.
    int Previous(Vector2Int v, int dir) const {
        for (int d = 0; d < 4; ++d) {
            const Vector2Int from = v - DIRS[d];
            if (HasEdge(from, d) && Next(v, d) == dir) return d;
        }
        return -1;
    }

    std::span<const TileChain> Build() {
        CollectEdges();
        // Open chains first: they start where the previous edge belongs to another chunk.
        for (const Edge& e : _edges) {
            const int prev = Previous(e.from, e.dir);
            if (prev >= 0 && Owned(e.from - DIRS[prev], prev)) continue;
            if (Visited(e)) continue;
            Walk(NewChain(), e, false, prev);
        }
        for (const Edge& e : _edges) {
            if (!Visited(e)) Walk(NewChain(), e, true, -1);
        }
        return {_scratch.chains.data(), _scratch.chainCount};
    }

private:
    void CollectEdges() {
        for (int y = _minY; y < _maxY; ++y) {
            for (int x = _minX; x < _maxX; ++x) {
                if (!_solid(x, y)) continue;
                // The four sides of cell (x, y), each leaving its start corner counter-clockwise.
                const Edge sides[4] = {
                    {{x, y}, 0}, {{x + 1, y}, 1}, {{x + 1, y + 1}, 2}, {{x, y + 1}, 3}};
                for (const Edge& s : sides) {
                    if (HasEdge(s.from, s.dir)) _edges.push_back(s);
                }
            }
        }
    }
    // Only edges of the chunk's own cells are visited: they start on its corners.
    size_t VisitedIndex(const Edge& e) const {
        const size_t corner =
            static_cast<size_t>(e.from.y - _minY) * static_cast<size_t>(_visitedW) +
            static_cast<size_t>(e.from.x - _minX);
        return corner * 4 + static_cast<size_t>(e.dir);
    }
    bool OnCorner(const Edge& e) const {
        return e.from.x >= _minX && e.from.x <= _maxX && e.from.y >= _minY && e.from.y <= _maxY;
    }
    bool Visited(const Edge& e) const {
        if (!OnCorner(e)) return _visitedElsewhere.count(Key(e.from, e.dir)) > 0;
        return _visited[VisitedIndex(e)] != 0;
    }
    void MarkVisited(const Edge& e) {
        if (OnCorner(e))
            _visited[VisitedIndex(e)] = 1;
        else
            _visitedElsewhere[Key(e.from, e.dir)] = true;
    }

    // The next chain of the outline, reusing the point list a former outline left there.
    TileChain& NewChain() {
        std::vector<TileChain>& chains = _scratch.chains;
        if (_scratch.chainCount == chains.size()) chains.emplace_back();
        TileChain& chain = chains[_scratch.chainCount++];
        chain.points.clear();
        chain.prevGhost = chain.nextGhost = Vector2Int{};
        return chain;
    }

    void Walk(TileChain& chain, Edge start, bool loop, int prevDir) {
        chain.loop = loop;
        if (!loop) chain.prevGhost = start.from - DIRS[prevDir < 0 ? start.dir : prevDir];
        chain.points.push_back(start.from);
        Edge e = start;
        int lastDir = -1;
        while (true) {
            MarkVisited(e);
            const Vector2Int to = e.from + DIRS[e.dir];
            if (e.dir == lastDir) {
                chain.points.back() =
                    to;  // a straight run: move its end instead of adding a corner
            } else {
                chain.points.push_back(to);
            }
            lastDir = e.dir;
            const int next = Next(to, e.dir);
            const Edge following{to, next};
            if (next < 0 || !Owned(to, next) || Visited(following)) {
                if (!loop) chain.nextGhost = to + DIRS[next < 0 ? e.dir : next];
                break;
            }
            e = following;
        }
        if (loop) CloseLoop(chain, start.dir, lastDir);
    }

    // A loop ends where it began; drop the repeated point, and the start point too when it
    // lies in the middle of a straight run.
    static void CloseLoop(TileChain& chain, int firstDir, int lastDir) {
        chain.points.pop_back();
        if (firstDir == lastDir && chain.points.size() > 1)
            chain.points.erase(chain.points.begin());
    }

    int _minX, _minY, _maxX, _maxY;
    SolidCells _solid;
    std::vector<Edge>& _edges;
    int _visitedW = 0;
    std::vector<uint8_t>& _visited;                        // per corner of the chunk and direction
    std::unordered_map<uint64_t, bool> _visitedElsewhere;  // a fallback: none start elsewhere
    TileOutliner::Scratch& _scratch;
};

}  // namespace

std::vector<TileChain> BuildChunkOutline(int minX, int minY, int maxX, int maxY,
                                         const std::function<bool(int, int)>& solid) {
    TileOutliner outliner;
    const std::span<const TileChain> chains = outliner.Build(minX, minY, maxX, maxY, solid);
    return {chains.begin(), chains.end()};
}

std::span<const TileChain> TileOutliner::Build(int minX, int minY, int maxX, int maxY,
                                               const std::function<bool(int, int)>& solid) {
    return Outline(minX, minY, maxX, maxY, solid, _scratch).Build();
}
