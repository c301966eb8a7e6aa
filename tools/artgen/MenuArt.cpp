// MenuArt: item icons, quality backgrounds, hub backgrounds, featured panels, map cards
// (see MenuArt.h).
//
// Index: the item list; item icons; quality backgrounds; the school and diggings
// backgrounds; featured-game panels; map cards. The item list mirrors the campus goods
// table (data/Data/Brindor/GoodsDataManager.json): a row added there needs its line here,
// and the raid's tests check that every row's icon exists. An icon shows its item as a
// colour emoji (Emoji.h) or, where none fits, as a drawn picture; only without the emoji
// font does an item that has no drawing fall back to the first character of its name.
// Pictures hold no words otherwise; the scenes write their own texts.
#include "MenuArt.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <utility>

#include "Emoji.h"
#include "Look.h"
#include "Output.h"
#include "Text.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr int SCREEN_W = 1920;
constexpr int SCREEN_H = 1080;

// ---- The item list ------------------------------------------------------------------------

// A picture drawn where no emoji shows the thing, inside the 128 px icon.
using DrawnPicture = void (*)(Canvas&);

struct Item {
    const char* path;    // under "Brindor/Icon/"
    const char* name;    // the row's name; its first character is the missing-font fallback
    int quality;         // GoodsQuality number
    const char* emoji;   // the colour emoji that shows it, or null
    DrawnPicture drawn;  // drawn instead when there is no emoji (or the font lacks it)
};

// ---- Drawn pictures ---------------------------------------------------------------------
// Flat outlined shapes in the bundle's ink, light from the upper left, like the emoji.

void Outlined(Canvas& c, const Shape& shape, Rgba colour) {
    c.Stroke(shape.Grown(3), 4, look::INK);
    c.Fill(shape, colour);
    c.Fill(Subtract(shape, shape.Translated(3, 3)), Hex(0xFFFFFF, 0.35f));
}

void DrawEraser(Canvas& c) {
    const Shape body = RoundedRect(26, 46, 76, 40, 8).Rotated(-0.35f, {64, 66});
    const Shape sleeve = RoundedRect(54, 44, 50, 44, 4).Rotated(-0.35f, {64, 66});
    Outlined(c, body, Hex(0xFF8FA8));
    Outlined(c, Intersect(sleeve, body.Grown(1)), Hex(0x4F8FE8));
}

void DrawSeal(Canvas& c) {
    // A square red seal on a short handle, with its red print beside it.
    c.Fill(RoundedRect(22, 78, 40, 34, 4), Hex(0xD92D2D, 0.85f));
    c.Fill(RoundedRect(30, 86, 24, 18, 2), Hex(0xFFFFFF, 0.6f));
    Outlined(c, RoundedRect(58, 24, 26, 38, 10), Hex(0xB5623A));
    Outlined(c, RoundedRect(48, 60, 46, 16, 4), Hex(0xE0A860));
    Outlined(c, RoundedRect(50, 76, 42, 30, 4), Hex(0xD92D2D));
}

void DrawMop(Canvas& c) {
    Outlined(c, Line({88, 16}, {60, 82}, 7), Hex(0xC8945A));
    Outlined(c, RoundedRect(40, 78, 44, 12, 4).Rotated(0.4f, {62, 84}), Hex(0x5FA8FF));
    for (int i = 0; i < 6; ++i) {
        const float x = 38.0f + 8.0f * static_cast<float>(i);
        Outlined(c, Line({x + 6, 90}, {x, 114}, 5), Hex(0xE8E4DA));
    }
}

void DrawPaperBall(Canvas& c) {
    const Shape ball =
        Polygon({{40, 44}, {62, 30}, {88, 38}, {100, 62}, {92, 90}, {66, 102}, {38, 92}, {28, 66}});
    Outlined(c, ball, Hex(0xF4F1E8));
    for (const auto& [a, b] : {std::pair<Point, Point>{{44, 50}, {70, 62}},
                               {{70, 62}, {88, 48}},
                               {{70, 62}, {66, 92}},
                               {{40, 78}, {70, 62}}})
        c.Fill(Line(a, b, 2.5f), Hex(0x9A9484));
    c.Fill(Line({50, 40}, {52, 60}, 2), Hex(0x7FA8E0, 0.7f));  // the ruled lines of the page
}

void DrawSlingshot(Canvas& c) {
    const Rgba wood = Hex(0xA8703E);
    Outlined(c,
             Union(Line({64, 112}, {64, 70}, 12),
                   Union(Line({64, 72}, {36, 30}, 11), Line({64, 72}, {92, 30}, 11))),
             wood);
    c.Fill(Line({36, 32}, {64, 56}, 4), Hex(0xE2503C));
    c.Fill(Line({92, 32}, {64, 56}, 4), Hex(0xE2503C));
    Outlined(c, Circle(64, 56, 8), Hex(0x8C8E96));
}

void DrawChalkShooter(Canvas& c) {
    // Sticks of chalk flying to the upper right, with their dust behind them.
    for (int i = 0; i < 3; ++i) {
        const float o = 22.0f * static_cast<float>(i);
        c.Fill(Circle(30 + o * 0.4f, 98 - o, 6), Hex(0xFFFFFF, 0.4f));
        Outlined(c, Line({40 + o, 92 - o}, {66 + o, 66 - o}, 11),
                 i == 1 ? Hex(0xFFE08A) : Hex(0xFFFFFF));
    }
}

void DrawPointer(Canvas& c) {
    Outlined(c, Line({24, 108}, {100, 24}, 7), Hex(0xB5823E));
    Outlined(c, Line({24, 108}, {42, 88}, 11), Hex(0x6B4226));
    Outlined(c, Circle(100, 24, 6), Hex(0xE8E4DA));
}

void DrawLaserPointer(Canvas& c) {
    c.Shadow(Line({62, 66}, {112, 16}, 4), {0, 0}, 8, Hex(0xFF2020, 0.6f));
    c.Fill(Line({62, 66}, {112, 16}, 4), Hex(0xFF3A3A));
    Outlined(c, Line({20, 108}, {62, 66}, 14), Hex(0x3B4A66));
    Outlined(c, Circle(40, 88, 4), Hex(0xFF5E57));
    c.Fill(Star(112, 16, 10, 3, 4), Hex(0xFFFFFF, 0.9f));
}

void DrawRainbowSaber(Canvas& c) {
    const Shape blade = Line({46, 82}, {104, 24}, 14);
    c.Shadow(blade, {0, 0}, 10, Hex(0xFFFFFF, 0.8f));
    c.Stroke(blade.Grown(3), 4, look::INK);
    c.Fill(blade, Paint::Linear({46, 82}, {104, 24}, look::RainbowStops()));
    Outlined(c, Line({22, 106}, {46, 82}, 14), Hex(0x4A4A56));
    Outlined(c, Line({36, 78}, {50, 92}, 6), Hex(0xC9CED6));
}

constexpr Item GOODS[] = {
    {"Goods/Eraser", "橡皮擦", 0, nullptr, DrawEraser},
    {"Goods/Glue", "胶水", 0, "🧴", nullptr},
    {"Goods/Pencil", "铅笔", 0, "✏️", nullptr},
    {"Goods/Notebook", "作业本", 0, "📓", nullptr},
    {"Goods/ChalkBox", "粉笔盒", 0, "🖍️", nullptr},
    {"Goods/SetSquare", "三角尺", 0, "📐", nullptr},
    {"Goods/Badge", "校徽", 0, "📛", nullptr},
    {"Goods/MealCard", "饭卡", 0, "💳", nullptr},
    {"Goods/Timetable", "课程表", 0, "📅", nullptr},
    {"Goods/Thermos", "保温杯", 1, "☕", nullptr},
    {"Goods/Calculator", "计算器", 1, "🧮", nullptr},
    {"Goods/Basketball", "篮球", 1, "🏀", nullptr},
    {"Goods/Uniform", "校服", 1, "👕", nullptr},
    {"Goods/Dictionary", "字典", 1, "📕", nullptr},
    {"Goods/Headphones", "耳机", 1, "🎧", nullptr},
    {"Goods/DeskLamp", "台灯", 1, "💡", nullptr},
    {"Goods/Medal", "竞赛奖牌", 2, "🏅", nullptr},
    {"Goods/Guitar", "吉他", 2, "🎸", nullptr},
    {"Goods/Keyboard", "电子琴", 2, "🎹", nullptr},
    {"Goods/Microscope", "显微镜", 2, "🔬", nullptr},
    {"Goods/Tablet", "平板电脑", 2, "📱", nullptr},
    {"Goods/Telescope", "天文望远镜", 2, "🔭", nullptr},
    {"Goods/LabKey", "实验室钥匙", 3, "🔑", nullptr},
    {"Goods/Globe", "古董地球仪", 3, "🌏", nullptr},
    {"Goods/PrincipalSeal", "校长印章", 3, nullptr, DrawSeal},
    {"Goods/GoldenMic", "金话筒", 3, "🎤", nullptr},
    {"Goods/Recommendation", "保送推荐信", 3, "✉️", nullptr},
    {"Goods/Meteorite", "水晶陨石", 4, "☄️", nullptr},
    {"Goods/ChampionBanner", "状元锦旗", 4, "🚩", nullptr},
    {"Goods/HistoryScroll", "百年校史卷轴", 4, "📜", nullptr},
    {"Goods/SchoolTreasure", "镇校之宝", 4, "🏆", nullptr},
};

constexpr Item WEAPONS[] = {
    {"Weapon/Fist", "拳头", 0, "👊", nullptr},
    {"Weapon/WoodenRuler", "木尺", 0, "📏", nullptr},
    {"Weapon/Broom", "扫把", 0, "🧹", nullptr},
    {"Weapon/PaperBall", "纸团", 0, nullptr, DrawPaperBall},
    {"Weapon/Slingshot", "弹弓", 0, nullptr, DrawSlingshot},
    {"Weapon/Mop", "拖把", 1, nullptr, DrawMop},
    {"Weapon/Racket", "羽毛球拍", 1, "🏸", nullptr},
    {"Weapon/ChalkShooter", "粉笔弹", 1, nullptr, DrawChalkShooter},
    {"Weapon/WaterGun", "水枪", 1, "🔫", nullptr},
    {"Weapon/Pointer", "教鞭", 2, nullptr, DrawPointer},
    {"Weapon/BaseballBat", "棒球棍", 2, "🏏", nullptr},
    {"Weapon/ToyCrossbow", "玩具弩", 2, "🏹", nullptr},
    {"Weapon/Bokken", "武士木刀", 3, "🗡️", nullptr},
    {"Weapon/LaserPointer", "激光笔", 3, nullptr, DrawLaserPointer},
    {"Weapon/RainbowSaber", "彩虹光剑", 4, nullptr, DrawRainbowSaber},
    {"Weapon/StarStaff", "星辰法杖", 4, "🪄", nullptr},
};

/// The first UTF-8 character of a text.
std::string FirstCharacter(const char* text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return std::string(text, length);
}

// ---- Item icons -----------------------------------------------------------------------------

constexpr int ICON = 128;
constexpr int PICTURE = 92;  // the emoji's box inside the icon, clear of the rim

/// The rounded square every icon stands on: the quality's paint with a darker rim.
void IconBase(Canvas& canvas, int quality) {
    const Shape square = RoundedRect(4, 4, 120, 120, 22);
    canvas.Shadow(square, {0, 3}, 4, Hex(0x000000, 0.25f));
    canvas.Fill(square, look::QualityPaint(static_cast<size_t>(quality), square.Box()));
    const Rgba rim = quality == 4
                         ? Hex(0x7A4FC9)
                         : Shade(look::QUALITIES[static_cast<size_t>(quality)].colour, -0.35f);
    canvas.Stroke(square, 4, rim);
    canvas.Fill(RoundedRect(14, 10, 100, 26, 13), Hex(0xFFFFFF, 0.22f));
}

/// Weapons carry a small dark tab with a blade in the upper left, so a weapon never reads
/// as a good of the same look.
void WeaponTab(Canvas& canvas) {
    const Shape tab = RoundedRect(8, 8, 34, 34, Corners{18, 4, 4, 4});
    canvas.Fill(tab, Hex(0x2B2340, 0.82f));
    canvas.Fill(Polygon({{16, 36}, {13, 33}, {32, 13}, {37, 11}, {35, 16}}), Hex(0xFFFFFF));
    canvas.Fill(Line({12, 28}, {20, 36}, 3), Hex(0xFFC233));
}

/// The item's first character: only when the emoji font is missing and nothing is drawn.
void LetterFallback(Canvas& canvas, const Item& item) {
    TextStyle glyph;
    glyph.sizePixels = 68;
    glyph.colour = Hex(0xFFFFFF);
    glyph.outlinePixels = 4;
    glyph.outlineColour = Hex(0x2B2340, 0.9f);
    glyph.bold = true;
    DrawText(canvas, FirstCharacter(item.name), {64, 68}, glyph);
}

/// The picture of the item: its emoji, else its drawing, else its letter.
void ItemPicture(Canvas& canvas, const Item& item) {
    if (item.emoji != nullptr) {
        if (std::optional<Canvas> picture = RenderEmoji(item.emoji, PICTURE, PICTURE)) {
            const int at = (ICON - PICTURE) / 2;
            canvas.Shadow(Ellipse(64, 104, 34, 7), {0, 0}, 6, Hex(0x141028, 0.30f));
            canvas.Draw(*picture, at, at + 2);
            return;
        }
    }
    if (item.drawn != nullptr) {
        item.drawn(canvas);
        return;
    }
    LetterFallback(canvas, item);
}

void ItemIcon(Output& output, const Item& item, bool weapon) {
    Canvas canvas(ICON, ICON);
    IconBase(canvas, item.quality);
    ItemPicture(canvas, item);
    if (weapon) WeaponTab(canvas);
    output.Image(std::string("Brindor/Icon/") + item.path, canvas);
}

void ItemIcons(Output& output) {
    for (const Item& item : GOODS)
        ItemIcon(output, item, false);
    for (const Item& item : WEAPONS)
        ItemIcon(output, item, true);
}

// ---- Quality backgrounds ----------------------------------------------------------------

/// The card behind an item in lists and slots: the quality's paint with soft diagonal bands.
void QualityBackground(Output& output, size_t quality) {
    Canvas canvas(128, 128);
    const Shape card = RoundedRect(2, 2, 124, 124, 20);
    canvas.Fill(card, look::QualityPaint(quality, card.Box()));
    for (int band = 0; band < 4; ++band) {
        const float x = -40.0f + 48.0f * static_cast<float>(band);
        canvas.Fill(Intersect(card, Line({x, 140}, {x + 140, 0}, 12)), Hex(0xFFFFFF, 0.10f));
    }
    canvas.InnerShadow(card, {0, 0}, 16, Hex(0x000000, 0.12f));
    const Rgba rim = quality == 4 ? Hex(0x7A4FC9) : Shade(look::QUALITIES[quality].colour, -0.32f);
    canvas.Stroke(card, 4, rim);
    output.Image("Brindor/QualityBG/" + std::string(look::QUALITIES[quality].name), canvas);
}

// ---- Backgrounds --------------------------------------------------------------------------

/// A school building: a block with rows of lit windows and a flat roof band.
void Building(Canvas& canvas, float x, float baseY, float w, float h, Rgba wall, int seed) {
    const Shape block = RoundedRect(x, baseY - h, w, h, 10);
    canvas.Fill(block, Paint::Vertical(baseY - h, baseY, Shade(wall, 0.08f), Shade(wall, -0.10f)));
    canvas.Fill(RoundedRect(x - 8, baseY - h - 14, w + 16, 22, 8), Shade(wall, -0.25f));
    const int columns = static_cast<int>(w / 56);
    const int rows = static_cast<int>((h - 40) / 64);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const bool lit = ((r * 7 + c * 3 + seed) % 5) != 0;
            const float wx =
                x + 18 + static_cast<float>(c) * ((w - 36) / static_cast<float>(columns));
            const float wy = baseY - h + 26 + static_cast<float>(r) * 64;
            canvas.Fill(RoundedRect(wx, wy, 30, 38, 5), lit ? Hex(0xFFE9A8) : Hex(0x8FA7C9));
        }
    }
}

/// A round tree on a short trunk.
void Tree(Canvas& canvas, float x, float baseY, float size, Rgba leaves) {
    canvas.Fill(RoundedRect(x - size * 0.08f, baseY - size * 0.9f, size * 0.16f, size * 0.9f, 4),
                Hex(0x7A5534));
    canvas.Fill(Circle(x, baseY - size, size * 0.55f), leaves);
    canvas.Fill(Circle(x - size * 0.2f, baseY - size * 1.15f, size * 0.22f), Shade(leaves, 0.18f));
}

void SchoolBackground(Output& output) {
    Canvas canvas(SCREEN_W, SCREEN_H);
    canvas.FillAll(Paint::Vertical(0, SCREEN_H, Hex(0x6EC3FF), Hex(0xCDEBFF)));
    canvas.Shadow(Circle(1650, 170, 80), {0, 0}, 180, Hex(0xFFF4C2, 0.8f));
    canvas.Fill(Circle(1650, 170, 70), Hex(0xFFF1B0));
    for (int i = 0; i < 4; ++i) {
        const float cx = 220.0f + 430.0f * static_cast<float>(i);
        const float cy = 150.0f + 50.0f * static_cast<float>(i % 2);
        canvas.Fill(Union(Ellipse(cx, cy, 110, 36), Ellipse(cx + 50, cy - 24, 70, 36)),
                    Hex(0xFFFFFF, 0.75f));
    }
    const float ground = 860;
    Building(canvas, 120, ground, 520, 360, Hex(0xF2C9A0), 1);
    Building(canvas, 1280, ground, 560, 420, Hex(0xE8B890), 3);
    // The main hall with its clock tower in the middle.
    Building(canvas, 700, ground, 520, 300, Hex(0xF6D7B4), 2);
    canvas.Fill(RoundedRect(900, ground - 460, 120, 170, 8), Hex(0xE9C29A));
    canvas.Fill(Polygon({{890, ground - 458}, {960, ground - 540}, {1030, ground - 458}}),
                Hex(0xD9695F));
    canvas.Fill(Circle(960, ground - 400, 38), Hex(0xFFFFFF));
    canvas.Stroke(Circle(960, ground - 400, 38), 5, Hex(0x7A5534));
    canvas.Fill(Line({960, ground - 400}, {960, ground - 426}, 5), Hex(0x3A2A12));
    canvas.Fill(Line({960, ground - 400}, {980, ground - 392}, 5), Hex(0x3A2A12));
    canvas.Fill(RoundedRect(0, ground, SCREEN_W, SCREEN_H - ground, 0),
                Paint::Vertical(ground, SCREEN_H, Hex(0x8FD27A), Hex(0x5FAE5A)));
    // The running track in front of the buildings.
    canvas.Fill(Ellipse(960, 1010, 860, 70), Hex(0xE07A5F));
    canvas.Fill(Ellipse(960, 1010, 780, 44), Hex(0x8FD27A));
    for (float x : {60.0f, 680.0f, 1240.0f, 1860.0f})
        Tree(canvas, x, ground + 20, 110, Hex(0x4CAF50));
    // A soft veil at the top keeps the title readable.
    canvas.Fill(RoundedRect(0, 0, SCREEN_W, 300, 0),
                Paint::Vertical(0, 300, Hex(0x1E2140, 0.35f), Hex(0x1E2140, 0.0f)));
    output.Image("Menu/SchoolBG", canvas);
}

void DiggingsBackground(Output& output) {
    Canvas canvas(SCREEN_W, SCREEN_H);
    canvas.FillAll(Paint::Vertical(0, SCREEN_H, Hex(0xF5A25D), Hex(0x6B3A5A)));
    canvas.Fill(Circle(480, 300, 110), Hex(0xFFD98A, 0.9f));
    canvas.Fill(Polygon({{-100, 760},
                         {380, 330},
                         {760, 700},
                         {1100, 380},
                         {1500, 720},
                         {1800, 420},
                         {2100, 760}}),
                Hex(0x8C4E4A));
    canvas.Fill(Polygon({{-100, 860},
                         {300, 560},
                         {700, 820},
                         {1200, 560},
                         {1650, 840},
                         {2100, 600},
                         {2100, 900}}),
                Hex(0x6E3B40));
    // Layers of earth with ore specks along the bottom.
    const Shape earth = RoundedRect(0, 820, SCREEN_W, SCREEN_H - 820, 0);
    canvas.Fill(earth, Paint::Vertical(820, SCREEN_H, Hex(0x7A4A2E), Hex(0x4A2C1E)));
    canvas.Noise(earth, 0.06f, 28, 11);
    canvas.Specks(earth, 60, 4, 9, Hex(0xFFC233, 0.8f), 5);
    canvas.Specks(earth, 40, 4, 8, Hex(0x7FE0FF, 0.7f), 9);
    canvas.Fill(RoundedRect(0, 0, SCREEN_W, 300, 0),
                Paint::Vertical(0, 300, Hex(0x1E2140, 0.35f), Hex(0x1E2140, 0.0f)));
    output.Image("Menu/DiggingsBG", canvas);
}

// ---- Featured-game panels ---------------------------------------------------------------

constexpr int PANEL_W = 880;
constexpr int PANEL_H = 560;

/// The card every featured panel draws on: a rounded illustrated window in a light frame.
Canvas PanelCard(Rgba top, Rgba bottom) {
    Canvas canvas(PANEL_W, PANEL_H);
    const Shape frame = RoundedRect(12, 8, PANEL_W - 24, PANEL_H - 28, 28);
    look::DrawPanel(canvas, frame);
    const Shape window = RoundedRect(32, 28, PANEL_W - 64, PANEL_H - 150, 20);
    canvas.Fill(window, Paint::Vertical(28, PANEL_H - 122, top, bottom));
    return canvas;
}

void FinishPanel(Output& output, Canvas& canvas, const std::string& path) {
    const Shape window = RoundedRect(32, 28, PANEL_W - 64, PANEL_H - 150, 20);
    canvas.InnerShadow(window, {0, 4}, 10, Hex(0x000000, 0.25f));
    canvas.Stroke(window, 3, Hex(0xFFFFFF, 0.7f));
    output.Image(path, canvas);
}

void KovaniPanel(Output& output) {
    Canvas canvas = PanelCard(Hex(0x9C6B45), Hex(0x5B3A26));
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 11; ++column) {
            const float x = 52 + static_cast<float>(column) * 72;
            const float y = 150 + static_cast<float>(row) * 64;
            const Shape tile = RoundedRect(x, y, 64, 58, 8);
            canvas.Fill(tile, Hex(row == 0 ? 0x8A5A3A : 0x6E4A33));
            canvas.Stroke(tile, 2, Hex(0x3E2A1E));
            if ((row * 5 + column * 3) % 7 == 1)
                canvas.Specks(tile, 5, 4, 7, Hex(0xFFC233),
                              static_cast<uint32_t>(row * 31 + column));
            if ((row * 3 + column * 5) % 9 == 2)
                canvas.Specks(tile, 4, 4, 7, Hex(0x7FE0FF),
                              static_cast<uint32_t>(row * 17 + column));
        }
    }
    canvas.Fill(Line({560, 110}, {700, 250}, 16), Hex(0x9A6A3E));
    canvas.Fill(Arc(650, 160, 90, 18, PI * 1.05f, PI * 1.6f), Hex(0xC9D3E0));
    canvas.Fill(Circle(240, 110, 40), Hex(0xFFD36B));
    canvas.Stroke(Circle(240, 110, 40), 4, Hex(0x3A2A12));
    canvas.Fill(Circle(228, 104, 6), Hex(0x3A2A12));
    canvas.Fill(Circle(254, 104, 6), Hex(0x3A2A12));
    FinishPanel(output, canvas, "Menu/Panel/Kovani");
}

void BrindorPanel(Output& output) {
    Canvas canvas = PanelCard(Hex(0x7CC8FF), Hex(0xBFE6C0));
    Building(canvas, 70, 400, 300, 220, Hex(0xF2C9A0), 4);
    Building(canvas, 520, 400, 300, 260, Hex(0xE8B890), 1);
    canvas.Fill(RoundedRect(32, 400, PANEL_W - 64, 30, 0), Hex(0x6FBF5F));
    // A loot box with its lid open and goods glowing out of it.
    const Shape box = RoundedRect(360, 270, 160, 110, 12);
    canvas.Shadow(Circle(440, 260, 60), {0, 0}, 90, Hex(0xFFE14D, 0.6f));
    canvas.Fill(box, Paint::Vertical(270, 380, Hex(0xC98A4B), Hex(0x8C5A2E)));
    canvas.Stroke(box, 4, Hex(0x5A3A1E));
    canvas.Fill(RoundedRect(350, 236, 180, 34, 10), Hex(0xB07A40));
    canvas.Fill(RoundedRect(426, 300, 28, 30, 6), Hex(0xFFD24A));
    canvas.Fill(Star(400, 200, 22, 10, 5), Hex(0xFFE14D));
    canvas.Fill(Star(480, 180, 16, 7, 5), Hex(0xFF9ECF));
    FinishPanel(output, canvas, "Menu/Panel/Brindor");
}

void WeaponUpgradePanel(Output& output) {
    Canvas canvas = PanelCard(Hex(0x3A2E5A), Hex(0xB85A3C));
    canvas.Shadow(Circle(440, 300, 80), {0, 0}, 160, Hex(0xFF8A3A, 0.6f));
    // An anvil with a glowing sword above it.
    canvas.Fill(Polygon({{300, 330},
                         {580, 330},
                         {540, 370},
                         {490, 370},
                         {490, 420},
                         {390, 420},
                         {390, 370},
                         {340, 370}}),
                Hex(0x2B2638));
    const Shape blade = Polygon({{440, 90}, {460, 120}, {460, 280}, {420, 280}, {420, 120}});
    canvas.Fill(blade, Paint::Vertical(90, 280, Hex(0xFFFFFF), Hex(0xB8C6DA)));
    canvas.Stroke(blade, 3, Hex(0x5A6A88));
    canvas.Fill(RoundedRect(390, 280, 100, 18, 8), Hex(0xFFC233));
    canvas.Fill(RoundedRect(430, 296, 20, 36, 6), Hex(0x7A5534));
    canvas.Specks(RoundedRect(250, 120, 380, 220, 0), 24, 2, 5, Hex(0xFFD36B, 0.9f), 3);
    for (float x : {130.0f, 750.0f}) {
        const Shape block = RoundedRect(x - 50, 300, 100, 100, 12);
        canvas.Fill(block, Hex(x < 400 ? 0xFF6B6B : 0x5FA8FF));
        canvas.Stroke(block, 4, Hex(0x2B2340, 0.6f));
    }
    FinishPanel(output, canvas, "Menu/Panel/WeaponUpgrade");
}

// ---- Map cards --------------------------------------------------------------------------

struct MapCard {
    const char* path;
    uint32_t colour;
    int roofs;  // how many buildings the card's skyline shows
};

constexpr MapCard MAP_CARDS[] = {
    {"PrimarySchool", 0x7CC8FF, 2}, {"JuniorSection", 0x8FD27A, 3}, {"Gymnasium", 0xFFB86B, 1},
    {"LeisureArea", 0x6FDDC8, 0},   {"Observatory", 0x8F86FF, 1},   {"Canteen", 0xFF9E7A, 2},
    {"Laboratory", 0x5FA8FF, 3},    {"HighSchool", 0xC08CFF, 2},
};

void MapCardPicture(Output& output, const MapCard& card) {
    Canvas canvas(360, 240);
    const Shape body = RoundedRect(6, 4, 348, 226, 24);
    canvas.Shadow(body, {0, 4}, 6, look::SHADOW);
    const Rgba sky = Hex(card.colour);
    canvas.Fill(body, Paint::Vertical(4, 230, Shade(sky, 0.25f), sky));
    const Shape ground = Intersect(body, RoundedRect(6, 170, 348, 60, 0));
    canvas.Fill(ground, Shade(sky, -0.25f));
    for (int i = 0; i < card.roofs; ++i) {
        const float x = 40 + static_cast<float>(i) * 100;
        canvas.Fill(RoundedRect(x, 90 - static_cast<float>(i % 2) * 24, 84,
                                84 + static_cast<float>(i % 2) * 24, 8),
                    Hex(0xFFFFFF, 0.55f));
    }
    if (card.roofs == 0) {
        Tree(canvas, 90, 176, 70, Hex(0x3E9E5A));
        Tree(canvas, 250, 176, 60, Hex(0x3E9E5A));
    }
    canvas.Stroke(body, 4, Hex(0xFFFFFF, 0.85f));
    output.Image(std::string("Menu/Map/") + card.path, canvas);
}

}  // namespace

void GenerateMenuArt(Output& output) {
    ItemIcons(output);
    for (size_t q = 0; q < look::QUALITIES.size(); ++q)
        QualityBackground(output, q);
    SchoolBackground(output);
    DiggingsBackground(output);
    KovaniPanel(output);
    BrindorPanel(output);
    WeaponUpgradePanel(output);
    for (const MapCard& card : MAP_CARDS)
        MapCardPicture(output, card);
}
