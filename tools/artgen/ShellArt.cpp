// ShellArt: menu and health-notice backgrounds, curtain, toast bar (see ShellArt.h).
//
// The full-screen pictures are 1920x1080, the reference resolution. They hold no text:
// the scenes draw their own words over them, so the wording can change without new art.
#include "ShellArt.h"

#include "Look.h"
#include "Output.h"

namespace {

constexpr int SCREEN_W = 1920;
constexpr int SCREEN_H = 1080;

void MenuBackground(Output& output) {
    Canvas canvas(SCREEN_W, SCREEN_H);
    canvas.FillAll(Paint::Vertical(0, SCREEN_H, look::MENU_TOP, look::MENU_BOTTOM));
    // A few large, faint glows keep the gradient from looking flat behind the panels.
    canvas.Shadow(Circle(320, 260, 160), {0, 0}, 420, Hex(0x6F6BFF, 0.10f));
    canvas.Shadow(Circle(1600, 820, 200), {0, 0}, 460, Hex(0x8A5CFF, 0.09f));
    canvas.Shadow(Circle(1180, 140, 90), {0, 0}, 260, Hex(0x5FA8FF, 0.07f));
    const Shape sky = RoundedRect(0, 0, SCREEN_W, SCREEN_H * 0.65f, 0);
    canvas.Specks(sky, 70, 1.0f, 2.4f, Hex(0xFFFFFF, 0.30f), 2024);
    canvas.Specks(sky, 12, 2.4f, 3.4f, Hex(0xFFF3C4, 0.45f), 77);
    // Rounded hills along the bottom edge, one tone lighter than the sky.
    canvas.Fill(Ellipse(420, 1180, 760, 220), Hex(0x3A4277, 0.55f));
    canvas.Fill(Ellipse(1500, 1210, 860, 240), Hex(0x353C6E, 0.6f));
    output.Image("Shell/MenuBackground", canvas);
}

/// The emblem of the notice: a round badge with a shield that holds a heart.
void HealthEmblem(Canvas& canvas, float cx, float cy) {
    const Shape badge = Circle(cx, cy, 118);
    canvas.Shadow(badge, {0, 6}, 14, Hex(0x2E5A48, 0.25f));
    canvas.Fill(badge, Hex(0xFFFFFF));
    canvas.Stroke(badge, 10, Hex(0x7CCB9B));
    const Shape shield = Polygon({{cx - 62, cy - 58},
                                  {cx, cy - 80},
                                  {cx + 62, cy - 58},
                                  {cx + 56, cy + 20},
                                  {cx, cy + 78},
                                  {cx - 56, cy + 20}});
    const Shape rounded = shield.Grown(6);
    canvas.Fill(rounded, Paint::Vertical(cy - 86, cy + 84, Hex(0x77D39F), Hex(0x44AE78)));
    canvas.Stroke(rounded, 4, Hex(0x2F8F5E));
    canvas.Fill(Heart(cx, cy - 4, 72), Hex(0xFFFFFF));
}

void HealthBackground(Output& output) {
    Canvas canvas(SCREEN_W, SCREEN_H);
    canvas.FillAll(Paint::Vertical(0, SCREEN_H, Hex(0xE9F7EF), Hex(0xD2E5F7)));
    canvas.Fill(Ellipse(360, 1160, 820, 260), Hex(0xBFE3CF, 0.8f));
    canvas.Fill(Ellipse(1560, 1190, 900, 280), Hex(0xA9D8BE, 0.8f));
    canvas.Shadow(Circle(1640, 180, 70), {0, 0}, 160, Hex(0xFFF1B8, 0.7f));
    HealthEmblem(canvas, 960, 240);
    // A quiet card for the notice's text.
    const Shape card = RoundedRect(360, 420, 1200, 500, 32);
    canvas.Shadow(card, {0, 6}, 16, Hex(0x2E5A48, 0.12f));
    canvas.Fill(card, Hex(0xFFFFFF, 0.62f));
    canvas.Stroke(card, 3, Hex(0xFFFFFF, 0.9f));
    output.Image("Shell/Health/Background", canvas);
}

void Curtain(Output& output) {
    Canvas canvas(SCREEN_W, SCREEN_H);
    canvas.FillAll(Hex(0x000000));
    output.Image("Shell/Curtain", canvas);
}

void Toast(Output& output) {
    Canvas canvas(200, 96);
    const Shape pill = RoundedRect(8, 6, 184, 80, 40);
    canvas.Shadow(pill, {0, 3}, 8, Hex(0x000000, 0.35f));
    canvas.Fill(pill, Hex(0x18162A, 0.84f));
    canvas.Stroke(pill, 2, Hex(0xFFFFFF, 0.16f));
    output.SlicedImage("Shell/Toast", canvas, {48, 48, 46, 50, 8, 8, 6, 10});
}

}  // namespace

void GenerateShellArt(Output& output) {
    MenuBackground(output);
    HealthBackground(output);
    Curtain(output);
    Toast(output);
}
