// Tile: one kind of tile a Tilemap can hold (a picture and whether it blocks).
//
// Loaded by resource path in two forms (a file found by Resources; the first form wins):
//   <path>.tile.json   {"sprite": "Tiles/Stone", "collides": true, "name": "Stone"}
//                      every member optional: no sprite draws nothing, collides defaults
//                      to true, the name defaults to the file name
//   <path>.png         a picture: a colliding tile named after the file, showing that sprite
// Depends on: Resources, Sprite; nlohmann/json inside Tile.cpp only.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Sprite.h"

struct Tile {
    std::string name;
    std::shared_ptr<Sprite> sprite;
    /// Whether a TilemapCollider2D gives this tile a collision shape (read when it is set).
    bool collides = true;
    /// Tint multiplied with the tile map's colours.
    Color color = Color::white();

    /// Registers the Tile loader with Resources (done by Physics2D::Install; safe to repeat).
    static void RegisterLoader();
};
