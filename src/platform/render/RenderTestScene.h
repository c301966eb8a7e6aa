// RenderTestScene: a scene to look at that exercises every kind of drawing the renderer does.
//
// World sprites (rotated, mirrored, tinted, sorted) behind an overlay canvas scaled from
// 1920x1080 with: a 9-sliced panel holding a clipped scroll list of Chinese labels, primary,
// secondary and disabled buttons, a slider, horizontal and radial fills, outlined gold money
// text and wrapped body text. Pictures are drawn in code, so it needs no asset files. Used by
// render_demo (bench/render) and screenshots in tests. Depends on the UI toolkit.
#pragma once

#include <memory>

#include "platform/engine/Math.h"
#include "platform/engine/Sprite.h"

class GameObject;

/// Builds the scene into the current world; returns the canvas root.
GameObject& BuildRenderTestScene();

/// A rounded rectangle picture (radius and border in pixels) with 9-slice borders set to
/// radius + border, so it stretches without bending its corners.
std::shared_ptr<Sprite> MakeRoundedSprite(int width, int height, int radius, Color fill,
                                          Color border, int borderWidth);
