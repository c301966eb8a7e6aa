// UpgradeArt: item icons and hand-held weapon sprites of the weapon-upgrade game (see
// UpgradeArt.h).
//
// Index: figures (layers of outlined shapes) and how they are drawn; icon background;
// materials; weapons; the item list.
//
// Weapons are designed upright in a frame of (across, along) offsets from the picture's
// centre, "along" pointing to the tip, then turned 45 degrees so the tip points to the
// upper right. Keep |across| + |along| of every point within about 84 so the turned
// weapon stays clear of the frame's edges. Each item's tier picks its background from the
// shared quality ramp, so a better item reads as better here just as it does in the mine.
#include "UpgradeArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "Look.h"
#include "Output.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr int SIZE = 128;
constexpr Point CENTRE{SIZE / 2.0f, SIZE / 2.0f};
constexpr float OUTLINE = 3.0f;
constexpr float ICON_WEAPON_SCALE = 0.8f;
constexpr float SPRITE_SCALE = 0.92f;
// The hand sprite: how many pixels make a world unit, and where the hand grips it (along
// the upright weapon, in pixels from the centre towards the tip).
constexpr float SPRITE_PPU = 120.0f;
constexpr float GRIP_ALONG = -38.0f;
constexpr size_t OUTLINE_CORNERS = 8;  // the most corners of one physics outline

// ---- Figures ----------------------------------------------------------------------------

enum class Finish {
    Outlined,  // ink outline, light upper-left edge and shaded lower-right edge
    Detail,    // flat paint only (stripes, gems, highlights)
    Glow,      // a soft halo around the shape
};

struct Layer {
    Shape shape;
    Rgba colour;
    Finish finish = Finish::Outlined;
    bool rainbow = false;
};

/// An object drawn back to front from layers.
struct Figure {
    std::vector<Layer> layers;

    Figure& Part(Shape shape, Rgba colour) {
        layers.push_back({std::move(shape), colour, Finish::Outlined, false});
        return *this;
    }
    Figure& Detail(Shape shape, Rgba colour) {
        layers.push_back({std::move(shape), colour, Finish::Detail, false});
        return *this;
    }
    Figure& Glow(Shape shape, Rgba colour) {
        layers.push_back({std::move(shape), colour, Finish::Glow, false});
        return *this;
    }
    Figure& Rainbow(Shape shape) {
        layers.push_back({std::move(shape), Rgba{}, Finish::Outlined, true});
        return *this;
    }
};

/// The figure turned by `radians` about the centre, then scaled about it.
Figure Transformed(const Figure& figure, float radians, float scale) {
    Figure out;
    for (const Layer& layer : figure.layers) {
        Shape shape = radians != 0.0f ? layer.shape.Rotated(radians, CENTRE) : layer.shape;
        if (scale != 1.0f) shape = shape.Scaled(scale, scale, CENTRE);
        out.layers.push_back({std::move(shape), layer.colour, layer.finish, layer.rainbow});
    }
    return out;
}

Paint LayerPaint(const Layer& layer) {
    if (!layer.rainbow) return layer.colour;
    // Along the box's rising diagonal, which is the blade of a turned weapon.
    const Bounds& box = layer.shape.Box();
    return Paint::Linear({box.left, box.bottom}, {box.right, box.top}, look::RainbowStops());
}

void DrawLayer(Canvas& canvas, const Layer& layer) {
    switch (layer.finish) {
        case Finish::Glow:
            canvas.Shadow(layer.shape, {0, 0}, 10, layer.colour);
            break;
        case Finish::Detail:
            canvas.Fill(layer.shape, LayerPaint(layer));
            break;
        case Finish::Outlined:
            // A ring rather than a filled backing, so see-through parts stay see-through;
            // it reaches a pixel under the fill so no seam shows between them.
            canvas.Stroke(layer.shape.Grown(OUTLINE), OUTLINE + 1.0f, look::INK);
            canvas.Fill(layer.shape, LayerPaint(layer));
            // Light falls from the upper left, as on every other icon of the bundle.
            canvas.Fill(Subtract(layer.shape, layer.shape.Translated(2.5f, 2.5f)),
                        Hex(0xFFFFFF, 0.38f));
            canvas.Fill(Subtract(layer.shape, layer.shape.Translated(-3.0f, -3.0f)),
                        Hex(0x000000, 0.20f));
            break;
    }
}

/// Draws the figure. On an icon it casts a soft shadow on the square and glows; a hand
/// sprite leaves both out, because the weapon's hit shape is traced from its opaque pixels.
void DrawFigure(Canvas& canvas, const Figure& figure, bool onIcon) {
    if (onIcon) {
        for (const Layer& layer : figure.layers) {
            if (layer.finish != Finish::Outlined) continue;
            canvas.Shadow(layer.shape.Grown(OUTLINE), {2, 4}, 5, Hex(0x141028, 0.12f));
        }
    }
    for (const Layer& layer : figure.layers) {
        if (onIcon || layer.finish != Finish::Glow) DrawLayer(canvas, layer);
    }
}

// ---- Icon background --------------------------------------------------------------------

/// The rounded square of a quality, as the slots of the interface kit draw it.
void IconBackground(Canvas& canvas, size_t tier) {
    const Shape square = RoundedRect(2, 2, 124, 124, 20);
    canvas.Fill(square, look::QualityPaint(tier, square.Box()));
    canvas.InnerShadow(square, {0, 0}, 14, Hex(0x000000, 0.10f));
    const Rgba rim = tier == 4 ? Hex(0x7A4FC9) : Shade(look::QUALITIES[tier].colour, -0.32f);
    canvas.Stroke(square, 4, rim);
    canvas.Stroke(square.Grown(-4), 2, Hex(0xFFFFFF, 0.45f));
}

// ---- Colours ----------------------------------------------------------------------------

constexpr Rgba WOOD = Hex(0xB07A45);
constexpr Rgba DARK_WOOD = Hex(0x6E4626);
constexpr Rgba STONE = Hex(0x9A9CA3);
constexpr Rgba IRON = Hex(0xDCE1E8);
constexpr Rgba GOLD = Hex(0xFFC93C);
constexpr Rgba DIAMOND = Hex(0x5CE8F0);
constexpr Rgba NETHER = Hex(0x4E3F52);
constexpr Rgba STEEL = Hex(0xCDD5DF);
constexpr Rgba DARK_STEEL = Hex(0x6E7785);
constexpr Rgba CORE = Hex(0xFF9A2E);
constexpr Rgba RED_MATTER = Hex(0xC8102E);
constexpr Rgba MAGENTA_MATTER = Hex(0xE0309A);
constexpr Rgba PINK_MATTER = Hex(0xFF7EC0);
constexpr Rgba VIOLET_MATTER = Hex(0x9457F0);
constexpr Rgba PALE_MATTER = Hex(0xEEF2FA);
constexpr Rgba FADING_MATTER = Hex(0x8FD7FF);
constexpr Rgba SILVER = Hex(0xE3ECF7);
constexpr Rgba CRIMSON = Hex(0xB8283C);
constexpr Rgba METEORITE = Hex(0x8A6A9E);
constexpr Rgba HELLSTONE = Hex(0xA8321E);
constexpr Rgba TRUE_GOLD = Hex(0xFFD84A);
constexpr Rgba WHITE = Hex(0xFFFFFF);

// ---- Materials --------------------------------------------------------------------------

Shape Sparkle(float cx, float cy, float size) {
    return Star(cx, cy, size, size * 0.3f, 4);
}

/// A bar of metal seen from the front and a little above.
Figure Ingot(Rgba metal) {
    Figure f;
    f.Part(Polygon({{20, 94}, {108, 94}, {95, 62}, {33, 62}}), metal);
    f.Part(Polygon({{33, 62}, {95, 62}, {85, 42}, {43, 42}}), Shade(metal, 0.3f));
    f.Detail(Line({50, 49}, {74, 49}, 3), Hex(0xFFFFFF, 0.65f));
    f.Detail(Line({30, 86}, {40, 68}, 3), Hex(0xFFFFFF, 0.35f));
    return f;
}

Figure SilverIngot() {
    Figure f = Ingot(SILVER);
    f.Detail(Sparkle(98, 34, 9), WHITE);
    return f;
}

Figure CrimsonIngot() {
    Figure f = Ingot(CRIMSON);
    f.Detail(Line({52, 78}, {64, 72}, 2.5f), Hex(0xFF8A8A, 0.8f));
    f.Detail(Line({64, 72}, {78, 80}, 2.5f), Hex(0xFF8A8A, 0.8f));
    return f;
}

Figure MeteoriteIngot() {
    Figure f = Ingot(METEORITE);
    for (const Point crater : {Point{44, 80}, Point{66, 74}, Point{86, 84}, Point{60, 52}})
        f.Detail(Circle(crater.x, crater.y, 4.5f), Shade(METEORITE, -0.35f));
    f.Detail(Circle(75, 86, 2.5f), Shade(METEORITE, -0.35f));
    return f;
}

Figure HellstoneIngot() {
    Figure f = Ingot(HELLSTONE);
    const Rgba lava = Hex(0xFFC24A);
    f.Glow(Circle(64, 70, 26), Hex(0xFF6A2A, 0.45f));
    f.Detail(Line({34, 84}, {52, 76}, 3), lava);
    f.Detail(Line({52, 76}, {60, 86}, 3), lava);
    f.Detail(Line({60, 86}, {80, 74}, 3), lava);
    f.Detail(Line({80, 74}, {96, 82}, 3), lava);
    f.Detail(Line({56, 54}, {70, 50}, 2.5f), lava);
    return f;
}

Figure TrueGoldIngot() {
    Figure f = Ingot(TRUE_GOLD);
    f.Detail(Sparkle(100, 34, 11), WHITE);
    f.Detail(Sparkle(28, 46, 7), WHITE);
    return f;
}

/// A glowing orb of matter with a swirl inside.
Figure Orb(Rgba matter, float opacity = 1.0f) {
    Figure f;
    f.Glow(Circle(64, 64, 32), WithAlpha(Shade(matter, 0.4f), 0.9f));
    f.Part(Circle(64, 64, 32), WithAlpha(matter, opacity));
    f.Detail(Arc(64, 64, 18, 5, PI * 0.1f, PI * 1.1f), WithAlpha(Shade(matter, 0.45f), opacity));
    f.Detail(Arc(64, 64, 8, 4, PI * 1.1f, PI * 2.0f), WithAlpha(Shade(matter, 0.45f), opacity));
    f.Detail(Ellipse(51, 49, 9, 6), Hex(0xFFFFFF, 0.75f));
    f.Detail(Sparkle(100, 30, 9), WHITE);
    f.Detail(Sparkle(28, 98, 6), WHITE);
    return f;
}

Figure PaleMatter() {
    Figure f;
    f.Glow(Circle(64, 64, 32), Hex(0xFFFFFF, 0.9f));
    f.Part(Circle(64, 64, 32), PALE_MATTER);
    f.Detail(Arc(64, 64, 18, 5, PI * 0.1f, PI * 1.1f), Hex(0xB9C4DC));
    f.Detail(Arc(64, 64, 8, 4, PI * 1.1f, PI * 2.0f), Hex(0xB9C4DC));
    f.Detail(Sparkle(100, 30, 9), WHITE);
    return f;
}

/// A see-through orb shedding flakes towards the upper right.
Figure FadingMatter() {
    Figure f = Orb(FADING_MATTER, 0.6f);
    const Point flakes[] = {{92, 50}, {100, 40}, {106, 56}, {112, 44}};
    float alpha = 0.9f;
    for (const Point p : flakes) {
        f.Detail(RoundedRect(p.x - 4, p.y - 4, 8, 8, 2), WithAlpha(FADING_MATTER, alpha));
        alpha -= 0.18f;
    }
    return f;
}

/// A dark iron sphere with a belt and a glowing heart.
Figure HeavyCore() {
    Figure f;
    f.Part(Circle(64, 66, 34), Hex(0x555B6B));
    f.Part(RoundedRect(26, 57, 76, 18, 7), Hex(0x3E4350));
    f.Detail(Circle(37, 66, 3), Hex(0x9AA2B2));
    f.Detail(Circle(91, 66, 3), Hex(0x9AA2B2));
    f.Glow(Circle(64, 66, 10), Hex(0xFFB04A, 0.9f));
    f.Part(Circle(64, 66, 10), CORE);
    f.Detail(Circle(61, 63, 3.5f), Hex(0xFFF0B0));
    f.Detail(Ellipse(52, 44, 10, 5), Hex(0xFFFFFF, 0.3f));
    return f;
}

// ---- Weapons ----------------------------------------------------------------------------

/// A point of the upright weapon frame: `across` to the right, `along` towards the tip.
Point At(float across, float along) {
    return {CENTRE.x + across, CENTRE.y - along};
}

Shape Poly(std::initializer_list<Point> acrossAlong) {
    std::vector<Point> points;
    for (const Point p : acrossAlong)
        points.push_back(At(p.x, p.y));
    return Polygon(std::move(points));
}

/// A box between two corners of the upright frame.
Shape Box(float across0, float along0, float across1, float along1, float radius) {
    return RoundedRect(CENTRE.x + across0, CENTRE.y - along1, across1 - across0, along1 - along0,
                       radius);
}

Shape Rod(float along0, float along1, float width) {
    return Line(At(0, along0), At(0, along1), width);
}

/// A curved pick head: an arc about a point below it, thick in the middle, pointed tips.
Shape PickHead(float along, float radius, float span, float width) {
    constexpr int STEPS = 12;
    const Point centre = At(0, along - radius);
    std::vector<Point> outer;
    std::vector<Point> inner;
    for (int i = 0; i <= STEPS; ++i) {
        const float u = -1.0f + 2.0f * static_cast<float>(i) / STEPS;
        const float angle = -PI / 2 + u * span;
        const float thickness = 1.5f + width * std::pow(1.0f - u * u, 0.6f);
        outer.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
        inner.push_back({centre.x + (radius - thickness) * std::cos(angle),
                         centre.y + (radius - thickness) * std::sin(angle)});
    }
    outer.insert(outer.end(), inner.rbegin(), inner.rend());
    return Polygon(std::move(outer));
}

/// An axe blade on the right side (side -1 mirrors it) fixed to the shaft between
/// `low` and `high`, its cutting edge `reach` across.
Shape AxeBlade(float side, float low, float high, float reach) {
    const float middle = (low + high) * 0.5f;
    const float half = (high - low) * 0.5f + 10.0f;
    std::vector<Point> points{At(side * 4, high)};
    for (int i = 0; i <= 8; ++i) {
        const float u = 1.0f - 2.0f * static_cast<float>(i) / 8;
        points.push_back(At(side * (reach - 8.0f * u * u), middle + u * half));
    }
    points.push_back(At(side * 4, low));
    return Polygon(std::move(points));
}

Figure Pickaxe(Rgba head, Rgba handle) {
    Figure f;
    f.Part(Rod(-74, 40, 11), handle);
    f.Detail(Box(-5.5f, -70, 5.5f, -50, 4), Shade(handle, -0.3f));
    f.Part(PickHead(42, 58, 0.8f, 15), head);
    f.Part(Box(-7, 22, 7, 44, 4), Shade(head, -0.3f));
    return f;
}

Figure UltimateIronFist() {
    Figure f;
    f.Part(Box(-17, -66, 17, -22, 7), DARK_STEEL);
    f.Detail(Box(-17, -40, 17, -36, 1), Hex(0x454C58));
    f.Part(Box(-25, -28, 25, 28, 14), STEEL);
    for (int k = 0; k < 4; ++k)
        f.Part(Circle(At(-18.0f + 12.0f * k, 30).x, At(0, 30).y, 8), STEEL);
    f.Part(Box(-34, -16, -18, 14, 8), STEEL);
    f.Glow(Circle(At(4, -2).x, At(4, -2).y, 8), Hex(0xFFB04A, 0.9f));
    f.Part(Circle(At(4, -2).x, At(4, -2).y, 8), CORE);
    return f;
}

Figure UltimateBattleAxe() {
    Figure f;
    f.Part(Rod(-76, 56, 9), DARK_WOOD);
    f.Part(Poly({{-4, 54}, {0, 76}, {4, 54}}), STEEL);
    f.Part(AxeBlade(1, 14, 42, 36), STEEL);
    f.Part(AxeBlade(-1, 14, 42, 36), STEEL);
    f.Part(Box(-7, 10, 7, 46, 3), Hex(0x6B5A3A));
    f.Glow(Circle(CENTRE.x, At(0, 28).y, 5), Hex(0xFFB04A, 0.9f));
    f.Part(Circle(CENTRE.x, At(0, 28).y, 5), CORE);
    f.Part(Box(-6, -78, 6, -68, 3), Hex(0x6B5A3A));
    return f;
}

Figure Hammer(Rgba head, Rgba faces, Rgba handle, bool ultimate) {
    Figure f;
    f.Part(Rod(-76, 30, 11), handle);
    f.Detail(Box(-5.5f, -72, 5.5f, -52, 4), Shade(handle, -0.3f));
    const float grow = ultimate ? 3.0f : 0.0f;
    f.Part(Box(-28 - grow, 18 - grow, 28 + grow, 50 + grow, 7), head);
    f.Part(Box(-34 - grow, 21 - grow, -26 - grow, 47 + grow, 3), faces);
    f.Part(Box(26 + grow, 21 - grow, 34 + grow, 47 + grow, 3), faces);
    if (ultimate) {
        f.Part(Box(-4, 15, 4, 53, 2), faces);
        f.Glow(Circle(CENTRE.x, At(0, 34).y, 7), Hex(0xFFB04A, 0.9f));
        f.Part(Circle(CENTRE.x, At(0, 34).y, 7), CORE);
    }
    return f;
}

struct SwordLook {
    Rgba blade;
    Rgba fuller;
    Rgba guard;
    Rgba grip;
    Rgba pommel;
    float width = 8.0f;
    float length = 80.0f;
};

Figure Sword(const SwordLook& look) {
    Figure f;
    const float w = look.width;
    const float l = look.length;
    f.Part(Rod(-14, -50, 8), look.grip);
    f.Part(Circle(CENTRE.x, At(0, -56).y, 7), look.pommel);
    f.Part(Poly({{-w, -4}, {-w, l - 16}, {0, l}, {w, l - 16}, {w, -4}}), look.blade);
    f.Detail(Line(At(0, 4), At(0, l - 22), 3), look.fuller);
    f.Part(Box(-24, -12, 24, -2, 5), look.guard);
    return f;
}

Figure RedMatterSword() {
    return Sword({RED_MATTER, Hex(0xFF8A8A), Hex(0x5A1020), Hex(0x3A2A3A), Hex(0x5A1020)});
}

Figure RedMatterAxe() {
    Figure f;
    f.Part(Rod(-76, 50, 10), Hex(0x3A2A3A));
    f.Part(Poly({{-4, 24}, {-20, 30}, {-4, 38}}), Hex(0x5A1020));
    f.Part(AxeBlade(1, 14, 46, 40), RED_MATTER);
    f.Detail(Line(At(30, 16), At(30, 44), 3), Hex(0xFF8A8A));
    f.Part(Box(-7, 10, 7, 50, 3), Hex(0x5A1020));
    return f;
}

Figure RedMatterMace() {
    Figure f;
    const Point head = At(0, 34);
    f.Part(Rod(-76, 20, 10), Hex(0x3A2A3A));
    f.Part(Star(head.x, head.y, 32, 18, 8), STEEL);
    f.Part(Circle(head.x, head.y, 21), RED_MATTER);
    f.Detail(Circle(head.x - 6, head.y - 6, 5), Hex(0xFF8A8A));
    f.Part(Box(-8, 6, 8, 14, 3), Hex(0x5A1020));
    return f;
}

/// A punch dagger: a broad blade over an open frame gripped across.
Figure RedMatterFistBlade() {
    Figure f;
    const Rgba frame = Hex(0x5A1020);
    f.Part(Line(At(-17, -4), At(-17, -58), 8), frame);
    f.Part(Line(At(17, -4), At(17, -58), 8), frame);
    f.Part(Line(At(-17, -38), At(17, -38), 7), Hex(0x3A2A3A));
    f.Part(Poly({{-17, -2}, {17, -2}, {0, 80}}), PINK_MATTER);
    f.Detail(Poly({{-4, 4}, {4, 4}, {0, 56}}), Hex(0xFFC2E0));
    f.Part(Box(-24, -10, 24, 0, 4), RED_MATTER);
    return f;
}

Figure StormSpear() {
    Figure f;
    const Rgba bolt = Hex(0x7FE8FF);
    f.Part(Rod(-78, 36, 7), Hex(0x4B3A7A));
    f.Part(Poly({{6, 32}, {24, 46}, {16, 38}, {26, 30}, {8, 26}}), bolt);
    f.Part(Poly({{-6, 32}, {-24, 46}, {-16, 38}, {-26, 30}, {-8, 26}}), bolt);
    f.Glow(Poly({{0, 82}, {12, 54}, {7, 32}, {-7, 32}, {-12, 54}}), Hex(0xB58CFF, 0.7f));
    f.Part(Poly({{0, 82}, {12, 54}, {7, 32}, {-7, 32}, {-12, 54}}), VIOLET_MATTER);
    f.Detail(Line(At(0, 38), At(0, 70), 3), bolt);
    f.Part(Box(-6, 22, 6, 32, 2), GOLD);
    return f;
}

Figure SteelCleaverSword() {
    Figure f = Sword({Hex(0xE4EAF2), VIOLET_MATTER, TRUE_GOLD, Hex(0x5B3A9A), TRUE_GOLD, 10, 80});
    f.Part(Circle(CENTRE.x, At(0, -7).y, 5), VIOLET_MATTER);
    return f;
}

/// A sabre whose back is straight and whose edge rolls like a wave.
Figure SurgingWaveBlade() {
    Figure f;
    const Rgba sea = Hex(0x2FB8E8);
    std::vector<Point> blade;
    const auto bend = [](float along) { return -0.0018f * along * along; };
    constexpr int STEPS = 24;
    for (int i = 0; i <= STEPS; ++i) {
        const float along = -4.0f + 64.0f * static_cast<float>(i) / STEPS;
        blade.push_back(At(bend(along) + 9.0f + 3.5f * std::sin(along * 0.24f), along));
    }
    blade.push_back(At(bend(72) - 2.0f, 74));
    for (int i = STEPS; i >= 0; --i) {
        const float along = -4.0f + 64.0f * static_cast<float>(i) / STEPS;
        blade.push_back(At(bend(along) - 7.0f, along));
    }
    f.Part(Rod(-14, -50, 8), Hex(0x1F5F7A));
    f.Part(Circle(CENTRE.x, At(0, -56).y, 7), Hex(0xE9FBFF));
    f.Part(Polygon(std::move(blade)), sea);
    f.Detail(Line(At(-2, 6), At(bend(50) - 1, 50), 3), Hex(0xE9FBFF, 0.9f));
    f.Part(Box(-20, -12, 20, -2, 5), Hex(0x1F5F7A));
    f.Part(Circle(At(-22, -7).x, At(0, -7).y, 7), Hex(0xE9FBFF));
    f.Part(Circle(At(22, -7).x, At(0, -7).y, 7), Hex(0xE9FBFF));
    return f;
}

/// A rainbow blade whose guard is a cat's face.
Figure RainbowCatBlade() {
    Figure f;
    const Rgba fur = Hex(0xFFF1F7);
    const Point face = At(0, -6);
    f.Part(Rod(-18, -50, 8), Hex(0x8A8FA0));
    f.Part(Circle(CENTRE.x, At(0, -56).y, 7), PINK_MATTER);
    f.Rainbow(Poly({{-9, 0}, {-9, 64}, {0, 82}, {9, 64}, {9, 0}}));
    f.Part(Poly({{-16, -2}, {-15, 16}, {-4, 6}}), fur);
    f.Part(Poly({{16, -2}, {15, 16}, {4, 6}}), fur);
    f.Part(Circle(face.x, face.y, 15), fur);
    const Point leftEye = At(-6, -4);
    const Point rightEye = At(6, -4);
    f.Detail(Circle(leftEye.x, leftEye.y, 2.8f), look::INK);
    f.Detail(Circle(rightEye.x, rightEye.y, 2.8f), look::INK);
    f.Detail(Circle(face.x, At(0, -11).y, 2), PINK_MATTER);
    return f;
}

Figure FirstEditionSteelCleaver() {
    Figure f;
    const Rgba blade = Hex(0xFFF6D8);
    const Shape bladeShape = Poly({{-11, -4}, {-11, 66}, {0, 84}, {11, 66}, {11, -4}});
    f.Glow(bladeShape, Hex(0x8FD7FF, 0.9f));
    f.Part(Rod(-14, -50, 8), Hex(0x2E4E8A));
    f.Part(Circle(CENTRE.x, At(0, -56).y, 8), TRUE_GOLD);
    f.Part(bladeShape, blade);
    f.Detail(Line(At(0, 4), At(0, 60), 4), FADING_MATTER);
    f.Part(Poly({{-32, 6}, {-12, -12}, {12, -12}, {32, 6}, {12, -2}, {-12, -2}}), TRUE_GOLD);
    f.Part(Circle(CENTRE.x, At(0, -7).y, 6), FADING_MATTER);
    return f;
}

// ---- The item list ----------------------------------------------------------------------

/// One row of the item table: its icon name, its tier on the quality ramp (0 Normal ..
/// 4 Colourful) and how to draw it.
struct Item {
    const char* name;
    size_t tier;
    Figure (*figure)();
};

// Tiers follow the crafting ladder: what a recipe consumes sits at or below what it makes.
const Item MATERIALS[] = {
    {"HeavyCore", 2, HeavyCore},
    {"RedMatter", 3, [] { return Orb(RED_MATTER); }},
    {"MagentaMatter", 3, [] { return Orb(MAGENTA_MATTER); }},
    {"PinkMatter", 3, [] { return Orb(PINK_MATTER); }},
    {"VioletMatter", 3, [] { return Orb(VIOLET_MATTER); }},
    {"PaleMatter", 4, PaleMatter},
    {"FadingMatter", 4, FadingMatter},
    {"SilverIngot", 0, SilverIngot},
    {"CrimsonIngot", 1, CrimsonIngot},
    {"MeteoriteIngot", 1, MeteoriteIngot},
    {"HellstoneIngot", 2, HellstoneIngot},
    {"TrueGoldIngot", 2, TrueGoldIngot},
};

const Item WEAPONS[] = {
    {"WoodenPickaxe", 0, [] { return Pickaxe(Shade(WOOD, 0.15f), WOOD); }},
    {"StonePickaxe", 0, [] { return Pickaxe(STONE, WOOD); }},
    {"IronPickaxe", 0, [] { return Pickaxe(IRON, WOOD); }},
    {"GoldPickaxe", 1, [] { return Pickaxe(GOLD, WOOD); }},
    {"DiamondPickaxe", 1, [] { return Pickaxe(DIAMOND, WOOD); }},
    {"NetherPickaxe", 1, [] { return Pickaxe(NETHER, DARK_WOOD); }},
    {"UltimateIronFist", 2, UltimateIronFist},
    {"UltimateBattleAxe", 2, UltimateBattleAxe},
    {"HeavyHammer", 2, [] { return Hammer(Hex(0x9AA3AE), DARK_STEEL, WOOD, false); }},
    {"UltimateHeavyHammer", 2, [] { return Hammer(DARK_STEEL, TRUE_GOLD, DARK_WOOD, true); }},
    {"RedMatterSword", 3, RedMatterSword},
    {"RedMatterHammer", 3, [] { return Hammer(RED_MATTER, Hex(0x5A1020), Hex(0x3A2A3A), true); }},
    {"RedMatterAxe", 3, RedMatterAxe},
    {"RedMatterPickaxe", 3, [] { return Pickaxe(RED_MATTER, Hex(0x3A2A3A)); }},
    {"RedMatterMace", 3, RedMatterMace},
    {"RedMatterFistBlade", 3, RedMatterFistBlade},
    {"StormSpear", 3, StormSpear},
    {"SteelCleaverSword", 3, SteelCleaverSword},
    {"SurgingWaveBlade", 4, SurgingWaveBlade},
    {"RainbowCatBlade", 4, RainbowCatBlade},
    {"FirstEditionSteelCleaver", 4, FirstEditionSteelCleaver},
    // The deep ladder: a pickaxe and a hammer of each new kind, in its colours.
    {"StarPickaxe", 4, [] { return Pickaxe(Hex(0xFFF1A8), Hex(0x1E2A6E)); }},
    {"StarHammer", 4, [] { return Hammer(Hex(0xFFF1A8), Hex(0x1E2A6E), DARK_WOOD, true); }},
    {"VoidPickaxe", 4, [] { return Pickaxe(Hex(0xC86BFF), Hex(0x140C24)); }},
    {"VoidHammer", 4, [] { return Hammer(Hex(0xC86BFF), Hex(0x140C24), DARK_WOOD, true); }},
    {"FrostStarPickaxe", 4, [] { return Pickaxe(Hex(0xA8E6FF), Hex(0x2E5E8A)); }},
    {"FrostStarHammer", 4, [] { return Hammer(Hex(0xA8E6FF), Hex(0x2E5E8A), DARK_WOOD, true); }},
    {"BlazingSunPickaxe", 4, [] { return Pickaxe(Hex(0xFF8C00), Hex(0x8A2A10)); }},
    {"BlazingSunHammer", 4, [] { return Hammer(Hex(0xFF8C00), Hex(0x8A2A10), DARK_WOOD, true); }},
    {"ThunderPickaxe", 4, [] { return Pickaxe(Hex(0x7DF9FF), Hex(0x2A3A6E)); }},
    {"ThunderHammer", 4, [] { return Hammer(Hex(0x7DF9FF), Hex(0x2A3A6E), DARK_WOOD, true); }},
    {"AbyssPickaxe", 4, [] { return Pickaxe(Hex(0x3AA0C8), Hex(0x0E1A2A)); }},
    {"AbyssHammer", 4, [] { return Hammer(Hex(0x3AA0C8), Hex(0x0E1A2A), DARK_WOOD, true); }},
    {"SkyPickaxe", 4, [] { return Pickaxe(Hex(0x8FD7FF), Hex(0x3A6EA8)); }},
    {"SkyHammer", 4, [] { return Hammer(Hex(0x8FD7FF), Hex(0x3A6EA8), DARK_WOOD, true); }},
    {"ChaosPickaxe", 4, [] { return Pickaxe(Hex(0xFF4DCA), Hex(0x2A0A2A)); }},
    {"ChaosHammer", 4, [] { return Hammer(Hex(0xFF4DCA), Hex(0x2A0A2A), DARK_WOOD, true); }},
    {"EternalPickaxe", 4, [] { return Pickaxe(Hex(0xFFD23A), Hex(0x8A6A1A)); }},
    {"EternalHammer", 4, [] { return Hammer(Hex(0xFFD23A), Hex(0x8A6A1A), DARK_WOOD, true); }},
    {"GenesisPickaxe", 4, [] { return Pickaxe(Hex(0xFF9ECF), Hex(0x2A8AA8)); }},
    {"GenesisHammer", 4, [] { return Hammer(Hex(0xFF9ECF), Hex(0x2A8AA8), DARK_WOOD, true); }},
    {"UnderworldPickaxe", 4, [] { return Pickaxe(Hex(0x8E2A2A), Hex(0x2A0A0A)); }},
    {"UnderworldHammer", 4, [] { return Hammer(Hex(0x8E2A2A), Hex(0x2A0A0A), DARK_WOOD, true); }},
    {"DragonSoulPickaxe", 4, [] { return Pickaxe(Hex(0x3CC46A), Hex(0x1A3A2A)); }},
    {"DragonSoulHammer", 4, [] { return Hammer(Hex(0x3CC46A), Hex(0x1A3A2A), DARK_WOOD, true); }},
    {"PhoenixFeatherPickaxe", 4, [] { return Pickaxe(Hex(0xFF5E3A), Hex(0x6A1A0A)); }},
    {"PhoenixFeatherHammer", 4,
     [] { return Hammer(Hex(0xFF5E3A), Hex(0x6A1A0A), DARK_WOOD, true); }},
    {"QilinPickaxe", 4, [] { return Pickaxe(Hex(0xE8C060), Hex(0x4A3A1A)); }},
    {"QilinHammer", 4, [] { return Hammer(Hex(0xE8C060), Hex(0x4A3A1A), DARK_WOOD, true); }},
    {"BlackTortoisePickaxe", 4, [] { return Pickaxe(Hex(0x2A3A4A), Hex(0x6FF2FA)); }},
    {"BlackTortoiseHammer", 4,
     [] { return Hammer(Hex(0x2A3A4A), Hex(0x6FF2FA), DARK_WOOD, true); }},
    {"WhiteTigerPickaxe", 4, [] { return Pickaxe(Hex(0xF4F4F8), Hex(0x3A3A46)); }},
    {"WhiteTigerHammer", 4, [] { return Hammer(Hex(0xF4F4F8), Hex(0x3A3A46), DARK_WOOD, true); }},
    {"VermilionBirdPickaxe", 4, [] { return Pickaxe(Hex(0xE6245E), Hex(0x5A1020)); }},
    {"VermilionBirdHammer", 4,
     [] { return Hammer(Hex(0xE6245E), Hex(0x5A1020), DARK_WOOD, true); }},
    {"AzureDragonPickaxe", 4, [] { return Pickaxe(Hex(0x2F7FE0), Hex(0x0E2A5A)); }},
    {"AzureDragonHammer", 4, [] { return Hammer(Hex(0x2F7FE0), Hex(0x0E2A5A), DARK_WOOD, true); }},
};

// ---- Hand sprites: pivot and physics outlines ---------------------------------------------

/// `p` turned by `radians` (clockwise on screen) about the centre, then scaled about it.
Point Turned(Point p, float radians, float scale) {
    const float dx = p.x - CENTRE.x;
    const float dy = p.y - CENTRE.y;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {CENTRE.x + scale * (dx * c - dy * s), CENTRE.y + scale * (dx * s + dy * c)};
}

float Cross(Point o, Point a, Point b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

/// The convex hull of the points (monotone chain), in order round the outline.
std::vector<Point> Hull(std::vector<Point> points) {
    std::sort(points.begin(), points.end(),
              [](Point a, Point b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (points.size() < 3) return points;
    std::vector<Point> hull(points.size() * 2);
    size_t k = 0;
    for (const Point p : points) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0)
            --k;
        hull[k++] = p;
    }
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    hull.resize(k - 1);
    return hull;
}

/// Drops the corner that adds the least area until at most `corners` remain.
std::vector<Point> Simplified(std::vector<Point> hull, size_t corners) {
    while (hull.size() > corners) {
        size_t weakest = 0;
        float least = INFINITY;
        for (size_t i = 0; i < hull.size(); ++i) {
            const Point a = hull[(i + hull.size() - 1) % hull.size()];
            const Point b = hull[(i + 1) % hull.size()];
            const float area = std::fabs(Cross(a, hull[i], b));
            if (area < least) {
                least = area;
                weakest = i;
            }
        }
        hull.erase(hull.begin() + static_cast<std::ptrdiff_t>(weakest));
    }
    return hull;
}

/// The convex outline of one shape, from the pixels it covers.
std::vector<Point> ShapeOutline(const Shape& shape) {
    std::vector<Point> inside;
    const Bounds& box = shape.Box();
    for (float y = std::floor(box.top); y <= box.bottom; y += 1.0f) {
        for (float x = std::floor(box.left); x <= box.right; x += 1.0f) {
            if (shape.DistanceAt(x, y) <= 0) inside.push_back({x, y});
        }
    }
    return Simplified(Hull(std::move(inside)), OUTLINE_CORNERS);
}

/// {"shapes":[[[x,y],...],...]}: one convex outline per outlined part, in picture pixels.
std::string PhysicsJson(const Figure& figure) {
    std::string json = "{\"shapes\":[";
    bool firstShape = true;
    for (const Layer& layer : figure.layers) {
        if (layer.finish != Finish::Outlined) continue;
        const std::vector<Point> outline = ShapeOutline(layer.shape);
        if (outline.size() < 3) continue;
        json += firstShape ? "[" : ",[";
        firstShape = false;
        for (size_t i = 0; i < outline.size(); ++i) {
            char point[48];
            std::snprintf(point, sizeof point, "%s[%.1f,%.1f]", i ? "," : "", outline[i].x,
                          outline[i].y);
            json += point;
        }
        json += "]";
    }
    return json + "]}\n";
}

/// The sprite's pixels per unit and its pivot at the grip, for the loader.
std::string HandSpriteSettings() {
    const Point grip = Turned(At(0, GRIP_ALONG), PI / 4, SPRITE_SCALE);
    char json[128];
    std::snprintf(json, sizeof json, "{\"ppu\":%.0f,\"pivotX\":%.4f,\"pivotY\":%.4f}\n", SPRITE_PPU,
                  grip.x / SIZE, (SIZE - grip.y) / SIZE);
    return json;
}

void WriteIcon(Output& output, const Item& item, const Figure& figure) {
    Canvas canvas(SIZE, SIZE);
    IconBackground(canvas, item.tier);
    DrawFigure(canvas, figure, true);
    output.Image(std::string("WeaponUpgrade/Icon/") + item.name, canvas);
}

}  // namespace

void GenerateUpgradeArt(Output& output) {
    for (const Item& item : MATERIALS)
        WriteIcon(output, item, item.figure());
    for (const Item& item : WEAPONS) {
        const Figure upright = item.figure();
        WriteIcon(output, item, Transformed(upright, PI / 4, ICON_WEAPON_SCALE));
        Canvas sprite(SIZE, SIZE);
        const Figure turned = Transformed(upright, PI / 4, SPRITE_SCALE);
        DrawFigure(sprite, turned, false);
        const std::string path = std::string("WeaponUpgrade/Weapon/") + item.name;
        output.Image(path, sprite);
        output.Text(path + ".slice.json", HandSpriteSettings());
        output.Text(path + ".physics.json", PhysicsJson(turned));
    }
}
