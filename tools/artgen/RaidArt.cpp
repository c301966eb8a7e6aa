// RaidArt: the campus raid's art and sounds (see RaidArt.h).
//
// Tiles are 64 px squares with a darker rim and a little noise (LOOK.md); furniture and
// trees stand on a transparent ground so the floor layer shows round them. Faces are 128 px;
// each look is a colour emoji when the font is there, otherwise a drawn round face of the
// same mood, so a machine without the font still gets a dozen distinct looks.
//
// Index: tiles; furniture; markers and effects; faces; sounds; the domain.
#include "RaidArt.h"

#include <cmath>
#include <numbers>
#include <string>

#include "Emoji.h"
#include "Look.h"
#include "Output.h"
#include "Synth.h"

namespace {

// Paints the raid's floor tiles, furniture, markers and faces and synthesises its sounds, each in
// a small function that returns a finished Canvas or Sound. GenerateRaidArt calls them and passes
// the results to an Output under their resource paths. Floor is the base that Planks, Checker and
// Water draw over, and Court is Planks in another colour. Faces try the emoji renderer first and
// fall back to DrawnFace, while the sounds are mixed from Noise and Sweep layers and end in
// Finish.
constexpr float PI = std::numbers::pi_v<float>;
constexpr int TILE = 64;
constexpr int FACE = 128;
constexpr int RATE = 44100;

// ---- Tiles -------------------------------------------------------------------------------

Canvas Floor(Rgba base, float noise, uint32_t seed) {
    Canvas c(TILE, TILE);
    const Shape square = RoundedRect(0, 0, TILE, TILE, 0);
    c.Fill(square, base);
    c.Noise(square, noise, 8, seed);
    // Stroked after the noise so the rim keeps one even colour.
    c.Stroke(square, 1.0f, Shade(base, -0.18f));
    return c;
}

Canvas Planks(Rgba base, uint32_t seed) {
    Canvas c = Floor(base, 0.06f, seed);
    // The seams straddle y = 16, 32 and 48 and so make four boards. The two upright joints sit in
    // the first and third board at different x, so they do not line up.
    for (int i = 1; i < 4; ++i)
        c.Fill(RoundedRect(0, i * 16.0f - 1, TILE, 2, 0), Shade(base, -0.22f));
    c.Fill(RoundedRect(30, 0, 2, 16, 0), Shade(base, -0.2f));
    c.Fill(RoundedRect(12, 32, 2, 16, 0), Shade(base, -0.2f));
    return c;
}

Canvas Checker(Rgba a, Rgba b, int cells, uint32_t seed) {
    Canvas c = Floor(a, 0.03f, seed);
    // cells must be above zero, and even if the pattern is to carry on across tiles: with 2 or 4
    // cells the last one of a row differs from the first one of the next tile, while an odd number
    // would put two of the same colour side by side.
    const float cell = static_cast<float>(TILE) / cells;
    for (int y = 0; y < cells; ++y)
        for (int x = 0; x < cells; ++x)
            if ((x + y) % 2) c.Fill(RoundedRect(x * cell, y * cell, cell, cell, 0), b);
    // The squares of colour b cover part of the rim that Floor drew, so it is drawn again, a
    // little darker.
    c.Stroke(RoundedRect(0, 0, TILE, TILE, 0), 1.0f, Shade(a, -0.25f));
    return c;
}

Canvas Wall() {
    const Rgba brick = Hex(0x6B5E75);
    Canvas c(TILE, TILE);
    const Shape square = RoundedRect(0, 0, TILE, TILE, 0);
    // This darker ground is the mortar: bricks of 30 x 14 px in cells of 32 x 16 px leave 2 px of
    // it showing between them.
    c.Fill(square, Shade(brick, -0.25f));
    for (int row = 0; row < 4; ++row) {
        const float shift = row % 2 ? 16 : 0;
        // Starts at -1 so that the shifted rows also fill their left edge. In an odd row the last
        // visible brick spans x = 49 to 79 and is cut at 64; the brick at -15 to 15 is its other
        // half, so the bond runs on into the next tile.
        for (int col = -1; col < 3; ++col) {
            const float x = col * 32 + shift + 1;
            c.Fill(RoundedRect(x, row * 16.0f + 1, 30, 14, 3), brick);
        }
    }
    c.Noise(square, 0.07f, 6, 41);
    c.Fill(RoundedRect(0, 0, TILE, 3, 0), Shade(brick, 0.25f));  // a lit top edge
    c.Stroke(square, 1.5f, Shade(brick, -0.45f));
    return c;
}

Canvas Court() {
    return Planks(Hex(0xE3A25B), 51);  // lines would repeat on every tile; the court is plain
}

Canvas Water() {
    Canvas c = Floor(Hex(0x4FA9E8), 0.05f, 61);
    for (int i = 0; i < 3; ++i) {
        const float y = 14 + i * 18.0f;
        // With y growing downwards, angles between PI and 2 PI lie above the centre, so these arcs
        // are crests. The frown in DrawnFace works the same way, and its smile uses angles below
        // PI.
        c.Fill(Arc(20 + i * 8.0f, y, 10, 2.5f, PI * 1.1f, PI * 1.9f), Hex(0xFFFFFF, 0.55f));
    }
    return c;
}

// ---- Furniture ---------------------------------------------------------------------------

Canvas Desk() {
    Canvas c(TILE, TILE);
    const Shape top = RoundedRect(3, 8, 58, 44, 6);
    c.Shadow(top, {0, 4}, 4, look::SHADOW);
    c.Fill(top, Hex(0x9A6B3F));
    c.Stroke(top, 2.5f, Hex(0x5E3D20));
    c.Fill(RoundedRect(10, 16, 20, 14, 2), Hex(0xF4F1E8));  // an open book
    c.Fill(RoundedRect(40, 20, 12, 3, 1), Hex(0xE0483E));   // a pencil
    return c;
}

Canvas Shelf() {
    Canvas c(TILE, TILE);
    const Shape body = RoundedRect(2, 2, 60, 60, 5);
    c.Fill(body, Hex(0x7A4E2E));
    const Rgba spines[] = {Hex(0xE0483E), Hex(0x3D8BEB), Hex(0xFFC233),
                           Hex(0x3CC46A), Hex(0xA45CFF), Hex(0xF7F4EE)};
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 6; ++i)
            c.Fill(RoundedRect(7 + i * 8.5f, 7 + row * 19.0f, 6.5f, 15, 1),
                   spines[(row * 2 + i) % 6]);
    c.Stroke(body, 2.5f, Hex(0x4A2E18));
    return c;
}

Canvas Tree() {
    Canvas c(TILE, TILE);
    // One merged shape, so that shadow, noise and outline follow the whole crown and no circle
    // edge shows inside it.
    const Shape crown = Union(Union(Circle(24, 26, 18), Circle(40, 24, 18)), Circle(32, 40, 19));
    c.Shadow(crown, {2, 5}, 5, look::SHADOW);
    c.Fill(crown, Hex(0x3E8B3A));
    c.Noise(crown, 0.12f, 6, 71);
    c.Fill(Circle(26, 22, 7), Hex(0x6BBF4E, 0.8f));
    c.Stroke(crown, 2.0f, Hex(0x245A22));
    return c;
}

Canvas Bench() {
    Canvas c(TILE, TILE);
    const Shape seat = RoundedRect(2, 18, 60, 28, 6);
    c.Shadow(seat, {0, 4}, 4, look::SHADOW);
    c.Fill(seat, Hex(0x5A6E8C));
    c.Fill(RoundedRect(6, 24, 52, 4, 2), Shade(Hex(0x5A6E8C), 0.25f));
    c.Stroke(seat, 2.0f, Hex(0x34405A));
    return c;
}

// ---- Markers and effects -----------------------------------------------------------------

Canvas ExitPad() {
    Canvas c(128, 128);
    const Shape pad = RoundedRect(4, 4, 120, 120, 18);
    c.Fill(pad, Hex(0x3CC46A, 0.35f));
    c.Stroke(pad, 5, Hex(0x3CC46A, 0.9f));
    for (int i = 0; i < 3; ++i) {  // chevrons pointing out of the map: "this way out"
        const float y = 30 + i * 26.0f;
        // The tip is at y and the wings 14 px lower, so the chevrons point to the top of the
        // picture. They fade downwards, with opacities of 0.85, 0.65 and 0.45.
        c.Fill(Polygon(
                   {{40, y + 14}, {64, y}, {88, y + 14}, {88, y + 24}, {64, y + 10}, {40, y + 24}}),
               Hex(0xFFFFFF, 0.85f - i * 0.2f));
    }
    return c;
}

Canvas FactionRing() {
    Canvas c(96, 96);
    c.Fill(Ellipse(48, 52, 42, 36), Hex(0xFFFFFF, 0.22f));
    c.Fill(Ring(48, 52, 38, 6), Hex(0xFFFFFF, 0.95f));
    return c;
}

// Two horns above the ring: enemies are told from allies by shape as well as by colour.
Canvas FactionHorns() {
    Canvas c(96, 96);
    // The feet of the horns lie about 38 px from (48, 52), which is the radius and centre of the
    // ring in FactionRing, on a canvas of the same size. Moving the ring means moving these points
    // too. The right horn mirrors the left about x = 48.
    for (const Shape& horn :
         {Polygon({{16, 30}, {6, 2}, {42, 15}}), Polygon({{80, 30}, {90, 2}, {54, 15}})}) {
        c.Fill(horn, Hex(0xFFFFFF, 0.95f));  // tinted by the ring's colour
        c.Stroke(horn, 3, Hex(0x2B2340, 0.9f));
    }
    return c;
}

Canvas Bullet() {  // a chalk pellet with a soft glow, readable on every floor
    Canvas c(40, 40);
    c.Fill(Circle(20, 20, 18), Hex(0xFFE27A, 0.35f));
    c.Fill(Circle(20, 20, 11), Hex(0xFFF6D8));
    c.Stroke(Circle(20, 20, 11), 3, Hex(0xE8A23A));
    return c;
}

Canvas DieMark() {
    Canvas c(96, 96);
    c.Fill(Ellipse(48, 54, 40, 30), Hex(0x2B2340, 0.45f));
    c.Fill(Line({30, 34}, {66, 70}, 9), Hex(0xF7F4EE, 0.9f));
    c.Fill(Line({66, 34}, {30, 70}, 9), Hex(0xF7F4EE, 0.9f));
    return c;
}

Canvas PickupGlow() {
    Canvas c(96, 96);
    // Six faint discs of radius 48 down to 8 lie on top of each other, so the glow builds up
    // inwards: one layer of 0.08 at the edge, six in the middle, about 0.39 together.
    for (int i = 6; i >= 1; --i)
        c.Fill(Circle(48, 48, 8.0f * i), Hex(0xFFD24A, 0.08f));
    c.Fill(Ring(48, 48, 34, 3), Hex(0xFFD24A, 0.8f));
    return c;
}

// ---- Faces -------------------------------------------------------------------------------

struct Look {
    const char* name;   // file name under "EmojiSkin/"
    const char* emoji;  // one code point
    uint32_t skin;      // the drawn face's colour
    // Picks the eyes and mouth in DrawnFace. Moods 2 and 5 change only the eyes or add ears and
    // share the smile of mood 0, which is also what an unlisted number would get.
    int mood;           // drawn face: 0 smile, 1 grin, 2 cool, 3 frown, 4 surprise, 5 cat
};

// The first row is special: GenerateRaidArt also writes its drawn version as the character's
// default face, so reordering the rows changes that picture.
constexpr Look LOOKS[] = {
    {"Face01", "😀", 0xFFC94A, 1},    {"Face02", "😎", 0xFFB84A, 2},
    {"Face03", "🤓", 0xFFD36A, 0}, {"Face04", "😈", 0xA45CFF, 3},
    {"Face05", "🤠", 0xFFC24A, 0}, {"Face06", "😺", 0xFFB35C, 5},
    {"Face07", "🐻", 0xB07A4A, 0},    {"Face08", "🐼", 0xF2F2F2, 4},
    {"Face09", "🐸", 0x6BC24E, 1},    {"Face10", "🤖", 0x9AA8B8, 4},
    {"Face11", "👻", 0xEDEFF5, 4},    {"Face12", "🦊", 0xF08A3A, 5},
    {"Face13", "🐯", 0xF5A43A, 1},    {"Face14", "😡", 0xFF6A4A, 3},
};

Canvas DrawnFace(const Look& look) {
    Canvas c(FACE, FACE);
    const Rgba skin = Hex(look.skin);
    // The parameter look does not hide the namespace here, because a name in front of :: is looked
    // up only among namespaces, types and templates whose specialisations are types.
    const Rgba ink = look::INK;
    const Shape head = Circle(64, 66, 54);
    // Drawn before the head so that the head covers the base of the ears.
    if (look.mood == 5) {  // ears
        c.Fill(Polygon({{22, 40}, {30, 6}, {54, 26}}), skin);
        c.Fill(Polygon({{106, 40}, {98, 6}, {74, 26}}), skin);
    }
    c.Shadow(head, {0, 4}, 5, look::SHADOW);
    c.Fill(head, skin);
    c.Fill(Circle(48, 48, 16), Hex(0xFFFFFF, 0.25f));
    c.Stroke(head, 4, Shade(skin, -0.45f));
    if (look.mood == 2) {  // sunglasses
        c.Fill(RoundedRect(26, 48, 32, 20, 8), ink);
        c.Fill(RoundedRect(70, 48, 32, 20, 8), ink);
        c.Fill(RoundedRect(56, 52, 16, 4, 2), ink);
    } else {
        const float eye = look.mood == 4 ? 11 : 8;
        c.Fill(Circle(46, 58, eye), Hex(0xFFFFFF));
        c.Fill(Circle(82, 58, eye), Hex(0xFFFFFF));
        c.Fill(Circle(47, 59, eye * 0.55f), ink);
        c.Fill(Circle(83, 59, eye * 0.55f), ink);
    }
    if (look.mood == 3) {  // angry brows and a frown
        c.Fill(Line({32, 40}, {56, 48}, 5), ink);
        c.Fill(Line({96, 40}, {72, 48}, 5), ink);
        c.Fill(Arc(64, 100, 16, 5, PI * 1.15f, PI * 1.85f), ink);
    } else if (look.mood == 4) {
        c.Fill(Circle(64, 92, 9), ink);
    } else if (look.mood == 1) {
        // Cutting the disc at y = 80 leaves its lower part, a mouth with a flat top, and the teeth
        // on the next line sit along that edge.
        c.Fill(Intersect(Circle(64, 78, 24), RoundedRect(36, 80, 56, 30, 0)), ink);
        c.Fill(RoundedRect(50, 80, 28, 6, 2), Hex(0xFFFFFF));
    } else {
        c.Fill(Arc(64, 74, 20, 5, PI * 0.2f, PI * 0.8f), ink);
    }
    c.Fill(Circle(30, 80, 7), Hex(0xFF7A8A, 0.45f));
    c.Fill(Circle(98, 80, 7), Hex(0xFF7A8A, 0.45f));
    return c;
}

Canvas Face(const Look& look) {
    // An empty result means the emoji could not be rendered. skin and mood should be filled in for
    // every row, since they decide the picture in that case.
    if (std::optional<Canvas> emoji = RenderEmoji(look.emoji, FACE, FACE)) return *emoji;
    return DrawnFace(look);
}

// ---- Sounds ------------------------------------------------------------------------------

Sound Finish(Sound sound, float dbfs) {
    // Edges first, then the peak, so that softening cannot pull the clip below the level asked
    // for. -12 dBFS is about a quarter of full scale, -9 about 0.35.
    SoftenEdges(sound, 0.002f);
    NormalisePeak(sound, dbfs);
    return sound;
}

Tone Noise(float gain, float from, float to, float decay, uint32_t seed) {
    Tone t;
    t.wave = Wave::Noise;
    t.gain = gain;
    // The low-pass moves from one cut-off to the other: falling values, as in Shot, dull the noise
    // as it fades, and rising ones, as in Swing, brighten it.
    t.lowPassHz = from;
    t.lowPassEndHz = to;
    t.envelope = {0.002f, decay, 0.0f, 0.03f};
    t.seed = seed;
    return t;
}

Tone Sweep(Wave wave, float from, float to, float seconds, float gain, float decay) {
    Tone t;
    t.wave = wave;
    t.startHz = from;
    t.endHz = to;
    // The length of the pitch slide is set apart from the decay; in Hit the slide takes 0.08 s and
    // the decay 0.09 s.
    t.sweepSeconds = seconds;
    t.gain = gain;
    t.envelope = {0.002f, decay, 0.0f, 0.04f};
    return t;
}

Sound Shot() {  // a soft chalk "pff"
    Sound s = OneShot(RATE);
    AddTone(s, 0, 0.03f, Noise(0.6f, 5000, 900, 0.06f, 11));
    AddTone(s, 0, 0.04f, Sweep(Wave::Sine, 900, 300, 0.06f, 0.35f, 0.06f));
    return Finish(s, -9);
}

Sound Swing() {  // a whoosh
    Sound s = OneShot(RATE);
    Tone whoosh = Noise(0.5f, 600, 2600, 0.12f, 23);
    // Replaces the whole envelope that Noise set. A 30 ms attack in place of 2 ms lets the sound
    // swell instead of starting with a click.
    whoosh.envelope = {0.03f, 0.1f, 0.0f, 0.04f};
    AddTone(s, 0, 0.08f, whoosh);
    return Finish(s, -12);
}

Sound Hit() {  // a padded thump
    Sound s = OneShot(RATE);
    AddTone(s, 0, 0.05f, Sweep(Wave::Sine, 220, 90, 0.08f, 0.7f, 0.09f));
    // A very short burst over the low sweep gives the thump a clear onset.
    AddTone(s, 0, 0.015f, Noise(0.35f, 3000, 800, 0.03f, 31));
    return Finish(s, -9);
}

Sound Death() {  // a short falling "bwoop"
    Sound s = OneShot(RATE);
    AddTone(s, 0, 0.18f, Sweep(Wave::Triangle, 520, 140, 0.25f, 0.6f, 0.25f));
    AddTone(s, 0.05, 0.02f, Noise(0.2f, 2000, 400, 0.08f, 37));
    return Finish(s, -10);
}

}  // namespace

void GenerateRaidArt(Output& output) {
    // The seeds are written out per tile, here or inside the drawing function, so adding or moving
    // a line leaves the grain of the other tiles unchanged.
    output.Image("Brindor/Tiles/Corridor", Floor(Hex(0xD9D4C7), 0.05f, 1));
    output.Image("Brindor/Tiles/Classroom", Planks(Hex(0xC89B6A), 2));
    output.Image("Brindor/Tiles/Wall", Wall());
    output.Image("Brindor/Tiles/Grass", Floor(Hex(0x7CC05A), 0.12f, 4));
    output.Image("Brindor/Tiles/Court", Court());
    output.Image("Brindor/Tiles/Canteen", Checker(Hex(0xEEEEE6), Hex(0xD6DCE4), 2, 6));
    output.Image("Brindor/Tiles/Lab", Checker(Hex(0xCFE6F4), Hex(0xB7D6EC), 4, 7));
    output.Image("Brindor/Tiles/Path", Floor(Hex(0xB8AE9C), 0.1f, 8));
    output.Image("Brindor/Tiles/Desk", Desk());
    output.Image("Brindor/Tiles/Shelf", Shelf());
    output.Image("Brindor/Tiles/Tree", Tree());
    output.Image("Brindor/Tiles/Water", Water());
    output.Image("Brindor/Tiles/Bench", Bench());
    output.Image("Brindor/Tiles/ExitPad", ExitPad());
    output.Image("Brindor/Character/Ring", FactionRing());
    output.Image("Brindor/Character/Horns", FactionHorns());
    // Calls DrawnFace directly, not Face, so this picture does not depend on the emoji font.
    output.Image("Brindor/Character/Face", DrawnFace(LOOKS[0]));
    output.Image("Brindor/Bullet/Bullet", Bullet());
    output.Image("Brindor/FX/DieMark", DieMark());
    output.Image("Brindor/FX/PickupGlow", PickupGlow());
    for (const Look& look : LOOKS)
        output.Image(std::string("EmojiSkin/") + look.name, Face(look));
    output.Clip("Audio/Raid/Shot", Shot());
    output.Clip("Audio/Raid/Swing", Swing());
    output.Clip("Audio/Raid/Hit", Hit());
    output.Clip("Audio/Raid/Death", Death());
}
