// UiKit: panels, buttons, slots, bars, sliders, scroll view, joystick and money glyphs.
//
// Index: panel and header band; buttons; quality slots; bars and sliders; scroll view;
// joystick; money glyphs. Stretchable pictures are drawn at a small size with their
// corners inside the slice insets they write, so they stretch without distortion.
#include "UiKit.h"

#include <cmath>
#include <numbers>
#include <string>

#include "Look.h"
#include "Output.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// ---- Panel and header band --------------------------------------------------------------

void Panel(Output& output) {
    Canvas canvas(160, 160);
    look::DrawPanel(canvas, RoundedRect(12, 8, 136, 136, 24));
    // The first four numbers are the left, right, top and bottom slice borders, the last four the
    // empty margins around the panel. The panel ends at 148 across and 144 down, leaving 12 px
    // right and 16 px below. Each border is its margin plus 28, which clears the 24 px corner: 12
    // + 28 = 40, 8 + 28 = 36, 16 + 28 = 44.
    output.SlicedImage("UI/Panel", canvas, {40, 40, 36, 44, 12, 12, 8, 16});
}

void HeaderBand(Output& output) {
    Canvas canvas(160, 80);
    const Shape band = RoundedRect(0, 0, 160, 80, Corners{24, 24, 8, 8});
    // The face is 6 px shorter than the band, so a darker lip of the band shows beneath it.
    const Shape face = RoundedRect(0, 0, 160, 74, Corners{24, 24, 8, 8});
    canvas.Fill(band, Shade(look::HEADER_BAND, -0.25f));
    canvas.Fill(face, Paint::Vertical(0, 74, Shade(look::HEADER_BAND, 0.15f), look::HEADER_BAND));
    canvas.Fill(RoundedRect(10, 6, 140, 4, 2), Hex(0xFFFFFF, 0.35f));
    // The bottom border of 16 covers the 6 px lip and the 8 px lower corner; the other three clear
    // the 24 px upper corners.
    output.SlicedImage("UI/PanelHeader", canvas, {28, 28, 28, 16});
}

// ---- Buttons ----------------------------------------------------------------------------

/// A raised (or pressed-in) 9-slice button in a 128x112 picture.
void Button(Output& output, const std::string& path, Rgba fill, bool pressed, bool gloss) {
    Canvas canvas(128, 112);
    // Lip and top change together so that the base stays put: 4 + 88 + 8 and 10 + 88 + 2 both end
    // at 100. Pressing therefore lowers the face by 6 px without moving the button's foot.
    const float lip = pressed ? 2.0f : 8.0f;
    const float top = pressed ? 10.0f : 4.0f;
    look::DrawButton(canvas, 6, top, 116, 88, 20, fill, lip, gloss);
    const int bodyTop = static_cast<int>(top);
    const int bodyBottom = static_cast<int>(top + 88 + lip);
    // The borders follow the body: margin plus 24, for a 20 px corner. Raised, top and bottom are
    // 28 and 36 with margins 4 and 12; pressed, they are 34 and 36 with margins 10 and 12.
    output.SlicedImage(
        path, canvas,
        {30, 30, bodyTop + 24, 112 - bodyBottom + 24, 6, 6, bodyTop, 112 - bodyBottom});
}

/// The round close button: 72 px across, a white ring and a white cross.
void CloseButton(Output& output, const std::string& path, Rgba fill) {
    Canvas canvas(88, 88);
    // The disc spans 6 to 78 down, the same range as its gradient, and leaves 10 px below against
    // 6 above for the shadow dropped under it.
    const Shape disc = Circle(44, 42, 36);
    canvas.Shadow(disc, {0, 3}, 6, look::SHADOW);
    canvas.Fill(disc, Paint::Vertical(6, 78, Shade(fill, 0.15f), Shade(fill, -0.08f)));
    canvas.Stroke(disc, 4, Hex(0xFFFFFF));
    const float arm = 14.0f;
    canvas.Fill(Union(Line({44 - arm, 42 - arm}, {44 + arm, 42 + arm}, 9),
                      Line({44 - arm, 42 + arm}, {44 + arm, 42 - arm}, 9)),
                Hex(0xFFFFFF));
    output.Image(path, canvas);
}

// States of one button share a helper and so a picture size, which lets them replace each other
// without a shift. The disabled one stays raised but loses its gloss.
void Buttons(Output& output) {
    Button(output, "UI/Button/Primary", look::PRIMARY, false, true);
    Button(output, "UI/Button/PrimaryPressed", look::PRIMARY_PRESSED, true, true);
    Button(output, "UI/Button/PrimaryDisabled", look::DISABLED, false, false);
    Button(output, "UI/Button/Secondary", look::SECONDARY, false, true);
    Button(output, "UI/Button/SecondaryPressed", Shade(look::SECONDARY, -0.12f), true, true);
    CloseButton(output, "UI/Button/Close", look::CLOSE);
    CloseButton(output, "UI/Button/ClosePressed", Shade(look::CLOSE, -0.15f));
}

// ---- Quality slots ----------------------------------------------------------------------

void QualitySlot(Output& output, size_t quality) {
    Canvas canvas(128, 128);
    const Shape slot = RoundedRect(2, 2, 124, 124, 20);
    canvas.Fill(slot, look::QualityPaint(quality, slot.Box()));
    // A soft inner glow keeps the centre, where the icon sits, the brightest part.
    canvas.InnerShadow(slot, {0, 0}, 14, Hex(0x000000, 0.10f));
    // Quality 4 takes a fixed violet rim; the others darken their own colour.
    const Rgba rim = quality == 4 ? Hex(0x7A4FC9) : Shade(look::QUALITIES[quality].colour, -0.32f);
    canvas.Stroke(slot, 4, rim);
    // Strokes run inwards from the edge, so shrinking by the rim's 4 px puts the white line just
    // inside it.
    canvas.Stroke(slot.Grown(-4), 2, Hex(0xFFFFFF, 0.45f));
    output.Image("UI/Slot/" + std::string(look::QUALITIES[quality].name), canvas);
}

void Slots(Output& output) {
    // One picture per table entry, with the entry's name as the last part of its path, so names
    // must stay distinct.
    for (size_t q = 0; q < look::QUALITIES.size(); ++q)
        QualitySlot(output, q);

    Canvas empty(128, 128);
    // The same rectangle as in QualitySlot, so the empty slot and the highlight line up with the
    // coloured ones.
    const Shape slot = RoundedRect(2, 2, 124, 124, 20);
    empty.Fill(slot, Hex(0x2B2340, 0.12f));
    empty.InnerShadow(slot, {0, 4}, 10, Hex(0x2B2340, 0.18f));
    empty.Stroke(slot, 3, Hex(0x2B2340, 0.22f));
    output.Image("UI/Slot/Empty", empty);

    Canvas highlight(128, 128);
    // Only strokes are drawn, leaving the middle open so the highlight can lie over a slot. The
    // dark line covers the outer 2 px of the yellow band, and the white one begins where the
    // band's 9 px end.
    highlight.Stroke(slot, 9, Hex(0xFFE14D));
    highlight.Stroke(slot, 2, Hex(0xB07A10));
    highlight.Stroke(slot.Grown(-9), 2, Hex(0xFFFFFF, 0.9f));
    output.Image("UI/Slot/Highlight", highlight);
}

// ---- Bars and sliders -------------------------------------------------------------------

void Bars(Output& output) {
    const Shape outer = RoundedRect(0, 0, 64, 28, 14);
    // Inset by 3 px all round with the radius cut from 14 to 11, so the gap to the outer pill
    // keeps an even width round the ends.
    const Shape inner = RoundedRect(3, 3, 58, 22, 11);
    Canvas back(64, 28);
    back.Fill(outer, Hex(0x1E1A32, 0.75f));
    back.InnerShadow(outer, {0, 3}, 6, Hex(0x000000, 0.35f));
    back.Stroke(outer, 2, Hex(0x000000, 0.35f));
    output.SlicedImage("UI/Bar/Background", back, {14, 14, 13, 13});

    // White so that code can tint it (green to red by share, gold for money).
    Canvas fill(64, 28);
    fill.Fill(inner, Paint::Vertical(3, 25, Hex(0xFFFFFF), Hex(0xE2E2E2)));
    fill.Fill(RoundedRect(7, 5, 50, 6, 3), Hex(0xFFFFFF, 0.6f));
    // Same picture size and borders as the background, so the two stay aligned when stretched to
    // one size. Of the 28 rows, 13 + 13 are fixed and 2 stretch.
    output.SlicedImage("UI/Bar/Fill", fill, {14, 14, 13, 13});
}

void Slider(Output& output) {
    // Track and fill share this shape and their borders, so the fill covers the track exactly. The
    // side borders equal the 10 px end radius, and 2 of the 20 rows stretch.
    const Shape bar = RoundedRect(0, 0, 64, 20, 10);
    Canvas track(64, 20);
    track.Fill(bar, Hex(0x2B2340, 0.35f));
    track.InnerShadow(bar, {0, 3}, 5, Hex(0x000000, 0.3f));
    output.SlicedImage("UI/Slider/Track", track, {10, 10, 9, 9});

    Canvas fill(64, 20);
    fill.Fill(bar, Paint::Vertical(0, 20, Shade(look::PRIMARY, 0.2f), look::PRIMARY_PRESSED));
    fill.Fill(RoundedRect(5, 3, 54, 5, 2.5f), Hex(0xFFFFFF, 0.4f));
    output.SlicedImage("UI/Slider/Fill", fill, {10, 10, 9, 9});

    Canvas handle(64, 64);
    // Centred 2 px above the middle, which leaves 10 px under the knob for its shadow.
    const Shape knob = Circle(32, 30, 24);
    handle.Shadow(knob, {0, 3}, 6, look::SHADOW);
    handle.Fill(knob, Paint::Vertical(6, 54, Hex(0xFFFFFF), Hex(0xEDE8E0)));
    handle.Stroke(knob, 5, look::PRIMARY);
    handle.Fill(Circle(32, 30, 7), Shade(look::PRIMARY, 0.2f));
    output.Image("UI/Slider/Handle", handle);
}

// ---- Scroll view ------------------------------------------------------------------------

void ScrollView(Output& output) {
    Canvas canvas(96, 96);
    const Shape box = RoundedRect(0, 0, 96, 96, 16);
    canvas.Fill(box, Hex(0xE6DFD2, 0.92f));
    canvas.InnerShadow(box, {0, 5}, 10, Hex(0x5A4A30, 0.22f));
    canvas.Stroke(box, 2, Hex(0xCFC3AE));
    // Borders of 24 take in the 16 px corner and the soft inner shadow, leaving a plain 48 px
    // middle to stretch.
    output.SlicedImage("UI/ScrollView", canvas, {24, 24, 24, 24});
}

// ---- Joystick ---------------------------------------------------------------------------

void Joystick(Output& output) {
    Canvas ring(280, 280);
    const Shape base = Circle(140, 140, 134);
    ring.Fill(base, Hex(0x14122A, 0.35f));
    ring.Stroke(base, 6, Hex(0xFFFFFF, 0.55f));
    ring.Fill(Ring(140, 140, 100, 2), Hex(0xFFFFFF, 0.18f));
    // One arrowhead, drawn at the right, is turned about the ring's centre by 0, 90, 180 and 270
    // degrees. Its tip lies 118 px out, inside the rim, which begins at 134 - 6 = 128.
    for (int i = 0; i < 4; ++i) {
        const float angle = PI * 0.5f * static_cast<float>(i);
        const Shape chevron = Polygon({{244, 126}, {258, 140}, {244, 154}});
        ring.Fill(chevron.Rotated(angle, {140, 140}), Hex(0xFFFFFF, 0.55f));
    }
    output.Image("UI/Joystick/Ring", ring);

    Canvas knob(128, 128);
    const Shape disc = Circle(64, 62, 54);
    knob.Shadow(disc, {0, 4}, 8, Hex(0x000000, 0.35f));
    knob.Fill(disc, Paint::Vertical(8, 116, Hex(0xFFFFFF), Hex(0xD9DFEC)));
    knob.Stroke(disc, 3, Hex(0x2B2340, 0.18f));
    knob.Fill(Ring(64, 62, 34, 3), Hex(0x2B2340, 0.10f));
    knob.Fill(Ellipse(52, 36, 22, 10), Hex(0xFFFFFF, 0.7f));
    output.Image("UI/Joystick/Knob", knob);
}

// ---- Money glyphs -----------------------------------------------------------------------

void Coin(Output& output) {
    Canvas canvas(64, 64);
    const Shape coin = Circle(32, 32, 29);
    canvas.Fill(coin, Paint::Vertical(3, 61, Hex(0xFFE68A), Hex(0xF2B02A)));
    canvas.Stroke(coin, 4, Hex(0xCF8A14));
    canvas.Fill(Ring(32, 32, 20, 2.5f), Hex(0xD99A1E, 0.8f));
    const Shape hole = RoundedRect(24, 24, 16, 16, 3);
    // The hole is painted over the coin rather than cut from it, so it stays opaque on any
    // background.
    canvas.Fill(hole, Hex(0xC07A10));
    canvas.Stroke(hole, 2, Hex(0x8F5A08));
    // A glint of 0.4 PI, or 72 degrees, running between the engraved ring at radius 20 and the
    // rim.
    canvas.Fill(Arc(32, 32, 24, 3.5f, PI * 1.05f, PI * 1.45f), Hex(0xFFFFFF, 0.75f));
    output.Image("UI/Coin", canvas);
}

void AddMoneyButton(Output& output) {
    Canvas canvas(72, 72);
    const Shape disc = Circle(36, 34, 30);
    canvas.Shadow(disc, {0, 3}, 5, look::SHADOW);
    canvas.Fill(disc, Paint::Vertical(4, 64, Shade(look::ADD, 0.25f), look::ADD));
    canvas.Stroke(disc, 4, Hex(0xFFFFFF));
    // Both arms reach 14 px from the disc's centre at (36, 34), not from the picture's, so the
    // plus stays centred on the raised disc.
    canvas.Fill(Union(Line({22, 34}, {50, 34}, 9), Line({36, 20}, {36, 48}, 9)), Hex(0xFFFFFF));
    output.Image("UI/Button/AddMoney", canvas);
}

void MoneyBar(Output& output) {
    Canvas canvas(120, 60);
    const Shape pill = RoundedRect(2, 2, 116, 56, 28);
    canvas.Fill(pill, Hex(0x14122A, 0.55f));
    canvas.Stroke(pill, 2, Hex(0xFFFFFF, 0.14f));
    // Top and bottom borders of 30 use up all 60 rows, so only the width has a stretchable middle:
    // 120 - 32 - 32 = 56 columns. The side borders clear the 2 px margin and the 28 px round end.
    output.SlicedImage("UI/MoneyBar", canvas, {32, 32, 30, 30});
}

void White(Output& output) {
    Canvas canvas(8, 8);
    canvas.FillAll(Hex(0xFFFFFF));
    output.Image("UI/White", canvas);
}

}  // namespace

// The order is free: each helper draws on its own canvases and shares nothing with the others but
// `output`.
void GenerateUiKit(Output& output) {
    Panel(output);
    HeaderBand(output);
    Buttons(output);
    Slots(output);
    Bars(output);
    Slider(output);
    ScrollView(output);
    Joystick(output);
    Coin(output);
    AddMoneyButton(output);
    MoneyBar(output);
    White(output);
}
