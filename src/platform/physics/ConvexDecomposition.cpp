// ConvexDecomposition: ear clipping, then merging of neighbouring convex pieces.
// Depends on: Math.h only.
#include "platform/physics/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

constexpr float WELD_DISTANCE = 1e-4f;   // world units: closer points are one point
constexpr float COLLINEAR_AREA = 1e-7f;  // twice the area of a triangle that counts as flat

float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Removes repeated and collinear points; answers the outline counter-clockwise.
std::vector<Vector2> Clean(const std::vector<Vector2>& outline) {
    std::vector<Vector2> pts;
    for (Vector2 p : outline) {
        if (pts.empty() || Vector2::Distance(pts.back(), p) > WELD_DISTANCE) pts.push_back(p);
    }
    while (pts.size() > 1 && Vector2::Distance(pts.front(), pts.back()) <= WELD_DISTANCE)
        pts.pop_back();
    bool removed = true;
    while (removed && pts.size() >= 3) {
        removed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            const Vector2 prev = pts[(i + pts.size() - 1) % pts.size()];
            const Vector2 next = pts[(i + 1) % pts.size()];
            if (std::fabs(Cross(prev, pts[i], next)) <= COLLINEAR_AREA) {
                pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
            }
        }
    }
    if (pts.size() >= 3 && SignedArea2(pts) < 0) std::reverse(pts.begin(), pts.end());
    return pts;
}

bool InsideTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    // Points on the edges count as inside so that touching vertices block an ear.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Triangles as index triples into `pts` (counter-clockwise). False when no ear was found.
bool EarClip(const std::vector<Vector2>& pts, std::vector<std::vector<int>>& triangles) {
    std::vector<int> ring(pts.size());
    for (size_t i = 0; i < pts.size(); ++i)
        ring[i] = static_cast<int>(i);
    while (ring.size() > 3) {
        bool clipped = false;
        const size_t n = ring.size();
        for (size_t i = 0; i < n && !clipped; ++i) {
            const int ia = ring[(i + n - 1) % n], ib = ring[i], ic = ring[(i + 1) % n];
            const Vector2 a = pts[ia], b = pts[ib], c = pts[ic];
            if (Cross(a, b, c) <= COLLINEAR_AREA) continue;  // reflex or flat corner
            bool blocked = false;
            for (int j : ring) {
                if (j == ia || j == ib || j == ic) continue;
                if (InsideTriangle(pts[j], a, b, c)) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            triangles.push_back({ia, ib, ic});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) return false;
    }
    if (Cross(pts[ring[0]], pts[ring[1]], pts[ring[2]]) > COLLINEAR_AREA) {
        triangles.push_back({ring[0], ring[1], ring[2]});
    }
    return true;
}

bool IsConvex(const std::vector<int>& poly, const std::vector<Vector2>& pts) {
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        if (Cross(pts[poly[i]], pts[poly[(i + 1) % n]], pts[poly[(i + 2) % n]]) < -COLLINEAR_AREA)
            return false;
    }
    return true;
}

// Joins two counter-clockwise pieces that share the directed edge u->v in `a` (v->u in b).
std::vector<int> Join(const std::vector<int>& a, const std::vector<int>& b, size_t edgeInA,
                      size_t edgeInB) {
    std::vector<int> out;
    const size_t na = a.size(), nb = b.size();
    // Walk a from v round to u, then b from the vertex after u round to the one before v.
    for (size_t k = 1; k <= na; ++k)
        out.push_back(a[(edgeInA + k) % na]);
    for (size_t k = 2; k < nb; ++k)
        out.push_back(b[(edgeInB + k) % nb]);
    return out;
}

// Finds a shared edge: a[i]->a[i+1] equals b[j+1]->b[j].
bool SharedEdge(const std::vector<int>& a, const std::vector<int>& b, size_t& ia, size_t& ib) {
    for (size_t i = 0; i < a.size(); ++i) {
        const int u = a[i], v = a[(i + 1) % a.size()];
        for (size_t j = 0; j < b.size(); ++j) {
            if (b[j] == v && b[(j + 1) % b.size()] == u) {
                ia = i;
                ib = j;
                return true;
            }
        }
    }
    return false;
}

void MergePieces(std::vector<std::vector<int>>& pieces, const std::vector<Vector2>& pts,
                 int maxVertices) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i) {
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                size_t ea = 0, eb = 0;
                if (!SharedEdge(pieces[i], pieces[j], ea, eb)) continue;
                if (static_cast<int>(pieces[i].size() + pieces[j].size()) - 2 > maxVertices)
                    continue;
                std::vector<int> joined = Join(pieces[i], pieces[j], ea, eb);
                if (!IsConvex(joined, pts)) continue;
                pieces[i] = std::move(joined);
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
        }
    }
}

}  // namespace

float SignedArea2(const std::vector<Vector2>& outline) {
    float area = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

ConvexDecomposition DecomposeConvex(const std::vector<Vector2>& outline, int maxVertices) {
    ConvexDecomposition result;
    maxVertices = std::max(3, maxVertices);
    const std::vector<Vector2> pts = Clean(outline);
    if (pts.size() < 3) {
        result.complete = outline.empty();
        return result;
    }
    std::vector<std::vector<int>> pieces;
    result.complete = EarClip(pts, pieces);
    MergePieces(pieces, pts, maxVertices);
    for (const auto& piece : pieces) {
        std::vector<Vector2> corners;
        for (int i : piece)
            corners.push_back(pts[i]);
        result.pieces.push_back(std::move(corners));
    }
    return result;
}
