// Look: shared palette recipes (see Look.h).
#include "Look.h"

namespace look {

// Layers Canvas calls into ready-made panels and buttons, and picks the paint for a quality. Each
// widget is built from back to front: shadow, fills, then the border last so that it lies over the
// fill's edges.
std::vector<ColourStop> RainbowStops() {
    return {{0.00f, Hex(0xFF5A5A)}, {0.20f, Hex(0xFFA53A)}, {0.38f, Hex(0xFFE14D)},
            {0.56f, Hex(0x5EDB7A)}, {0.74f, Hex(0x4FA8FF)}, {1.00f, Hex(0xB36BFF)}};
}

Paint QualityPaint(size_t qualityIndex, Bounds box) {
    // The last quality and any index past it get the rainbow, so the table is read only below
    // that.
    if (qualityIndex >= QUALITIES.size() - 1) {
        return Paint::Linear({box.left, box.top}, {box.right, box.bottom}, RainbowStops());
    }
    const Rgba colour = QUALITIES[qualityIndex].colour;
    return Paint::Vertical(box.top, box.bottom, Shade(colour, 0.28f), colour);
}

void DrawPanel(Canvas& canvas, const Shape& body) {
    canvas.Shadow(body, {0.0f, 4.0f}, 8.0f, SHADOW);
    canvas.Fill(body, PANEL_FILL);
    canvas.Stroke(body, 4.0f, PANEL_BORDER);
}

void DrawButton(Canvas& canvas, float x, float y, float w, float h, float radius, Rgba fill,
                float lipPixels, bool gloss) {
    const Rgba lip = Shade(fill, -0.22f);
    const Shape body = RoundedRect(x, y, w, h, radius);
    // Reaches lipPixels below the body, so that strip of the darker lip stays visible once the
    // body is painted over it.
    const Shape whole = RoundedRect(x, y, w, h + lipPixels, radius);
    canvas.Shadow(whole, {0.0f, 4.0f}, 6.0f, SHADOW);
    canvas.Fill(whole, lip);
    canvas.Fill(body, Paint::Vertical(y, y + h, Shade(fill, 0.12f), fill));
    if (gloss) {
        const Shape shine = RoundedRect(x + 6.0f, y + 4.0f, w - 12.0f, h * 0.45f, radius - 4.0f);
        canvas.Fill(shine, Paint::Vertical(y + 4.0f, y + 4.0f + h * 0.45f, Hex(0xFFFFFF, 0.30f),
                                           Hex(0xFFFFFF, 0.0f)));
    }
    canvas.Stroke(whole, 3.0f, Shade(fill, -0.38f));
}

}  // namespace look
