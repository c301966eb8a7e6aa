// LootArt: loot boxes, range marker, loot panel, backpack bar and panels (see LootArt.h).
//
// Index: box looks; range marker; panels; backpack bar and button. Box looks are 128 px
// squares drawn at 100 pixels per world unit, so a crate is 1.28 units across; panels are
// small 9-slice pictures the screens stretch.
#include "LootArt.h"

#include <string>

#include "Look.h"
#include "Output.h"

namespace {

// ---- Box looks ----------------------------------------------------------------------------

constexpr int BOX = 128;

/// A wooden crate: planks with darker gaps, a frame and corner nails.
void WoodenCrate(Output& output, const std::string& path, Rgba wood) {
    Canvas canvas(BOX, BOX);
    const Shape body = RoundedRect(10, 14, 108, 104, 10);
    canvas.Shadow(body, {0, 5}, 6, look::SHADOW);
    canvas.Fill(body, Paint::Vertical(14, 118, Shade(wood, 0.12f), Shade(wood, -0.08f)));
    canvas.Noise(body, 0.06f, 6, 17);
    for (float y : {40.0f, 66.0f, 92.0f})
        canvas.Fill(RoundedRect(14, y, 100, 3, 1.5f), Shade(wood, -0.35f));
    const Rgba frame = Shade(wood, -0.22f);
    canvas.Stroke(body, 8, frame);
    canvas.Fill(Line({22, 26}, {106, 106}, 10), frame);
    for (Point nail : {Point{20, 24}, Point{108, 24}, Point{20, 108}, Point{108, 108}})
        canvas.Fill(Circle(nail.x, nail.y, 3.5f), Hex(0xE6D8B8));
    canvas.Stroke(body, 2.5f, Shade(wood, -0.5f));
    output.Image(path, canvas);
}

/// A steel locker box with a lid line, a latch and a quality-gold band.
void SteelChest(Output& output, const std::string& path, Rgba steel) {
    Canvas canvas(BOX, BOX);
    const Shape body = RoundedRect(8, 20, 112, 96, 14);
    canvas.Shadow(body, {0, 5}, 6, look::SHADOW);
    canvas.Fill(body, Paint::Vertical(20, 116, Shade(steel, 0.25f), Shade(steel, -0.12f)));
    const Shape lid = RoundedRect(8, 20, 112, 34, Corners{14, 14, 4, 4});
    canvas.Fill(lid, Paint::Vertical(20, 54, Shade(steel, 0.38f), Shade(steel, 0.08f)));
    canvas.Fill(RoundedRect(8, 52, 112, 5, 2), Shade(steel, -0.4f));
    canvas.Fill(RoundedRect(8, 82, 112, 10, 3), look::QUALITIES[2].colour);
    const Shape latch = RoundedRect(52, 44, 24, 30, 6);
    canvas.Fill(latch, Hex(0xFFD24A));
    canvas.Stroke(latch, 3, Hex(0x9A6A10));
    canvas.Fill(Circle(64, 62, 4), Hex(0x5A3A08));
    canvas.Stroke(body, 3, Shade(steel, -0.5f));
    output.Image(path, canvas);
}

/// A cardboard carton with folded flaps and tape.
void Carton(Output& output, const std::string& path) {
    const Rgba card = Hex(0xD9A86A);
    Canvas canvas(BOX, BOX);
    const Shape body = RoundedRect(12, 34, 104, 84, 6);
    canvas.Shadow(body, {0, 5}, 6, look::SHADOW);
    canvas.Fill(body, Paint::Vertical(34, 118, Shade(card, 0.08f), Shade(card, -0.1f)));
    canvas.Fill(Polygon({{12, 34}, {62, 34}, {52, 14}, {4, 22}}), Shade(card, 0.18f));
    canvas.Fill(Polygon({{66, 34}, {116, 34}, {124, 22}, {76, 14}}), Shade(card, 0.12f));
    canvas.Fill(RoundedRect(56, 34, 16, 84, 2), Hex(0xC9D7E6, 0.85f));
    canvas.Stroke(body, 3, Shade(card, -0.45f));
    output.Image(path, canvas);
}

/// A school supply cabinet: two doors with handles.
void Cabinet(Output& output, const std::string& path) {
    const Rgba paint = Hex(0x4F8FD6);
    Canvas canvas(BOX, BOX);
    const Shape body = RoundedRect(14, 8, 100, 112, 10);
    canvas.Shadow(body, {0, 5}, 6, look::SHADOW);
    canvas.Fill(body, Paint::Vertical(8, 120, Shade(paint, 0.2f), Shade(paint, -0.1f)));
    canvas.Fill(RoundedRect(62, 14, 4, 100, 2), Shade(paint, -0.45f));
    for (float x : {22.0f, 70.0f}) {
        const Shape door = RoundedRect(x, 16, 36, 96, 6);
        canvas.Stroke(door, 2.5f, Shade(paint, -0.3f));
        for (float y : {26.0f, 34.0f, 42.0f})
            canvas.Fill(RoundedRect(x + 6, y, 24, 3, 1.5f), Shade(paint, -0.3f));
    }
    canvas.Fill(RoundedRect(54, 60, 5, 16, 2.5f), Hex(0xF2F2F2));
    canvas.Fill(RoundedRect(69, 60, 5, 16, 2.5f), Hex(0xF2F2F2));
    canvas.Stroke(body, 3, Shade(paint, -0.5f));
    output.Image(path, canvas);
}

void BoxLooks(Output& output) {
    WoodenCrate(output, "Brindor/Loot/Box1", Hex(0xC98A4B));
    SteelChest(output, "Brindor/Loot/Box2", Hex(0x8E9AAE));
    Carton(output, "Brindor/Loot/Box3");
    Cabinet(output, "Brindor/Loot/Box4");
}

// ---- Range marker -------------------------------------------------------------------------

/// A bright ring with a soft glow, laid under the box the search button acts on.
void RangeTip(Output& output) {
    Canvas canvas(200, 200);
    const Rgba glow = Hex(0xFFE14D);
    canvas.Fill(Circle(100, 100, 92), Hex(0xFFE14D, 0.16f));
    canvas.Shadow(Ring(100, 100, 84, 8), {0, 0}, 10, Hex(0xFFE14D, 0.6f));
    canvas.Fill(Ring(100, 100, 84, 8), glow);
    canvas.Fill(Ring(100, 100, 84, 2.5f), Hex(0xFFFFFF, 0.9f));
    output.Image("Brindor/Loot/RangeTip", canvas);
}

// ---- Panels -------------------------------------------------------------------------------

/// A dark translucent panel with a gold rim, for panels that float over the game world.
void WorldPanel(Output& output, const std::string& path, Rgba rim) {
    Canvas canvas(120, 120);
    const Shape body = RoundedRect(8, 6, 104, 104, 24);
    canvas.Shadow(body, {0, 4}, 7, look::SHADOW);
    canvas.Fill(body, Paint::Vertical(6, 110, Hex(0x2A2E4A, 0.92f), Hex(0x1A1D33, 0.94f)));
    canvas.Stroke(body, 4, rim);
    canvas.Stroke(body.Grown(-4), 2, Hex(0xFFFFFF, 0.12f));
    output.SlicedImage(path, canvas, {36, 36, 34, 38, 8, 8, 6, 10});
}

void Panels(Output& output) {
    WorldPanel(output, "Brindor/Loot/Panel", Hex(0xFFC233));
    WorldPanel(output, "Brindor/Backpack/Panel", Hex(0x5FA8FF));
}

// ---- Backpack bar and button --------------------------------------------------------------

/// The strip behind the HUD's backpack bar: a dark translucent rounded band.
void BarStrip(Output& output) {
    Canvas canvas(96, 96);
    const Shape band = RoundedRect(2, 2, 92, 92, 20);
    canvas.Fill(band, Hex(0x14122A, 0.55f));
    canvas.Stroke(band, 3, Hex(0xFFFFFF, 0.25f));
    output.SlicedImage("Brindor/Backpack/Bar", canvas, {26, 26, 26, 26});
}

/// A school bag on a round button: the HUD's way into the backpack view.
void BagButton(Output& output) {
    Canvas canvas(144, 144);
    const Shape disc = Circle(72, 70, 64);
    canvas.Shadow(disc, {0, 4}, 7, look::SHADOW);
    canvas.Fill(disc, Paint::Vertical(6, 134, Shade(look::SECONDARY, 0.2f), look::SECONDARY));
    canvas.Stroke(disc, 4, Hex(0xFFFFFF));
    const Rgba bag = Hex(0xFF8A3D);
    canvas.Fill(Arc(72, 46, 18, 7, 3.3f, 6.1f), Shade(bag, -0.35f));
    const Shape body = RoundedRect(40, 42, 64, 70, 18);
    canvas.Fill(body, Paint::Vertical(42, 112, Shade(bag, 0.15f), Shade(bag, -0.08f)));
    const Shape pocket = RoundedRect(50, 76, 44, 28, 9);
    canvas.Fill(pocket, Shade(bag, -0.15f));
    canvas.Stroke(pocket, 2.5f, Shade(bag, -0.4f));
    canvas.Fill(RoundedRect(50, 60, 44, 5, 2.5f), Shade(bag, -0.35f));
    canvas.Fill(RoundedRect(68, 56, 8, 12, 3), Hex(0xFFD24A));
    canvas.Stroke(body, 3, Shade(bag, -0.45f));
    output.Image("Brindor/Backpack/Button", canvas);
}

}  // namespace

void GenerateLootArt(Output& output) {
    BoxLooks(output);
    RangeTip(output);
    Panels(output);
    BarStrip(output);
    BagButton(output);
}
