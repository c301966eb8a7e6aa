// Grid: the cell layout shared by the tile maps under it.
// Cell (x, y) covers [x * cellSize.x, (x + 1) * cellSize.x) by the same in y, in the tile
// map's local space. Depends on: Component.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Grid : public Component {
public:
    /// Width and height of one cell in local units.
    Vector2 cellSize{1, 1};
};
