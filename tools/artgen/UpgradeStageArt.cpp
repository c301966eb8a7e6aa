// UpgradeStageArt: stage tiles, hills, block faces and the hero (see UpgradeStageArt.h).
//
// Index: helpers; stage; blocks (one look per tier, from soft clay to the void); the hero.
#include "UpgradeStageArt.h"

#include <cmath>
#include <numbers>
#include <string>

#include "Look.h"
#include "Output.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// These sizes set only the canvases and outer shapes. Much of the drawing below uses plain pixel
// coordinates, so a new size also means reworking those: the block motifs assume 160 px, the hero
// 128 px, and the grass fringe steps 8 px eight times to span 64.
constexpr int TILE = 64;
constexpr int BLOCK = 160;
constexpr int HERO = 128;

// ---- Helpers -------------------------------------------------------------------------------

/// An outlined shape with light from the upper left, as every figure of the bundle draws.
void Outlined(Canvas& c, const Shape& shape, Rgba colour, float ink = 3) {
    // The ink goes down first, so the fill hides whatever part of it falls inside the shape.
    // Figures made of several parts rely on this too: each later part covers the ink of the one
    // beneath it.
    c.Stroke(shape.Grown(ink), ink + 1, look::INK);
    c.Fill(shape, colour);
    // Taking away a copy moved 3 px right and down leaves a thin strip along the upper left edge,
    // which is lightened. The next line does the opposite for the lower right.
    c.Fill(Subtract(shape, shape.Translated(3, 3)), Hex(0xFFFFFF, 0.30f));
    c.Fill(Subtract(shape, shape.Translated(-3, -3)), Hex(0x000000, 0.20f));
}

void Sparkle(Canvas& c, float x, float y, float size, Rgba colour) {
    // The inner radius is 0.3 of the outer one, 3.6 for a size of 12, which keeps the four points
    // thin.
    c.Fill(Star(x, y, size, size * 0.3f, 4), colour);
}

// ---- Stage ---------------------------------------------------------------------------------

Canvas Grass() {
    Canvas c(TILE, TILE);
    c.Fill(RoundedRect(0, 0, TILE, TILE, 0), Hex(0x9A6A3F));
    c.Noise(RoundedRect(0, 0, TILE, TILE, 0), 0.08f, 8, 11);
    c.Fill(RoundedRect(0, 0, TILE, 22, 0), Hex(0x5CC95A));
    for (int i = 0; i < 8; ++i) {
        // Centres run from 4 to 60 and each blade tip has radius 5, so neighbours overlap by 2 px.
        // The end ones reach 1 px past the tile, and the 8 px spacing carries on into the next
        // tile.
        const float x = 4.0f + 8.0f * static_cast<float>(i);
        c.Fill(Circle(x, 22, 5), Hex(0x5CC95A));
    }
    c.Fill(RoundedRect(0, 0, TILE, 6, 0), Hex(0x8BE06E));
    return c;
}

Canvas Dirt() {
    Canvas c(TILE, TILE);
    const Shape all = RoundedRect(0, 0, TILE, TILE, 0);
    c.Fill(all, Hex(0x8A5C36));
    c.Noise(all, 0.10f, 8, 23);
    c.Specks(RoundedRect(4, 4, TILE - 8, TILE - 8, 2), 6, 2, 4, Hex(0x6E4626), 5);
    return c;
}

Canvas Platform() {
    Canvas c(TILE, TILE);
    const Shape plank = RoundedRect(0, 2, TILE, 30, 6);
    c.Fill(plank, Hex(0xC98B4E));
    c.Fill(RoundedRect(0, 2, TILE, 8, 4), Hex(0xE3AE72));
    // Stroked after the highlight, so the ink stays on top where the light strip meets the plank's
    // rim.
    c.Stroke(plank, 3, look::INK);
    c.Fill(Circle(12, 18, 3), Hex(0x6E4626));
    c.Fill(Circle(52, 18, 3), Hex(0x6E4626));
    return c;
}

/// Soft rolling hills with a few round trees, 16 units wide at 100 px a unit.
Canvas Hills() {
    Canvas c(1600, 420);
    for (int layer = 0; layer < 2; ++layer) {
        const Rgba colour = layer == 0 ? Hex(0xB9E8C4) : Hex(0x8FD6A1);
        const float base = layer == 0 ? 150.0f : 260.0f;
        // Each hill is drawn once more a picture's width to the left, so copies laid side by
        // side join without a seam.
        for (int i = 0; i < 5; ++i) {
            // The two layers interleave: centres at 0, 320, ... 1280 for the far one and 160, 480,
            // ... 1440 for the near one. The 320 px step also holds across the 1600 px seam.
            const float x = 160.0f * static_cast<float>(i * 2 + layer);
            // Centres sit on the bottom edge, so only the upper half of each ellipse shows and
            // this is the hill's visible height: 270 px for the first far hill, 160 px for the
            // first near one, varied by up to 40.
            const float height = 420 - base + 40 * std::sin(static_cast<float>(i));
            c.Fill(Ellipse(x, 420, 260, height), colour);
            c.Fill(Ellipse(x - 1600, 420, 260, height), colour);
            // The far hill at x 0 needs this copy: centred at 1600, it fills the right edge from
            // 1340 on. The left copy serves hills such as the one at 1440, which lands at -160 and
            // reaches x 100.
            c.Fill(Ellipse(x + 1600, 420, 260, height), colour);
        }
    }
    // Trees come after both layers, so they stand in front. Their crowns stay well inside the
    // picture and need no wrapped copies.
    for (const float x : {220.0f, 760.0f, 1240.0f}) {
        c.Fill(RoundedRect(x - 8, 300, 16, 80, 4), Hex(0x8A5C36));
        c.Fill(Circle(x, 290, 44), Hex(0x5CB96A));
        c.Fill(Circle(x - 14, 276, 16), Hex(0x7FD48C));
    }
    return c;
}

// ---- Blocks ---------------------------------------------------------------------------------

struct BlockLook {
    Rgba face;
    Rgba detail;
    // A number outside 0 to 7 gets the void's look, which is the default case.
    int motif;  // 0 clay, 1 crate, 2 stone, 3 metal, 4 gem, 5 lava, 6 crystal, 7 stars, 8 void
};

// A row's position is its tier: it gives the file name and the noise seed. Add new rows at the
// end, since one put in the middle would rename every later block and change its grain.
constexpr BlockLook BLOCKS[] = {
    {Hex(0xE0A07A), Hex(0xB8745A), 0},
    {Hex(0xC98B4E), Hex(0x8A5C36), 1},
    {Hex(0x9A9CA3), Hex(0x6C6E76), 2},
    {Hex(0xDCE1E8), Hex(0x8E96A3), 3},
    {Hex(0xFFC93C), Hex(0xC8901A), 3},
    {Hex(0x5CE8F0), Hex(0x1FA6C2), 4},
    {Hex(0x8E2A2A), Hex(0xFF8A3C), 5},
    {Hex(0x3A2458), Hex(0xB07CFF), 6},
    {Hex(0x1E2A6E), Hex(0xFFF1A8), 7},
    {Hex(0x140C24), Hex(0xC86BFF), 8},
    // The blocks after the void, one look each.
    {Hex(0x2A2F6E), Hex(0xFFF1A8), 7},
    {Hex(0xBFE8FF), Hex(0x5AA8D8), 6},
    {Hex(0xFF9A3C), Hex(0xFFF06A), 5},
    {Hex(0x2A3A6E), Hex(0x7DF9FF), 2},
    {Hex(0x0E1A2A), Hex(0x3AA0C8), 8},
    {Hex(0x8FD7FF), Hex(0xFFFFFF), 4},
    {Hex(0x2A0A2A), Hex(0xFF4DCA), 8},
    {Hex(0xFFE08A), Hex(0xB8860B), 3},
    {Hex(0xFFD0E8), Hex(0x6FF2FA), 6},
    {Hex(0x101014), Hex(0xFFFFFF), 7},
    {Hex(0x1A3A2A), Hex(0x3CC46A), 4},
    {Hex(0x6A1A0A), Hex(0xFF5E3A), 5},
    {Hex(0x4A3A1A), Hex(0xE8C060), 3},
    {Hex(0x000000), Hex(0xFF4DCA), 8},
};

// Draws in the coordinates of the 160 px canvas; only the clay motif uses the face shape, shrunk
// by 14 px.
void BlockMotif(Canvas& c, const BlockLook& b, const Shape& face) {
    switch (b.motif) {
        case 0:
            c.Specks(face.Grown(-14), 10, 4, 8, Shade(b.face, -0.18f), 3);
            break;
        case 1:
            for (const float y : {52.0f, 104.0f})
                c.Fill(RoundedRect(12, y, 136, 6, 2), b.detail);
            c.Fill(Line({24, 24}, {136, 136}, 10), b.detail);
            break;
        case 2:
            c.Fill(Line({40, 30}, {64, 70}, 4), b.detail);
            c.Fill(Line({64, 70}, {54, 110}, 4), b.detail);
            c.Fill(Line({100, 96}, {126, 124}, 4), b.detail);
            break;
        case 3:
            for (const Point p : {Point{26, 26}, Point{134, 26}, Point{26, 134}, Point{134, 134}})
                c.Fill(Circle(p.x, p.y, 7), b.detail);
            c.Fill(RoundedRect(40, 72, 80, 16, 6), Shade(b.face, 0.25f));
            break;
        case 4:
            c.Fill(Polygon({{80, 40}, {112, 72}, {80, 124}, {48, 72}}), Shade(b.face, 0.4f));
            c.Stroke(Polygon({{80, 40}, {112, 72}, {80, 124}, {48, 72}}), 4, b.detail);
            break;
        case 5:
            // The glow goes first so that the cracks lie sharply over it.
            c.Shadow(Circle(80, 80, 30), {0, 0}, 20, WithAlpha(b.detail, 0.8f));
            c.Fill(Line({30, 60}, {80, 84}, 6), b.detail);
            c.Fill(Line({80, 84}, {130, 56}, 6), b.detail);
            c.Fill(Line({60, 124}, {100, 110}, 5), b.detail);
            break;
        case 6:
            for (int i = 0; i < 3; ++i) {
                const float x = 48.0f + 32.0f * static_cast<float>(i);
                // Each spindle is 28 px wide at its waist and the centres are 32 px apart, leaving
                // a 4 px gap.
                c.Fill(Polygon({{x, 36}, {x + 14, 80}, {x, 124}, {x - 14, 80}}),
                       WithAlpha(b.detail, 0.8f));
            }
            break;
        case 7:
            for (const Point p :
                 {Point{44, 48}, Point{110, 40}, Point{78, 96}, Point{40, 120}, Point{124, 112}})
                Sparkle(c, p.x, p.y, 12, b.detail);
            break;
        default:
            c.Shadow(Circle(80, 80, 26), {0, 0}, 26, WithAlpha(b.detail, 0.9f));
            c.Fill(Ring(80, 80, 34, 5), b.detail);
            // The black centre comes last and hides the middle of the glow.
            c.Fill(Circle(80, 80, 14), Hex(0x000000));
            break;
    }
}

Canvas BlockFace(const BlockLook& b, uint32_t seed) {
    Canvas c(BLOCK, BLOCK);
    const Shape face = RoundedRect(6, 6, BLOCK - 12, BLOCK - 12, 16);
    c.Fill(face, b.face);
    c.Noise(face, 0.07f, 14, seed);
    // The motif goes on before the edge light and shade, so the bevel runs over it, and the ink
    // frame closes the picture.
    BlockMotif(c, b, face);
    c.Fill(Subtract(face, face.Translated(6, 6)), Hex(0xFFFFFF, 0.28f));
    c.Fill(Subtract(face, face.Translated(-6, -6)), Hex(0x000000, 0.25f));
    // The path lies 3 px outside the face, halfway across the 6 px margin around it.
    c.Stroke(face.Grown(3), 6, look::INK);
    return c;
}

// ---- The hero ------------------------------------------------------------------------------

enum class Pose { Idle, Run, Jump, Attack };

/// A round young smith with a red headband, facing right; the weapon is drawn by the game.
Canvas Hero(Pose pose, int frame, int frames) {
    Canvas c(HERO, HERO);
    // Dividing by the frame count leaves out the full turn, which would repeat frame 0, so a loop
    // closes evenly. The count must not be zero.
    const float phase = 2 * PI * static_cast<float>(frame) / static_cast<float>(frames);
    // Y grows downwards, so a negative bob lifts the body. The absolute value gives Run two rises
    // per cycle, one for each step; with six frames the bob is 0, -3.5, -3.5, 0, -3.5, -3.5.
    const float bob = pose == Pose::Idle  ? std::sin(phase) * 1.5f
                      : pose == Pose::Run ? -std::fabs(std::sin(phase)) * 4
                                          : -2;
    // Half the phase keeps the sine from going negative, so the attack only leans forward: about
    // 0, 2.8, 4 and 2.8 px over four frames.
    const float lean = pose == Pose::Attack ? 4.0f * std::sin(phase * 0.5f) : 0;
    const Rgba tunic = Hex(0x3FA7D8), skin = Hex(0xFFD2A6), boots = Hex(0x5A3A22);
    const Rgba band = Hex(0xE8433C), hair = Hex(0x3A2A24);
    const float stride = pose == Pose::Run ? std::sin(phase) * 13 : pose == Pose::Jump ? 8 : 0;
    // Only the hips follow the bob. The feet stay at 122, or at 114 in a jump, so the hero does
    // not slide up and down on the ground.
    const float legTop = 92 + bob, legBottom = pose == Pose::Jump ? 114 : 122;
    Outlined(c, Line({56, legTop}, {56 - stride, legBottom}, 13), boots);
    Outlined(c, Line({72, legTop}, {72 + stride, legBottom}, 13), boots);
    // Body, with the back arm swinging and the front arm reaching to the shoulder pivot.
    Outlined(c, Ellipse(64 + lean, 80 + bob, 25, 21), tunic);
    c.Fill(RoundedRect(42 + lean, 84 + bob, 44, 7, 3), Hex(0x8A5C36));
    // The arm swings against the leg that starts at x 72: when that foot is 11.3 px forward, the
    // hand is 6.8 px back.
    const float backSwing = pose == Pose::Run ? -stride * 0.6f : 0;
    Outlined(c, Line({50 + lean, 74 + bob}, {40 + lean + backSwing, 92 + bob}, 10), skin);
    // Head, hair and headband.
    Outlined(c, Circle(66 + lean, 44 + bob, 21), skin);
    // Cutting the hair out of the head's own circle keeps it within the outline. It ends 2 px
    // below the top of the headband, which covers the join.
    c.Fill(Intersect(Circle(66 + lean, 44 + bob, 21), RoundedRect(40 + lean, 16 + bob, 52, 16, 4)),
           hair);
    c.Fill(RoundedRect(44 + lean, 30 + bob, 44, 8, 3), band);
    c.Fill(Polygon({{46 + lean, 32 + bob}, {32 + lean, 28 + bob}, {36 + lean, 40 + bob}}), band);
    // The eyes sit around x 70 while the head is centred on 66, which turns the face to the right.
    for (const float x : {64.0f, 76.0f}) {
        c.Fill(Ellipse(x + lean, 47 + bob, 3.4f, 4.6f), look::INK);
        c.Fill(Circle(x + 1 + lean, 45.5f + bob, 1.3f), Hex(0xFFFFFF));
    }
    c.Fill(Circle(80 + lean, 54 + bob, 3.5f), Hex(0xFF8A8A, 0.6f));
    c.Fill(Arc(70 + lean, 54 + bob, 5, 1.8f, 0.3f, 2.8f), look::INK);
    // The front arm ends at the shoulder pivot, where the weapon's grip sits.
    Outlined(c, Line({70 + lean, 74 + bob}, {80 + lean, 70 + bob}, 10), skin);
    return c;
}

}  // namespace

void GenerateUpgradeStageArt(Output& output) {
    output.Image("WeaponUpgrade/Stage/Grass", Grass());
    output.Image("WeaponUpgrade/Stage/Dirt", Dirt());
    output.Image("WeaponUpgrade/Stage/Platform", Platform());
    output.Image("WeaponUpgrade/Stage/Hills", Hills());
    // Each tier gets its own seed, 41 plus the tier, so blocks do not share one grain pattern.
    uint32_t seed = 41;
    for (size_t tier = 0; tier < std::size(BLOCKS); ++tier)
        output.Image("WeaponUpgrade/Stage/Block" + std::to_string(tier),
                     BlockFace(BLOCKS[tier], seed++));
    const struct {
        const char* state;
        Pose pose;
        int frames;
    } poses[] = {{"Idle", Pose::Idle, 4},
                 {"Run", Pose::Run, 6},
                 {"Jump", Pose::Jump, 2},
                 {"Attack", Pose::Attack, 4}};
    for (const auto& p : poses) {
        // The same count bounds this loop and divides the phase in Hero, so the frames always
        // cover one whole cycle.
        for (int i = 0; i < p.frames; ++i) {
            output.Image(
                "WeaponUpgrade/Character/" + std::string(p.state) + "_" + std::to_string(i),
                Hero(p.pose, i, p.frames));
        }
    }
}
