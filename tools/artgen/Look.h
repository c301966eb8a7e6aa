// Look: the palette and the drawing recipes every art domain shares.
//
// One visual language for the whole bundle: flat, bright, rounded shapes with a soft
// shadow and a darker rim. Domains take their colours and their panel, button and quality
// recipes from here so that a slot in the stash and an icon in the mine read the same way.
// Sizes are in 1920x1080 reference pixels. Depends on Canvas.h.
#pragma once

#include <array>
#include <string_view>

#include "Canvas.h"

namespace look {

// Menu and panels.
constexpr Rgba MENU_TOP = Hex(0x1E2140);
constexpr Rgba MENU_BOTTOM = Hex(0x2E3563);
constexpr Rgba PANEL_FILL = Hex(0xF7F4EE);  // opaque: nothing shows through an open panel
constexpr Rgba PANEL_BORDER = Hex(0xCFC3AE);
constexpr Rgba HEADER_BAND = Hex(0x5B6EE1);
constexpr Rgba SHADOW = Hex(0x141028, 0.35f);
constexpr Rgba INK = Hex(0x2B2340);  // outlines of figures and glyphs

// Buttons.
constexpr Rgba PRIMARY = Hex(0xFFB53A);
constexpr Rgba PRIMARY_PRESSED = Hex(0xE89A1E);
constexpr Rgba DISABLED = Hex(0xB8B2A8);
constexpr Rgba PRIMARY_TEXT = Hex(0x3A2A12);
constexpr Rgba SECONDARY = Hex(0x5FA8FF);
constexpr Rgba CLOSE = Hex(0xFF5E57);
constexpr Rgba ADD = Hex(0x3CC46A);

// Money.
constexpr Rgba MONEY = Hex(0xFFD24A);

/// A quality of goods, lowest first, named as the games name it.
struct Quality {
    std::string_view name;
    Rgba colour;  // the Colourful one's colour is a stand-in; use QualityPaint
};

constexpr std::array<Quality, 5> QUALITIES{{
    {"Normal", Hex(0xC9CED6)},
    {"Purple", Hex(0xA45CFF)},
    {"Gold", Hex(0xFFC233)},
    {"Red", Hex(0xFF4D4D)},
    {"Colourful", Hex(0xFF9ECF)},
}};

/// The rainbow stops of the Colourful quality.
std::vector<ColourStop> RainbowStops();
/// Paint of a quality over a box: a soft top-to-bottom lightening of its colour, or the
/// diagonal rainbow for Colourful (index 4).
Paint QualityPaint(size_t qualityIndex, Bounds box);

/// A rounded panel: soft shadow, translucent cream fill and a darker 4 px border.
void DrawPanel(Canvas& canvas, const Shape& body);
/// A raised button body of `fill` colour with its darker lip `lipPixels` below it.
void DrawButton(Canvas& canvas, float x, float y, float w, float h, float radius, Rgba fill,
                float lipPixels, bool gloss);

}  // namespace look
