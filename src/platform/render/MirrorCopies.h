// MirrorCopies: kept copies of a picture for its mirrored upright draws (internal to render).
//
// SDL's software renderer draws a mirrored texture (flipped across one axis or both, as a
// label under a turned-around parent is) by scaling it into a fresh picture, mirroring that
// into another and freeing both, on every draw: a handful of allocations for each mirrored
// label of a frame. A picture drawn that way keeps its mirrored copies per on-screen size
// and flip instead, made exactly as SDL makes them (scaled by its own linear stretch into
// the format it scales into, then mirrored pixel for pixel), and blits them at their own
// size with the draw's tint: the same pixels without the allocations. A picture keeps a few
// copies within 4 MB and recycles the least recently used. Depends on SDL2 and DrawPrimitives.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/DrawPrimitives.h"

/// A mirrored upright draw of a whole texture, as the software renderer places it.
struct MirroredBlit {
    SDL_Rect dst{0, 0, 0, 0};  // target pixels, edges rounded as every upright draw is
    bool flipH = false;
    bool flipV = false;
};

/// Whether drawing a whole texture onto the quad takes the software renderer's mirrored path
/// (an upright quad on SDL's software renderer, flipped across either axis); fills `out`.
bool IsMirroredBlit(const DrawTarget& target, const Quad& quad, MirroredBlit& out);

class MirrorCopies {
public:
    static constexpr int MAX_COPIES = 8;
    /// The most pixels the copies hold together (4 MB): beyond it the least recently used go.
    static constexpr long BUDGET_PIXELS = 1L << 20;

    /// Keeps up to `maxCopies` copies (a figure breathing through its sizes needs a score).
    explicit MirrorCopies(int maxCopies = MAX_COPIES) : _maxCopies(maxCopies) {}

    /// The kept copy for this draw of `texture`, or null when none is kept yet.
    OwnedTexture* Find(const DrawTarget& target, const MirroredBlit& blit);
    /// Makes and keeps the copy for this draw from `picture` (the texture's pixels, in any
    /// format); null (logged) when it cannot be made.
    OwnedTexture* Keep(const DrawTarget& target, SDL_Texture* texture, SDL_Surface* picture,
                       const MirroredBlit& blit);
    /// Draws a copy found or kept for this blit, tinted by colour (alpha included).
    static void Draw(const DrawTarget& target, OwnedTexture& copy, const MirroredBlit& blit,
                     Color color);
    int count() const { return static_cast<int>(_copies.size()); }

private:
    struct Copy {
        std::shared_ptr<OwnedTexture> texture;
        int width = 0, height = 0;
        bool flipH = false, flipV = false;
        unsigned lastUse = 0;
    };
    void KeepWithinBudget(const Copy& made);

    int _maxCopies;
    std::vector<Copy> _copies;
    unsigned _uses = 0;  // the clock of the copies' last use
};
