// PolygonCollider2D: paths split into convex pieces once per change of the paths.
// Depends on: ConvexDecomposition, Log.
#include "platform/physics/PolygonCollider2D.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/physics/ConvexDecomposition.h"

namespace {
// GetPath returns a reference, so an index out of range needs an object that outlives the call.
const std::vector<Vector2> EMPTY_PATH;
constexpr int MAX_BOX2D_CORNERS = 8;  // b2_maxPolygonVertices
}  // namespace

PolygonCollider2D::PolygonCollider2D() {
    _paths.push_back({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
}

void PolygonCollider2D::SetPathCount(int count) {
    // A negative count becomes 0. Paths added here are empty and give no pieces until SetPath
    // fills them.
    _paths.resize(static_cast<size_t>(std::max(0, count)));
    // Two flags, because they are settled at different times: TakeShapeChange clears _changed,
    // while Decompose sets _piecesValid again.
    _changed = true;
    _piecesValid = false;
    QueueShapeChange();
}

const std::vector<Vector2>& PolygonCollider2D::GetPath(int index) const {
    if (index < 0 || index >= pathCount()) return EMPTY_PATH;
    return _paths[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    if (index < 0) {
        Log::Warning("PolygonCollider2D: SetPath needs an index of 0 or more, got " +
                     std::to_string(index));
        return;
    }
    // Any gap is filled with empty paths: index 4 on a collider with 2 paths resizes to 5, leaving
    // 2 and 3 empty.
    if (index >= pathCount()) _paths.resize(static_cast<size_t>(index) + 1);
    _paths[static_cast<size_t>(index)] = std::move(points);
    _changed = true;
    _piecesValid = false;
    QueueShapeChange();
}

bool PolygonCollider2D::SetPathsFromSprite(const Sprite& sprite) {
    if (sprite.GetPhysicsShapeCount() == 0) return false;
    // Setting the count first drops surplus old paths: going from 3 outlines to 2 leaves no third
    // one behind.
    SetPathCount(sprite.GetPhysicsShapeCount());
    for (int i = 0; i < sprite.GetPhysicsShapeCount(); ++i)
        SetPath(i, sprite.GetPhysicsShape(i));
    return true;
}

void PolygonCollider2D::Decompose() const {
    _pieces.clear();
    for (size_t i = 0; i < _paths.size(); ++i) {
        if (_paths[i].empty()) continue;
        ConvexDecomposition d = DecomposeConvex(_paths[i], MAX_BOX2D_CORNERS);
        // Also reached by a path with fewer than three corners left after cleaning, such as a
        // straight line, which yields no pieces.
        if (!d.complete) {
            Log::Warning("PolygonCollider2D on '" + gameObject().name + "': path " +
                         std::to_string(i) +
                         " crosses itself or is degenerate; only part of it collides");
        }
        for (auto& piece : d.pieces)
            _pieces.push_back(std::move(piece));
    }
    _piecesValid = true;
}

void PolygonCollider2D::CollectShapes(physics_detail::ShapeGroup,
                                      physics_detail::ShapeList& out) const {
    // The cached pieces leave out offset, which is added below on each call, so a new offset needs
    // no new split.
    if (!_piecesValid) Decompose();
    for (const auto& piece : _pieces) {
        physics_detail::LocalPolygon poly;
        for (Vector2 p : piece)
            poly.points.push_back(p + offset);
        out.polygons.push_back(std::move(poly));
    }
}

bool PolygonCollider2D::TakeShapeChange() {
    // Reading clears the flag, so a change is reported once; it starts true, so the first call
    // reports one too.
    const bool changed = _changed;
    _changed = false;
    return changed;
}
