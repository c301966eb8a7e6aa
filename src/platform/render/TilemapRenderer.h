// TilemapRenderer: how the Tilemap on the same object is drawn among the world sprites.
//
// A tile map draws even without one (at sortingOrder 0); add this to put a layer in front
// of or behind the sprites. Each tile's sprite is scaled to fill its cell, tinted by the
// layer colour, the cell colour and the tile's own colour; cells off the camera's view are
// skipped. Data only: the Renderer draws. Depends on the engine core.
#pragma once

#include "platform/engine/Component.h"

class TilemapRenderer : public Component {
public:
    int sortingOrder = 0;
};
