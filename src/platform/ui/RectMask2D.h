// RectMask2D: clips the drawing and the hits of its descendants to its own rect.
//
// Nested masks intersect. The renderer gets the clip rect per graphic in UiDrawItem; raycasts
// ignore the parts of graphics outside it. Scroll views put one on their viewport. Clip rects
// are axis-aligned in world space (a rotated mask clips to its bounds).
#pragma once

#include "platform/engine/Component.h"

class RectMask2D : public Component {};
