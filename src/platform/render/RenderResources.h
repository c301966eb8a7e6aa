// RenderResources: the sprite loader (PNG through SDL2_image) and other asset hooks of render.
//
// A sprite may come with a sidecar "<name>.slice.json" next to its PNG (the asset generator
// writes one for panels and buttons): {"left":..,"right":..,"top":..,"bottom":..} are the
// 9-slice borders in pixels, and optional "ppu", "pivotX", "pivotY" set pixels per unit and
// the pivot. A second sidecar "<name>.physics.json" holds the sprite's physics outlines,
// {"shapes":[[[x,y],[x,y],...],...]}, in pixels of the picture from its top-left corner (y
// down, as the generator draws); they become local units from the pivot, y up. A broken
// sidecar is logged and ignored; the picture still loads. Works without
// a window, so tests and the headless driver load real sprites. Depends on SDL2_image and
// nlohmann/json (inside the .cpp only).
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Sprite.h"

class RenderResources {
public:
    /// Registers the Sprite loader for ".png" with Resources (safe to call more than once).
    static void Install();
    /// Decodes a PNG file (plus its sidecar) into a sprite named `name`; null (logged) on failure.
    static std::shared_ptr<Sprite> LoadSpriteFile(const std::string& file, const std::string& name);
    /// Reads a sidecar's text into the sprite's borders, pixels per unit and pivot; false
    /// (logged) when the text is not a JSON object.
    static bool ApplySliceJson(const std::string& text, Sprite& sprite, const std::string& file);
    /// Reads a physics sidecar's text into the sprite's outlines (after its pivot and pixels
    /// per unit are known); false (logged, outlines left empty) when the text is malformed.
    static bool ApplyPhysicsJson(const std::string& text, Sprite& sprite, const std::string& file);
    /// Makes a sprite of one colour (placeholder pictures, tests).
    static std::shared_ptr<Sprite> SolidSprite(const std::string& name, int width, int height,
                                               Color color);
};
