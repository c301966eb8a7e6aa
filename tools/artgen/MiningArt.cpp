// MiningArt: tiles, icons, pickaxes, the digger, the traders and the mining clips (see
// MiningArt.h).
//
// Index: the ore list; tiles and cracks; icons; pickaxes; the digger; traders; clips.
// The ore list mirrors the mine and prop tables (data/KovaniWorld/Csv): a row added there
// needs its line here. Tiers pick the shared quality ramp, so a better ore and a better
// pickaxe read the same way as better goods elsewhere in the bundle.
#include "MiningArt.h"

#include <cmath>
#include <numbers>
#include <string>

#include "Look.h"
#include "Output.h"
#include "Synth.h"
#include "Text.h"

namespace {

// Paints the mining game's pictures and synthesises its clips from fixed tables and hand-placed
// shapes, then hands each result to an Output under a resource path. GenerateMiningArt drives it:
// an ORES row becomes a tile, which is reused inside that ore's mine icon, plus a prop icon; a
// PICKAXES row becomes an icon and an in-hand sprite. The helpers return a fresh Canvas or Sound,
// or draw on the one passed in, and keep no state between calls. Pictures are built back to front,
// so the order of the drawing calls decides what covers what.
constexpr float PI = std::numbers::pi_v<float>;
constexpr int TILE = 64;
constexpr int ICON = 128;
constexpr int RATE = 44100;

// ---- The ore list ------------------------------------------------------------------------

struct Ore {
    // Becomes the last part of three output paths, so it has to be unique in the table.
    // TilePicture ("Bedrock") and PropIcon ("Dirt", "Stone") also compare it as text, so renaming
    // one of those rows changes how it is drawn.
    const char* name;  // tile and icon name of the tables
    Rgba rock;         // the body of the tile
    Rgba speck;        // ore specks (same as rock: none)
    // Number of large specks; TilePicture adds a third as many small ones, rounded down, so 14
    // brings 4 more and 8 brings 2. Zero skips both passes and makes PropIcon treat the ore as
    // plain, whatever the speck colour is.
    int specks;
    // Used as an index into look::QUALITIES with no range check here, so it must stay inside that
    // table; the rows below use 0 to 4.
    size_t tier;  // quality ramp index
};

// The row order matters: GenerateMiningArt gives each row the next seed, starting at 3 for Dirt. A
// row inserted in the middle shifts the seeds of the rows after it and so redraws their grain and
// specks; one added at the end leaves the existing tiles as they were.
constexpr Ore ORES[] = {
    {"Dirt", Hex(0x8B5A2B), Hex(0xA8743E), 14, 0},
    {"Stone", Hex(0x8C8E96), Hex(0xA5A7AE), 10, 0},
    {"Coal", Hex(0x80828A), Hex(0x26262B), 9, 0},
    {"Copper", Hex(0x8A8C92), Hex(0xE08A3C), 8, 1},
    {"Iron", Hex(0x8A8A90), Hex(0xE3B48C), 8, 1},
    {"Gold", Hex(0x858790), Hex(0xFFD23A), 8, 2},
    {"Emerald", Hex(0x7E8490), Hex(0x2ECC71), 7, 2},
    {"Ruby", Hex(0x80808C), Hex(0xE6245E), 7, 3},
    {"Diamond", Hex(0x7C8290), Hex(0x6FF2FA), 7, 3},
    {"Obsidian", Hex(0x2A1E3A), Hex(0x8E5CE0), 6, 4},
    {"Bedrock", Hex(0x34343C), Hex(0x4A4A54), 0, 4},
    // The deep layers: dark deepslate, then its ores, one layer below the other.
    {"Deepslate", Hex(0x4A4C55), Hex(0x5C5F6A), 10, 4},
    {"Quartz", Hex(0x4A4C55), Hex(0xF2EEE6), 8, 3},
    {"Lapis", Hex(0x4A4C55), Hex(0x2F5FD0), 8, 3},
    {"Amethyst", Hex(0x4A4C55), Hex(0xA45EE5), 8, 3},
    {"Mithril", Hex(0x4A4C55), Hex(0xB8E6F0), 8, 3},
    {"Platinum", Hex(0x4A4C55), Hex(0xE5E4E2), 8, 3},
    {"Sapphire", Hex(0x4A4C55), Hex(0x0F52BA), 8, 3},
    {"Topaz", Hex(0x4A4C55), Hex(0xFFB347), 8, 3},
    {"Jade", Hex(0x4A4C55), Hex(0x00A86B), 8, 3},
    {"Adamant", Hex(0x4A4C55), Hex(0xD0413A), 8, 3},
    {"Starstone", Hex(0x4A4C55), Hex(0xFFF59D), 8, 3},
    {"Voidstone", Hex(0x4A4C55), Hex(0x8A2BE2), 8, 4},
    {"Moonstone", Hex(0x4A4C55), Hex(0xCFE8FF), 8, 4},
    {"Sunstone", Hex(0x4A4C55), Hex(0xFF8C00), 8, 4},
    {"Thunder", Hex(0x4A4C55), Hex(0x7DF9FF), 8, 4},
    {"Frost", Hex(0x4A4C55), Hex(0xA8E6FF), 8, 4},
    {"Flame", Hex(0x4A4C55), Hex(0xFF4500), 8, 4},
    {"Chrysoprase", Hex(0x4A4C55), Hex(0x7FD9A0), 8, 4},
    {"Amber", Hex(0x4A4C55), Hex(0xFFBF00), 8, 4},
    {"Coral", Hex(0x4A4C55), Hex(0xFF6F61), 8, 4},
    {"BlackDiamond", Hex(0x4A4C55), Hex(0x9AA0FF), 8, 4},
};

// ---- Tiles and cracks --------------------------------------------------------------------

Canvas TilePicture(const Ore& ore, uint32_t seed) {
    Canvas c(TILE, TILE);
    const Shape square = RoundedRect(0, 0, TILE, TILE, 0);
    c.Fill(square, ore.rock);
    c.Noise(square, 0.10f, 9, seed);
    if (ore.specks > 0) {
        // The noise and the two speck passes each get their own seed from the single argument, so
        // they do not share a pattern: seed 3 gives 3 for the noise, 22 for the large specks and
        // 44 for the small ones.
        c.Specks(RoundedRect(6, 6, TILE - 12, TILE - 12, 4), ore.specks, 2.5f, 5.5f, ore.speck,
                 seed * 7 + 1);
        c.Specks(RoundedRect(8, 8, TILE - 16, TILE - 16, 4), ore.specks / 3, 1.2f, 2.0f,
                 Shade(ore.speck, 0.5f), seed * 13 + 5);
    }
    // The name is wrapped in a std::string so that the text is compared and not the pointers.
    if (std::string(ore.name) == "Bedrock") {
        // Dark basalt with a lighter bevel: it reads as the frame of the world.
        c.Fill(Subtract(square, RoundedRect(5, 5, TILE - 5, TILE - 5, 0)), Hex(0x6A6A76));
        // The pass above keeps a light 5 px band along the top and left; this one keeps a dark
        // band along the bottom and right. Where they meet, at the top right and bottom left
        // corners, the dark one wins because it is painted later.
        c.Fill(Subtract(square, RoundedRect(0, 0, TILE - 5, TILE - 5, 0)), Hex(0x1C1C22));
    }
    // The rim comes last so that noise, specks and bevel cannot break it up.
    c.Stroke(square, 1.5f, Shade(ore.rock, -0.35f));
    return c;
}

// Draws one bent crack of three segments, then calls itself for a half-length branch until forks
// reaches zero. Each level adds a single branch, so forks = 2 and length 30 give arms of 30, 15
// and 7.5 px.
void Crack(Canvas& c, Point from, float angle, float length, int forks, uint32_t seed) {
    Point p = from;
    const Rgba ink = Hex(0x140C06, 0.75f);
    for (int step = 0; step < 3; ++step) {
        // The remainder is 0 to 6, so a segment turns by at most 0.36 rad either way from the
        // crack's main angle. Seed 1 gives 0, 0.12 and 0.24 rad for the three steps. The cast
        // comes before the subtraction because the remainder is unsigned and would wrap below
        // zero.
        const float a = angle + (static_cast<float>((seed * (step + 3)) % 7) - 3) * 0.12f;
        const Point q{p.x + std::cos(a) * length / 3, p.y + std::sin(a) * length / 3};
        // Each segment is thinner than the one before (2.4, 1.9, then 1.4 px), so the crack tapers
        // outwards.
        c.Fill(Line(p, q, 2.4f - static_cast<float>(step) * 0.5f), ink);
        p = q;
    }
    // The branch starts halfway along the straight direction, not on the bent path, so it may sit
    // slightly beside the drawn line.
    if (forks > 0)
        Crack(c, {from.x + std::cos(angle) * length / 2, from.y + std::sin(angle) * length / 2},
              angle + 0.7f, length / 2, forks - 1, seed + 11);
}

Canvas CrackPicture(int stage) {
    Canvas c(TILE, TILE);
    const Point centre{30, 34};
    // Stage runs from 0 to 2 and raises count, length and forks together: 2 cracks of 16 px
    // without forks, 4 of 23 px with one, 6 of 30 px with two. The longest still ends inside the
    // 64 px tile from the centre at (30, 34).
    const int lines = 2 + stage * 2;
    for (int i = 0; i < lines; ++i) {
        const float angle = static_cast<float>(i) * 2 * PI / static_cast<float>(lines) + 0.4f;
        Crack(c, centre, angle, 16.0f + static_cast<float>(stage) * 7, stage,
              static_cast<uint32_t>(i + 3 * stage));
    }
    return c;
}

// ---- Icons -------------------------------------------------------------------------------

void IconBackground(Canvas& c, size_t tier) {
    const Shape square = RoundedRect(2, 2, 124, 124, 20);
    c.Fill(square, look::QualityPaint(tier, square.Box()));
    c.InnerShadow(square, {0, 0}, 14, Hex(0x000000, 0.10f));
    c.Stroke(square, 4, Shade(look::QUALITIES[tier].colour, -0.32f));
}

/// An outlined shape with light from the upper left, as every icon of the bundle draws.
void Outlined(Canvas& c, const Shape& shape, Rgba colour) {
    // The outline is drawn first on a grown copy, so the fill then covers whatever ink falls
    // inside the shape and the visible body keeps its full size.
    c.Stroke(shape.Grown(3), 4, look::INK);
    c.Fill(shape, colour);
    // Taking away a copy moved by (3, 3) leaves a sliver along the upper left edges for the light;
    // the opposite move below leaves the lower right ones for the shade.
    c.Fill(Subtract(shape, shape.Translated(3, 3)), Hex(0xFFFFFF, 0.35f));
    c.Fill(Subtract(shape, shape.Translated(-3, -3)), Hex(0x000000, 0.22f));
}

Canvas MineIcon(const Ore& ore, const Canvas& tile) {
    Canvas c(ICON, ICON);
    IconBackground(c, ore.tier);
    // The frame is 2 px larger than the 64 px tile on each side (30 to 98 around 32 to 96). Its
    // shadow has to go under the tile and its stroke over the tile's edge.
    const Shape frame = RoundedRect(30, 30, 68, 68, 6);
    c.Shadow(frame, {2, 4}, 5, Hex(0x141028, 0.25f));
    c.Draw(tile, 32, 32);
    c.Stroke(frame, 3, look::INK);
    return c;
}

Canvas PropIcon(const Ore& ore) {
    Canvas c(ICON, ICON);
    IconBackground(c, ore.tier);
    // Bedrock is plain through its zero specks, Dirt and Stone through their names. Deepslate
    // meets none of the tests, so its lump takes the speck colour and gets the glint.
    const bool plain = ore.speck.r == ore.rock.r || ore.specks == 0 ||
                       std::string(ore.name) == "Dirt" || std::string(ore.name) == "Stone";
    const Rgba body = plain ? Shade(ore.rock, 0.1f) : ore.speck;
    const Shape lump =
        Polygon({{30, 84}, {38, 50}, {62, 34}, {90, 44}, {100, 74}, {82, 98}, {46, 100}});
    c.Shadow(lump, {3, 5}, 6, Hex(0x141028, 0.2f));
    Outlined(c, lump, body);
    c.Fill(Polygon({{46, 56}, {62, 44}, {70, 52}, {54, 64}}), Hex(0xFFFFFF, 0.45f));
    if (!plain) c.Fill(Star(86, 36, 9, 3, 4), Hex(0xFFFFFF, 0.9f));
    return c;
}

// ---- Pickaxes ----------------------------------------------------------------------------

struct PickaxeLook {
    const char* name;  // icon name of the weapon table
    Rgba head;
    size_t tier;
    bool heavy = false;  // a broader head with a dark band
};

constexpr PickaxeLook PICKAXES[] = {
    {"WoodPickaxe", Hex(0xC8945A), 0},
    {"StonePickaxe", Hex(0x9A9CA3), 0},
    {"CopperPickaxe", Hex(0xE08A3C), 1},
    {"IronPickaxe", Hex(0xDCE1E8), 1},
    {"SteelPickaxe", Hex(0xA9BCD4), 1},
    {"GoldPickaxe", Hex(0xFFC93C), 2},
    {"EmeraldPickaxe", Hex(0x2ECC71), 2},
    {"RubyPickaxe", Hex(0xE6245E), 3},
    {"DiamondPickaxe", Hex(0x6FF2FA), 3},
    {"ObsidianPickaxe", Hex(0x4A3470), 4},
    // One plain and one heavy pickaxe of each deep ore.
    {"QuartzPickaxe", Hex(0xF2EEE6), 3},
    {"QuartzHeavyPickaxe", Hex(0xF2EEE6), 3, true},
    {"LapisPickaxe", Hex(0x2F5FD0), 3},
    {"LapisHeavyPickaxe", Hex(0x2F5FD0), 3, true},
    {"AmethystPickaxe", Hex(0xA45EE5), 3},
    {"AmethystHeavyPickaxe", Hex(0xA45EE5), 3, true},
    {"MithrilPickaxe", Hex(0xB8E6F0), 3},
    {"MithrilHeavyPickaxe", Hex(0xB8E6F0), 3, true},
    {"PlatinumPickaxe", Hex(0xE5E4E2), 3},
    {"PlatinumHeavyPickaxe", Hex(0xE5E4E2), 3, true},
    {"SapphirePickaxe", Hex(0x0F52BA), 3},
    {"SapphireHeavyPickaxe", Hex(0x0F52BA), 3, true},
    {"TopazPickaxe", Hex(0xFFB347), 3},
    {"TopazHeavyPickaxe", Hex(0xFFB347), 3, true},
    {"JadePickaxe", Hex(0x00A86B), 3},
    {"JadeHeavyPickaxe", Hex(0x00A86B), 3, true},
    {"AdamantPickaxe", Hex(0xD0413A), 3},
    {"AdamantHeavyPickaxe", Hex(0xD0413A), 3, true},
    {"StarstonePickaxe", Hex(0xFFF59D), 3},
    {"StarstoneHeavyPickaxe", Hex(0xFFF59D), 3, true},
    {"VoidstonePickaxe", Hex(0x8A2BE2), 4},
    {"VoidstoneHeavyPickaxe", Hex(0x8A2BE2), 4, true},
    {"MoonstonePickaxe", Hex(0xCFE8FF), 4},
    {"MoonstoneHeavyPickaxe", Hex(0xCFE8FF), 4, true},
    {"SunstonePickaxe", Hex(0xFF8C00), 4},
    {"SunstoneHeavyPickaxe", Hex(0xFF8C00), 4, true},
    {"ThunderPickaxe", Hex(0x7DF9FF), 4},
    {"ThunderHeavyPickaxe", Hex(0x7DF9FF), 4, true},
    {"FrostPickaxe", Hex(0xA8E6FF), 4},
    {"FrostHeavyPickaxe", Hex(0xA8E6FF), 4, true},
    {"FlamePickaxe", Hex(0xFF4500), 4},
    {"FlameHeavyPickaxe", Hex(0xFF4500), 4, true},
    {"ChrysoprasePickaxe", Hex(0x7FD9A0), 4},
    {"ChrysopraseHeavyPickaxe", Hex(0x7FD9A0), 4, true},
    {"AmberPickaxe", Hex(0xFFBF00), 4},
    {"AmberHeavyPickaxe", Hex(0xFFBF00), 4, true},
    {"CoralPickaxe", Hex(0xFF6F61), 4},
    {"CoralHeavyPickaxe", Hex(0xFF6F61), 4, true},
    {"BlackDiamondPickaxe", Hex(0x9AA0FF), 4},
    {"BlackDiamondHeavyPickaxe", Hex(0x9AA0FF), 4, true},
};

/// A pickaxe lying along +x in a size x size picture: handle from the left, head at the right.
void DrawPickaxe(Canvas& c, const PickaxeLook& look, float size, float turn) {
    // The shapes are laid out on a 100-unit square, scaled to the picture and only then turned,
    // because the pivot is given in picture pixels. In a 128 px icon the factor is 1.28 and the
    // pivot (64, 64).
    const Point pivot{size / 2, size / 2};
    auto place = [&](const Shape& s) {
        const Shape scaled = s.Scaled(size / 100.0f, size / 100.0f, {0, 0});
        return turn == 0 ? scaled : scaled.Rotated(turn, pivot);
    };
    // Outlined runs on the placed shape, so the light stays at the upper left and the outline
    // keeps its pixel width whatever the turn or size. The glint at the end is shifted before
    // placing and therefore turns with the head.
    Outlined(c, place(Line({10, 52}, {80, 52}, 9)), Hex(0x8A5A30));
    const float width = look.heavy ? 16.0f : 11.0f;
    const Shape head = Union(Arc(64, 54, 36, width, -1.15f, 1.15f), Circle(82, 52, 8));
    Outlined(c, place(head), look.head);
    if (look.heavy) c.Fill(place(Circle(82, 52, 6)), Shade(look.head, -0.45f));
    c.Fill(place(Arc(64, 54, 36, 3, -0.9f, 0.2f).Translated(-2, -1)), Hex(0xFFFFFF, 0.55f));
}

Canvas PickaxeIcon(const PickaxeLook& look) {
    Canvas c(ICON, ICON);
    IconBackground(c, look.tier);
    // Turned so the head sits at the upper right, like every weapon icon of the bundle.
    Canvas pick(ICON, ICON);
    DrawPickaxe(pick, look, ICON, -PI / 4);
    c.Draw(pick, 0, 0);
    return c;
}

Canvas PickaxeSprite(const PickaxeLook& look) {
    Canvas c(100, 100);
    DrawPickaxe(c, look, 100, 0);
    return c;
}

// ---- The digger --------------------------------------------------------------------------

enum class Pose { Idle, Run, Jump };

/// The round digger with a yellow helmet and lamp, 96 px, facing right.
Canvas Digger(Pose pose, int frame, int frames) {
    Canvas c(96, 96);
    // The last frame stops one step short of a full turn, so the loop runs back into frame 0
    // without a repeated picture. frames must not be zero.
    const float phase = 2 * PI * static_cast<float>(frame) / static_cast<float>(frames);
    // Negative values lift the body, as y grows downwards. Idle sways 1.5 px both ways, while Run
    // rises twice per cycle, once per stride: its six frames give 0, -2.6, -2.6, 0, -2.6, -2.6.
    // Jump ignores the phase, so its frames are all alike.
    const float bob = pose == Pose::Idle  ? std::sin(phase) * 1.5f
                      : pose == Pose::Run ? -std::fabs(std::sin(phase)) * 3
                                          : -3;
    const Rgba overalls = Hex(0x3F7DD8), skin = Hex(0xFFD2A6), boots = Hex(0x5A3A22);
    // Legs: a stride while running, tucked in a jump.
    float stride = pose == Pose::Run ? std::sin(phase) * 10 : 0;
    // Only the tops of the legs follow the bob; the feet stay at a fixed height, so the body moves
    // over standing feet.
    const float legTop = 70 + bob, legBottom = pose == Pose::Jump ? 84 : 90;
    Outlined(c, Line({42, legTop}, {42 - stride, legBottom}, 10), boots);
    Outlined(c, Line({56, legTop}, {56 + stride, legBottom}, 10), boots);
    // Body and arms.
    const Shape body = Ellipse(48, 60 + bob, 22, 20);
    Outlined(c, body, overalls);
    // The arm swings against the front leg's stride; in a jump the fixed -14 raises the hand by
    // 8.4 px.
    const float swing = pose == Pose::Run ? -stride : pose == Pose::Jump ? -14 : 0;
    Outlined(c, Line({62, 56 + bob}, {72, 66 + bob + swing * 0.6f}, 8), skin);
    // Head, helmet and lamp.
    Outlined(c, Circle(50, 34 + bob, 17), skin);
    Outlined(c, Union(Ellipse(50, 25 + bob, 19, 11), RoundedRect(29, 25 + bob, 42, 6, 3)),
             Hex(0xFFC233));
    c.Fill(Circle(64, 24 + bob, 4.5f), Hex(0xFFF6B0));
    // A shadow without offset in the lamp's own colour serves as its glow.
    c.Shadow(Circle(64, 24 + bob, 4.5f), {0, 0}, 6, Hex(0xFFF6B0, 0.6f));
    // Big friendly eyes and cheeks.
    for (const float x : {48.0f, 58.0f}) {
        c.Fill(Ellipse(x, 36 + bob, 3.2f, 4.2f), look::INK);
        c.Fill(Circle(x + 1, 34.5f + bob, 1.2f), Hex(0xFFFFFF));
    }
    c.Fill(Circle(62, 42 + bob, 3), Hex(0xFF8A8A, 0.6f));
    c.Fill(Arc(53, 41 + bob, 4, 1.6f, 0.3f, 2.8f), look::INK);
    return c;
}

// ---- Traders -----------------------------------------------------------------------------

Canvas Trader(Rgba apron, Rgba awning, const char* glyph) {
    Canvas c(160, 160);
    // A little stall: awning, sign and counter behind the trader.
    c.Fill(RoundedRect(18, 84, 124, 70, 8), Hex(0x8A5A30));
    c.Stroke(RoundedRect(18, 84, 124, 70, 8), 3, look::INK);
    for (int i = 0; i < 4; ++i) {
        // Four stripes of 33 px cover x = 14 to 146, 4 px beyond the counter on either side.
        const float x = 14 + static_cast<float>(i) * 33;
        Outlined(c, RoundedRect(x, 8, 33, 22, 6), i % 2 == 0 ? awning : Hex(0xFFFFFF));
    }
    const Shape sign = RoundedRect(48, 34, 64, 40, 10);
    Outlined(c, sign, Hex(0xF7F4EE));
    TextStyle style;
    style.sizePixels = 30;
    style.colour = Hex(0x3A2A12);
    style.bold = true;
    // (80, 54) is the middle of the sign: 48 + 64 / 2 and 34 + 40 / 2.
    DrawText(c, glyph, {80, 54}, style);
    // The trader, round and smiling.
    Outlined(c, Ellipse(80, 130, 26, 22), apron);
    Outlined(c, Circle(80, 98, 18), Hex(0xFFD2A6));
    for (const float x : {73.0f, 87.0f})
        c.Fill(Ellipse(x, 98, 3, 4), look::INK);
    c.Fill(Arc(80, 104, 6, 2, 0.3f, 2.8f), look::INK);
    return c;
}

// ---- Clips -------------------------------------------------------------------------------

Tone Thump(float hz, float gain, float decay) {
    Tone t;
    t.wave = Wave::Sine;
    t.startHz = hz;
    // The pitch falls by an octave, 190 Hz to 95 Hz in Dig, which makes the tone read as a blow.
    t.endHz = hz * 0.5f;
    t.gain = gain;
    t.envelope = {0.002f, decay, 0, 0.03f};
    return t;
}

Tone Crunch(float gain, float lowPass, uint32_t seed) {
    Tone t;
    t.wave = Wave::Noise;
    t.gain = gain;
    t.lowPassHz = lowPass;
    t.lowPassEndHz = lowPass * 0.3f;
    t.envelope = {0.001f, 0.09f, 0, 0.04f};
    t.seed = seed;
    return t;
}

Sound Finish(Sound s, float dbfs) {
    // Softening comes before normalising, since it can lower the peak that the second call brings
    // to the wanted level. The gains in the clips below therefore set the balance between layers,
    // not the final loudness.
    SoftenEdges(s, 0.004f);
    NormalisePeak(s, dbfs);
    return s;
}

Sound Dig() {
    Sound s = OneShot(RATE);
    AddTone(s, 0, 0.05f, Thump(190, 0.7f, 0.08f));
    AddTone(s, 0, 0.04f, Crunch(0.5f, 3500, 7));
    return Finish(s, -6);
}

Sound Break() {
    Sound s = OneShot(RATE);
    AddTone(s, 0, 0.08f, Thump(140, 0.8f, 0.14f));
    AddTone(s, 0.01, 0.12f, Crunch(0.7f, 5000, 11));
    // The second, duller crunch starts 50 ms after the first, like pieces falling after the blow.
    AddTone(s, 0.06, 0.08f, Crunch(0.4f, 2500, 19));
    return Finish(s, -4);
}

Sound Coin() {
    Sound s = OneShot(RATE);
    Tone t;
    t.wave = Wave::Triangle;
    t.gain = 0.6f;
    t.envelope = {0.002f, 0.12f, 0.2f, 0.15f};
    t.startHz = MidiHz(88);
    AddTone(s, 0, 0.06f, t);
    // MIDI 93 is A6 (1760 Hz), a fourth above the first note, E6 (about 1319 Hz). It starts 10 ms
    // after the first note's 0.06 s length is over.
    t.startHz = MidiHz(93);
    AddTone(s, 0.07, 0.12f, t);
    return Finish(s, -6);
}

}  // namespace

void GenerateMiningArt(Output& output) {
    uint32_t seed = 3;
    for (const Ore& ore : ORES) {
        const Canvas tile = TilePicture(ore, seed++);
        output.Image(std::string("KovaniWorld/Tile/") + ore.name, tile);
        output.Image(std::string("KovaniWorld/Mine/") + ore.name, MineIcon(ore, tile));
        output.Image(std::string("KovaniWorld/Prop/") + ore.name, PropIcon(ore));
    }
    for (int stage = 1; stage <= 3; ++stage) {
        // File names count from 1 but CrackPicture counts from 0, so Crack1 is stage 0.
        output.Image("KovaniWorld/Tile/Crack" + std::to_string(stage), CrackPicture(stage - 1));
    }
    for (const PickaxeLook& look : PICKAXES) {
        output.Image(std::string("KovaniWorld/WeaponIcon/") + look.name, PickaxeIcon(look));
        output.Image(std::string("KovaniWorld/Pickaxe/") + look.name, PickaxeSprite(look));
    }
    const struct {
        const char* state;
        Pose pose;
        // Sets both how many files are written and the cycle length passed to Digger, so the
        // motion still closes when the number changes.
        int frames;
    } poses[] = {{"Idle", Pose::Idle, 4}, {"Run", Pose::Run, 6}, {"Jump", Pose::Jump, 4}};
    for (const auto& p : poses) {
        for (int i = 0; i < p.frames; ++i) {
            output.Image(
                "KovaniWorld/Character/Digger/" + std::string(p.state) + "_" + std::to_string(i),
                Digger(p.pose, i, p.frames));
        }
    }
    // The signs read "trade" here and "pickaxe" on the next line.
    output.Image("KovaniWorld/Character/SellNpc", Trader(Hex(0x3CC46A), Hex(0x3CC46A), "商"));
    output.Image("KovaniWorld/Character/WeaponNpc", Trader(Hex(0x8A6A9E), Hex(0xFF5E57), "镐"));
    output.Clip("KovaniWorld/Sounds/Dig", Dig());
    output.Clip("KovaniWorld/Sounds/Break", Break());
    output.Clip("KovaniWorld/Sounds/Coin", Coin());
}
