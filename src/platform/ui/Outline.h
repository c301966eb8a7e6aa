// Outline: draws its object's graphic (Text or Image) again in effectColor around itself.
//
// The renderer draws the graphic offset by (+-x, +-y) of effectDistance (canvas units) in
// effectColor first, then the graphic itself. Game text over the world uses a 2 px dark one.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Outline : public Component {
public:
    Color effectColor{0, 0, 0, 0.5f};
    /// Offset of the outline copies, canvas units.
    Vector2 effectDistance{1, -1};
    /// Multiply the outline's alpha by the graphic's drawn alpha.
    bool useGraphicAlpha = true;
};
