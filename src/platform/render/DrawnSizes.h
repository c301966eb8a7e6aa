// DrawnSizes: the largest size each picture file is drawn at on screen, for sizing art to the
// screen it is drawn on.
//
// While recording, every sprite drawn from a file (UI images, world sprites, tiles) notes the
// size its quad covered, in pixels of the game's reference height (1080: a window of another
// height is scaled to it), and the largest width and height seen are kept per resource path.
// The browser build's packer shrinks pictures that are far larger than they are ever drawn
// (tools/web/pack_assets.sh reads the report). Off unless started: a draw then costs one test.
#pragma once

#include <map>
#include <string>

#include "platform/render/DrawPrimitives.h"

struct Sprite;

class DrawnSizes {
public:
    /// The height the sizes are given at.
    static constexpr float REFERENCE_HEIGHT = 1080;

    struct Drawn {
        float width = 0, height = 0;         // the largest drawn, reference pixels
        int pixelsWide = 0, pixelsHigh = 0;  // the picture's own size
    };

    /// Starts recording (again from nothing).
    static void Start();
    /// Stops recording; what was noted stays until the next Start.
    static void Stop();
    static bool recording();
    /// Notes that the sprite was drawn onto the quad of a target.
    static void Note(const Sprite& sprite, const Quad& quad, const DrawTarget& target);
    /// Everything noted, by resource path.
    static const std::map<std::string, Drawn>& Noted();
    /// Adds what was noted to the report file at path (one "path pixelsWide pixelsHigh width
    /// height" line per picture, the largest of both kept), so several runs add up.
    static bool MergeInto(const std::string& path);
};
