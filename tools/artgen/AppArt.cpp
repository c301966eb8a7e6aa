// AppArt: the icon (see AppArt.h). Three bright gems, one for each game, on the menu's night
// blue: the mining game's gold, the raid's blue and the crafting game's green. Drawn on a
// 512 px design scaled to each size; the rims never get thinner than one pixel, so the gems
// stay apart at 16 px.
#include "AppArt.h"

#include <algorithm>
#include <string>

#include "Look.h"
#include "Output.h"

namespace {

constexpr float DESIGN = 512;

struct Gem {
    float x, y;  // centre on the 512 px design
    Rgba colour;
};

constexpr Gem GEMS[] = {
    {256, 186, look::PRIMARY},
    {170, 330, look::SECONDARY},
    {342, 330, look::ADD},
};

void DrawGem(Canvas& canvas, const Gem& gem, float scale) {
    const float radius = 92 * scale;
    const float rim = std::max(1.0f, 14 * scale);
    const Shape body = Circle(gem.x * scale, gem.y * scale, radius);
    canvas.Shadow(body, {0, 8 * scale}, 10 * scale, look::SHADOW);
    canvas.Fill(body, Paint::Vertical(body.Box().top, body.Box().bottom, Shade(gem.colour, 0.25f),
                                      Shade(gem.colour, -0.2f)));
    canvas.Stroke(body, rim, Shade(gem.colour, -0.45f));
    // The gloss: a soft light in the upper left, left out where it would be one blurred pixel.
    if (scale * DESIGN >= 32) {
        canvas.Fill(Ellipse((gem.x - 30) * scale, (gem.y - 36) * scale, 34 * scale, 22 * scale),
                    Hex(0xFFFFFF, 0.55f));
    }
}

void Icon(Output& output, int size) {
    const float scale = static_cast<float>(size) / DESIGN;
    Canvas canvas(size, size);
    const float inset = 16 * scale;
    const Shape plate = RoundedRect(inset, inset, size - 2 * inset, size - 2 * inset, 112 * scale);
    canvas.Fill(plate, Paint::Vertical(0, static_cast<float>(size), Shade(look::MENU_TOP, 0.1f),
                                       look::MENU_BOTTOM));
    canvas.Stroke(plate, std::max(1.0f, 8 * scale), Shade(look::MENU_TOP, -0.3f));
    for (const Gem& gem : GEMS)
        DrawGem(canvas, gem, scale);
    output.Image("App/Icon" + std::to_string(size), canvas);
}

}  // namespace

void GenerateAppArt(Output& output) {
    for (int size : APP_ICON_SIZES)
        Icon(output, size);
}
