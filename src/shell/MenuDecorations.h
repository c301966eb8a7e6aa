// MenuDecorations: puts the decoration figures of the menus on interface objects — a wanderer
// that idles, runs about a stage and attacks (WanderAI), and a hopper that jumps sideways
// inside a lane (Jumper) — wired to the generated frames under "Shell/Deco/<Figure>".
//
// The figures are pure decoration: they take no pointer hits, so whatever stands in front of
// them or behind them keeps its clicks. Where the figures stand (stages and lanes that keep
// clear of buttons and texts) is the layout's business; sizes are canvas units.
//
// Depends on: DecorFigure, WanderAI, Jumper, ui (RectTransform, Image).
#pragma once

#include <string>

#include "platform/engine/Math.h"

class Animator;
class Jumper;
class Transform;
class WanderAI;

namespace MenuDecorations {

/// Share of a figure frame's height below its feet (the frames leave room for a shadow).
inline constexpr float FOOT_HEIGHT = 0.08f;

/// A figure of `size` with its feet on the centre of `stage` that wanders up to `range`
/// (half extents, canvas units) around it.
WanderAI& AddUiWanderer(Transform& stage, const std::string& name, const std::string& folder,
                        Vector2 size, Vector2 range);
/// A figure of `size` standing on the bottom of `lane` that hops sideways inside it.
Jumper& AddHopper(Transform& lane, const std::string& name, const std::string& folder,
                  Vector2 size);
/// Lets the figure's jump animation start and end the jumper's sideways slide.
void WireJumps(Animator& animator, Jumper& jumper);

}  // namespace MenuDecorations
