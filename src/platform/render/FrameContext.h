// FrameContext: what the passes of one drawn frame share (internal to render).
//
// The world pass (sprites, tile maps) and the canvas pass (images, texts) each get the
// target, the camera and the text cache through this, so a screenshot can draw the same
// frame into a temporary target. Depends on DrawPrimitives.
#pragma once

#include "platform/engine/Math.h"
#include "platform/render/DrawPrimitives.h"
#include "platform/render/Renderer.h"

class Camera;
class TextCache;

struct FrameContext {
    DrawTarget target;
    const Camera* camera = nullptr;  // Camera::main(), or null
    RenderStats* stats = nullptr;
    TextCache* texts = nullptr;
    long frame = 0;  // frames drawn by this renderer, for the cache's eviction

    /// World point to SDL pixels (y down) through the camera; the point itself without one.
    SDL_FPoint WorldToSdl(Vector3 world) const;
    /// Screen pixels (y up) to SDL pixels (y down).
    SDL_FPoint ScreenToSdl(Vector3 screen) const {
        return {screen.x, static_cast<float>(target.height) - screen.y};
    }
};

/// Draws sprites and tile maps through the camera, sorted by sortingOrder.
void DrawWorld(FrameContext& frame);
/// Draws every root canvas in its draw order.
void DrawCanvases(FrameContext& frame);
