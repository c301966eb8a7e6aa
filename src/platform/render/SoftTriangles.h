// SoftTriangles: textured triangles drawn straight into the software renderer's target, as
// SDL_RenderGeometry draws them there (internal to render).
//
// SDL 2.26's software renderer draws a textured triangle by walking its bounding box in
// fixed point and, for every pixel inside, finding the picture's pixel with two 64-bit
// divisions and blending it with its generic per-pixel loop. This draws the same pixels: the
// same edge functions and top-left rule, the same texture coordinates (stepped along each row
// as a quotient and remainder instead of divided anew), the same blend (SoftBlend), and
// nothing for pixels the blend would leave as they are. Pairs of triangles SDL draws as a
// rectangle copy instead, vertex colours that vary across a triangle, scaled renderers and
// pictures our blits cannot read stay with SDL. Depends on SDL2, DrawPrimitives, SoftTarget
// and SoftBlend.
#pragma once

#include <SDL.h>

#include "platform/render/DrawPrimitives.h"

/// Draws `count` vertices of textured triangles (three to a triangle, no index list) as
/// SDL_RenderGeometry does on the software renderer; true when drawn here (or when SDL would
/// draw nothing), false when SDL must draw them (nothing is drawn then).
bool SoftTriangles(const DrawTarget& target, SDL_Texture* texture, const SDL_Vertex* vertices,
                   int count);
