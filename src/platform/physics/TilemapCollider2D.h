// TilemapCollider2D: collision for the colliding tiles of the Tilemap on the same object.
//
// Solid cells are outlined with one-sided chains (merged straight runs, ghost points across
// chunk borders), so a body runs along a floor of many tiles without snagging on seams. The
// map is cut into chunks of 16 x 16 cells; a tile change rebuilds only the chunks round the
// changed cell, before the next physics step. A trigger that touched a removed tile gets its
// exit in that step.
// Depends on: Collider2D, Tilemap, TileOutline.
// Notes for maintainers: the chains are outlines, not filled areas: a shape that lies wholly
// inside solid tiles touches no chain. Overlap queries test the cells themselves instead.
#pragma once

#include <vector>

#include "platform/engine/Object.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/TileOutline.h"

class Tilemap;

class TilemapCollider2D : public Collider2D {
public:
    /// Cells per side of one rebuild chunk.
    static constexpr int CHUNK_CELLS = 16;

    /// The tile map this collider outlines (null when its object has none).
    Tilemap* tilemap() const { return _tilemap.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void CollectShapes(physics_detail::ShapeGroup group,
                       physics_detail::ShapeList& out) const override;
    void AllGroups(std::vector<physics_detail::ShapeGroup>& out) const override;
    void TakeDirtyGroups(std::vector<physics_detail::ShapeGroup>& out) override;
    bool TakeShapeChange() override;
    bool AnswersOverlapItself() const override { return true; }
    bool OverlapCircleItself(Vector2 center, float radius) const override;
    bool OverlapPointItself(Vector2 point) const override;

private:
    void OnCellChanged(Vector3Int cell);

    Ref<Tilemap> _tilemap;
    int _listener = 0;
    std::vector<physics_detail::ShapeGroup> _dirty;  // sorted, no repeats; keeps its capacity
    mutable TileOutliner _outliner;  // working storage of CollectShapes, reused between chunks
    Vector2 _builtCellSize{1, 1};
    Tilemap* _builtFor = nullptr;  // compared only, never used as a pointer
};
