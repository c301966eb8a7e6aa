// PacingPlot: the plot of a pacing run (see PacingPlot.h).
#include "PacingPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "Canvas.h"
#include "Output.h"
#include "Shape.h"
#include "Text.h"

namespace {

// Draws a run's tier and income curves on a fixed-size canvas and saves it as an image.
// WritePacingPlot first takes its scales from the log, then places grid, labels and curves through
// the same three mappings, so they stay aligned when the plot area changes. Later fills cover
// earlier ones, hence the grid first, the axes next and the curves on top.
constexpr int WIDTH = 1200, HEIGHT = 560;
constexpr float LEFT = 90, RIGHT = 1100, TOP = 70, BOTTOM = 480;  // the plot area, pixels
const Rgba INK = Hex(0x2B2440);
const Rgba GRID = Hex(0xDAD6E4);
const Rgba TIER = Hex(0x3C7BE0);
const Rgba INCOME = Hex(0xE0763C);

void Label(Canvas& c, const std::string& text, Point at, Rgba colour, float size = 20) {
    TextStyle style;
    style.sizePixels = size;
    style.colour = colour;
    DrawText(c, text, at, style);
}

std::string Number(double v) {
    char text[32];
    // Large values are shortened in units of 10,000 and 100,000,000, so 100,000 becomes 10万.
    // Decimals are rounded away, which loses nothing for the powers of ten used as scale labels.
    if (v >= 1e8)
        std::snprintf(text, sizeof text, "%.0f亿", v / 1e8);
    else if (v >= 1e4)
        std::snprintf(text, sizeof text, "%.0f万", v / 1e4);
    else
        std::snprintf(text, sizeof text, "%.0f", v);
    return text;
}

}  // namespace

bool WritePacingPlot(const PacingLog& log, const std::string& title, const std::string& file) {
    const auto& rows = log.rows();
    if (rows.empty()) return false;
    Canvas c(WIDTH, HEIGHT);
    c.Fill(RoundedRect(0, 0, WIDTH, HEIGHT, 0), Hex(0xFFFFFF));
    // At least one minute, so that a log with only the row at 0 does not divide by zero in x.
    const double minutes = std::max(rows.back().seconds / 60.0, 1.0);
    const double tiers = std::max(log.lastTier(), 1);
    // Starting at 10 gives the scale at least one decade, so yIncome can divide by it even when
    // nothing was earned.
    double topIncome = 10;
    for (const PacingRow& r : rows)
        topIncome = std::max(topIncome, r.incomePerMinute);
    // Rounded up to a whole decade: a peak of 2500 gives 4, so the scale tops out at 10,000.
    const double decades = std::ceil(std::log10(topIncome));
    auto x = [&](double m) { return static_cast<float>(LEFT + (RIGHT - LEFT) * m / minutes); };
    auto yTier = [&](double t) { return static_cast<float>(BOTTOM - (BOTTOM - TOP) * t / tiers); };
    auto yIncome = [&](double v) {
        // Incomes below 1 sit on the bottom line, as their logarithm would be negative, or
        // infinite at zero.
        const double l = v < 1 ? 0 : std::log10(v);
        return static_cast<float>(BOTTOM - (BOTTOM - TOP) * l / decades);
    };
    // Grid: every 30 minutes across, every tenth of the tiers up.
    for (double m = 0; m <= minutes + 1e-6; m += 30) {
        c.Fill(Line({x(m), TOP}, {x(m), BOTTOM}, 1), GRID);
        Label(c, std::to_string(static_cast<int>(m)), {x(m), BOTTOM + 22}, INK, 18);
    }
    // Whole-number division: 25 tiers give a step of 2 and labels 0 to 24, while fewer than 20
    // tiers are labelled one by one.
    const int tierStep = std::max(1, static_cast<int>(tiers) / 10);
    for (int t = 0; t <= tiers; t += tierStep) {
        c.Fill(Line({LEFT, yTier(t)}, {RIGHT, yTier(t)}, 1), GRID);
        Label(c, std::to_string(t), {LEFT - 26, yTier(t)}, TIER, 18);
    }
    for (int d = 0; d <= decades; ++d)
        Label(c, Number(std::pow(10.0, d)), {RIGHT + 44, yIncome(std::pow(10.0, d))}, INCOME, 18);
    c.Fill(Line({LEFT, BOTTOM}, {RIGHT, BOTTOM}, 2), INK);
    c.Fill(Line({LEFT, TOP}, {LEFT, BOTTOM}, 2), INK);
    c.Fill(Line({RIGHT, TOP}, {RIGHT, BOTTOM}, 2), INK);
    for (size_t i = 1; i < rows.size(); ++i) {
        const PacingRow& a = rows[i - 1];
        const PacingRow& b = rows[i];
        const float xa = x(a.seconds / 60), xb = x(b.seconds / 60);
        c.Fill(Line({xa, yIncome(a.incomePerMinute)}, {xb, yIncome(b.incomePerMinute)}, 3), INCOME);
        // The old tier is held flat until the next row's time and then jumps upright, so no slope
        // suggests tiers in between. It also shows a drop when the ladder starts again.
        c.Fill(Line({xa, yTier(a.tier)}, {xb, yTier(a.tier)}, 3), TIER);
        if (b.tier != a.tier) c.Fill(Line({xb, yTier(a.tier)}, {xb, yTier(b.tier)}, 3), TIER);
    }
    Label(c, title, {WIDTH / 2.0f, 30}, INK, 26);
    Label(c, "分钟", {(LEFT + RIGHT) / 2, BOTTOM + 54}, INK, 20);
    Label(c, "阶 tier", {LEFT - 30, TOP - 30}, TIER, 20);
    Label(c, "每分钟收入 (对数)", {RIGHT - 20, TOP - 30}, INCOME, 20);
    const std::filesystem::path path(file);
    // The folder and the bare name are passed separately; a file given without a folder goes to
    // the current one.
    Output out(path.parent_path().empty() ? "." : path.parent_path());
    out.Image(path.stem().string(), c);
    ShutdownText();  // the font is not needed again
    return out.Ok();
}
