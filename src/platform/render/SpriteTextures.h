// SpriteTextures: a sprite's textures for a draw target (internal to render).
//
// The picture becomes a texture on its first draw and is kept in Sprite::texture. On SDL's
// software renderer a whole sprite drawn upright is blitted from a copy made once for that
// draw instead: SDL stretches a blended texture into a fresh surface on every draw, and
// blends every pixel even of an opaque picture. So a stretched draw uses a copy scaled to its
// on-screen size, and an opaque picture drawn untinted is copied, not blended, from a copy in
// the target's own pixel format. Both give exactly the pixels SDL would have drawn: the copy
// is scaled by SDL's own linear stretch from the texture's format, and blending an opaque
// pixel yields the pixel. A piece of a sprite (a sliced panel's edges and centre) is copied
// the same way from its source rectangle, so a panel is not stretched piece by piece on every
// frame. A sprite keeps up to 32 copies within 4 MB (and as many piece copies) and
// recycles the least recently used, so a figure breathing through its sizes draws from its
// copies while a zooming camera does not grow them without bound, and at most two large ones
// (a background at the window's size). Depends on SDL2.
#pragma once

#include <SDL.h>

#include "platform/engine/Math.h"
#include "platform/render/DrawPrimitives.h"

struct Sprite;

/// The sprite's texture for this target, made from its pixels on first use and kept in it;
/// null when the picture has no pixels (it could not be decoded).
SDL_Texture* SpriteTexture(const DrawTarget& target, const Sprite& sprite);
/// Draws the whole sprite onto the quad, tinted by colour (alpha included).
void DrawSpriteQuad(const DrawTarget& target, const Sprite& sprite, const Quad& quad, Color color);
/// Draws a piece of the sprite (texture pixels, rows top down) onto the quad, tinted by
/// colour: a sliced panel's corners, edges and centre.
void DrawSpritePiece(const DrawTarget& target, const Sprite& sprite, const SourceRect& source,
                     const Quad& quad, Color color);
/// How many copies the sprite holds beside its texture (for tests and tools).
int SpriteCopyCount(const Sprite& sprite);
