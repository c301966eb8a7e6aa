// SoftTarget: draws straight into the software renderer's target surface (internal to render).
//
// On SDL's software renderer an upright copy of a texture at its own size is a blit from the
// texture's surface onto the target's. Such draws are made here with our own kernels
// (SoftBlit) instead of through SDL's command queue, in the same order as everything SDL
// draws: SDL's queued commands are flushed before each of our blits, and the renderer's
// viewport and clip rectangle are applied exactly as SDL applies them. Whatever this does not
// take (scaled renderers, stretched or mirrored draws, triangles, kinds no kernel is proven
// for, accelerated renderers) SDL draws as before. The frame's clear waits for the first draw
// and is skipped when that draw covers the whole target opaquely (a background).
//
// Textures made for a software target are streaming ones whose surface pixels our blits read
// (SDL's software renderer keeps a streaming texture's pixels in its surface for the
// texture's life); the texture's user data points at them. Depends on SDL2, DrawPrimitives
// and SoftBlit.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/render/DrawPrimitives.h"
#include "platform/render/SoftBlit.h"

/// A texture of the surface's pixels whose pixels our blits can read (`out` filled, to be
/// kept at a fixed address and passed as the texture's user data by the caller), or null
/// when the surface's format is not one SDL would keep as it is (the caller makes the texture
/// the usual way). Only for the software renderer.
SDL_Texture* MakeReadableTexture(SDL_Renderer* renderer, SDL_Surface* surface, SoftPicture& out);

/// Draws the source rectangle of the texture onto dst, tinted by mod, the way
/// SDL_RenderCopyF does on the software renderer; true when it was drawn here (or SDL would
/// draw nothing), false when SDL must draw it.
bool SoftCopy(const DrawTarget& target, SDL_Texture* texture, const SDL_Rect& source,
              const SDL_FRect& dst, SDL_Color mod);

/// Whether our draws may write the target's pixels directly.
bool SoftWritable(const DrawTarget& target);
/// The target's clip rectangle as SDL's software renderer sets it for a draw in `viewport`;
/// false when it is empty (SDL then draws nothing).
bool SoftDrawClip(const DrawTarget& target, const SDL_Rect& viewport, SDL_Rect& out);

/// Clears the whole target to the colour, as SDL_RenderClear does (clip rectangle and
/// viewport ignored); the fill waits for the first draw. False when SDL must clear it.
bool SoftClear(const DrawTarget& target, SDL_Color color);
/// Before SDL draws into the target or reads it: the waiting clear is made.
void SoftBeforeSdl(const DrawTarget& target);
