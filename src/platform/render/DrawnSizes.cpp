// DrawnSizes: noting and reporting drawn sizes (see DrawnSizes.h).
#include "platform/render/DrawnSizes.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"

namespace {

// Tracks, per asset path, the largest extents a sprite has been drawn at and folds them into a
// text report. Note fills the shared state while recording is on; MergeInto reads the old report,
// widens it with that state and rewrites the file. Both use Widen, so merging the same notes twice
// changes nothing.
struct State {
    bool recording = false;
    std::map<std::string, DrawnSizes::Drawn> noted;
};

State& S() {
    static State state;
    return state;
}

float Distance(SDL_FPoint a, SDL_FPoint b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// Each field grows on its own, so the result can mix draws: 200x50 followed by 80x120 gives
// 200x120.
void Widen(DrawnSizes::Drawn& into, const DrawnSizes::Drawn& seen) {
    into.width = std::max(into.width, seen.width);
    into.height = std::max(into.height, seen.height);
    into.pixelsWide = std::max(into.pixelsWide, seen.pixelsWide);
    into.pixelsHigh = std::max(into.pixelsHigh, seen.pixelsHigh);
}

std::map<std::string, DrawnSizes::Drawn> ReadReport(const std::string& path) {
    std::map<std::string, DrawnSizes::Drawn> report;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name;
        DrawnSizes::Drawn d;
        // A line that does not yield all five fields is skipped, and a file that cannot be opened
        // gives an empty report.
        if (fields >> name >> d.pixelsWide >> d.pixelsHigh >> d.width >> d.height)
            Widen(report[name], d);
    }
    return report;
}

}  // namespace

void DrawnSizes::Start() {
    S().noted.clear();
    S().recording = true;
}

void DrawnSizes::Stop() {
    S().recording = false;
}

bool DrawnSizes::recording() {
    return S().recording;
}

void DrawnSizes::Note(const Sprite& sprite, const Quad& quad, const DrawTarget& target) {
    if (!S().recording || sprite.assetPath.empty() || target.height <= 0) return;
    // Corners: lower-left, lower-right, upper-right, upper-left, turned or not.
    const float toReference = REFERENCE_HEIGHT / static_cast<float>(target.height);
    Drawn seen;
    // Edge lengths are used instead of a bounding box, so rotation does not inflate the size. On a
    // 540-high target the scale is 2, and a 100-pixel edge counts as 200.
    seen.width = Distance(quad.p[0], quad.p[1]) * toReference;
    seen.height = Distance(quad.p[0], quad.p[3]) * toReference;
    seen.pixelsWide = sprite.width;
    seen.pixelsHigh = sprite.height;
    Widen(S().noted[sprite.assetPath], seen);
}

const std::map<std::string, DrawnSizes::Drawn>& DrawnSizes::Noted() {
    return S().noted;
}

bool DrawnSizes::MergeInto(const std::string& path) {
    std::map<std::string, Drawn> report = ReadReport(path);
    for (const auto& [name, drawn] : S().noted)
        Widen(report[name], drawn);
    std::ofstream out(path, std::ios::trunc);
    for (const auto& [name, d] : report) {
        // Rounded up: a picture is never cut below what it covers.
        out << name << ' ' << d.pixelsWide << ' ' << d.pixelsHigh << ' ' << std::ceil(d.width)
            << ' ' << std::ceil(d.height) << '\n';
    }
    // Closing flushes buffered output, so a late write failure shows in the stream state tested
    // next.
    out.close();
    if (!out) {
        Log::Error("DrawnSizes: cannot write " + path);
        return false;
    }
    return true;
}
