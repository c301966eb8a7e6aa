// Text: measurement with a cache, best fit and block alignment.
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include "platform/ui/RectTransform.h"

namespace {
// State shared by every Text. The generation starts at 1 while each label's cache generations
// start at 0, so a cache that was never filled cannot match.
struct MeasurerSlot {
    std::shared_ptr<const TextMeasurer> current;
    uint64_t generation = 1;  // bumped on every change (measurer or size scale) so caches notice
    float sizeScale = 1;
};
MeasurerSlot& Slot() {
    static MeasurerSlot slot{std::make_shared<DefaultTextMeasurer>(), 1, 1};
    return slot;
}
}  // namespace

void Text::SetMeasurer(std::shared_ptr<const TextMeasurer> measurer) {
    Slot().current = measurer ? std::move(measurer) : std::make_shared<DefaultTextMeasurer>();
    ++Slot().generation;
}

const TextMeasurer& Text::measurer() {
    return *Slot().current;
}

void Text::SetSizeScale(float scale) {
    // Infinity and NaN fall back to 1 rather than to the upper bound; a NaN kept here would never
    // equal the stored scale, so each call would void the caches.
    const float kept = std::isfinite(scale) ? std::clamp(scale, 1.0f, 2.0f) : 1.0f;
    if (kept == Slot().sizeScale) return;
    Slot().sizeScale = kept;
    ++Slot().generation;
}

float Text::sizeScale() {
    return Slot().sizeScale;
}

// Multiplies lineSpacing in itself, because it asks the measurer directly instead of going through
// MeasureAt. The 0.01 absorbs float rounding.
bool Text::FitsAt(float size, Vector2 box) const {
    const TextMetrics m = measurer().Measure(text, TextStyle{size, bold}, wrapWidth());
    return m.width <= box.x + 0.01f && m.lineCount * m.lineHeight * lineSpacing <= box.y + 0.01f;
}

// A larger text size must not push text out of the box it was designed for: the size grows
// only as far as the text still fits, found once per change of text, box or scale.
float Text::GrownFontSize() const {
    const RectTransform* rt = rectTransform();
    const float wanted = fontSize * Slot().sizeScale;
    if (!rt || wanted <= fontSize) return fontSize;
    const Vector2 box = rt->size();
    if (_grownGen == Slot().generation && _grownFrom == fontSize && _grownBox == box &&
        _grownText == text)
        return _grownSize;
    float size = fontSize;
    if (FitsAt(wanted, box)) {
        size = wanted;
    } else if (FitsAt(fontSize, box)) {
        // With fontSize 32 and scale 1.5 the search runs over 32..48. If 41 is the largest fit, it
        // tries 40, 44, 42, 41 and 41.5 and returns 41. Taking lo means the result has itself been
        // measured to fit; when even fontSize overflows, fontSize is kept.
        float lo = fontSize, hi = wanted;  // lo fits, hi does not
        while (hi - lo > 0.5f) {
            const float mid = (lo + hi) / 2;
            (FitsAt(mid, box) ? lo : hi) = mid;
        }
        size = lo;
    }
    _grownGen = Slot().generation;
    _grownFrom = fontSize;
    _grownBox = box;
    _grownText = text;
    _grownSize = size;
    return size;
}

TextMetrics Text::MeasureAt(float size, float wrapW) const {
    if (_cacheMeasurerGen == Slot().generation && _cacheSize == size && _cacheWrap == wrapW &&
        _cacheSpacing == lineSpacing && _cacheBold == bold && _cacheText == text) {
        return _cacheMetrics;
    }
    TextMetrics m = measurer().Measure(text, TextStyle{size, bold}, wrapW);
    // From here on lineHeight includes the spacing, so callers must not multiply again: 3 lines of
    // 40 at spacing 1.2 give lineHeight 48 and height 144.
    m.lineHeight *= lineSpacing;
    m.height = m.lineCount * m.lineHeight;
    _cacheMeasurerGen = Slot().generation;
    _cacheSize = size;
    _cacheWrap = wrapW;
    _cacheSpacing = lineSpacing;
    _cacheBold = bold;
    _cacheText = text;
    _cacheMetrics = m;
    return m;
}

float Text::wrapWidth() const {
    const RectTransform* rt = rectTransform();
    // At least 1, because a width of 0 means no wrapping and a collapsed rect would otherwise
    // switch it off.
    return wrap && rt ? std::max(rt->size().x, 1.0f) : 0;
}

float Text::effectiveFontSize() const {
    const RectTransform* rt = rectTransform();
    // Best fit works only from its own min and max; fontSize and the size scale do not set its
    // result.
    if (!bestFit || !rt) return GrownFontSize();
    const Vector2 box = rt->size();
    const float wrapW = wrapWidth();
    if (_fitMeasurerGen == Slot().generation && _fitBox == box && _fitWrap == wrapW &&
        _fitMin == bestFitMinSize && _fitMax == bestFitMaxSize && _fitSpacing == lineSpacing &&
        _fitBold == bold && _fitText == text) {
        return _fitSize;
    }
    _fitSize = BestFitSize(box, wrapW);
    _fitMeasurerGen = Slot().generation;
    _fitBox = box;
    _fitWrap = wrapW;
    _fitMin = bestFitMinSize;
    _fitMax = bestFitMaxSize;
    _fitSpacing = lineSpacing;
    _fitBold = bold;
    _fitText = text;
    return _fitSize;
}

// The largest whole size that fits the box, found by bisection over the allowed range.
float Text::BestFitSize(Vector2 box, float wrapW) const {
    int lo = static_cast<int>(std::ceil(bestFitMinSize));
    int hi = static_cast<int>(std::floor(bestFitMaxSize));
    // No whole size lies in the range, as with 10.2..10.8 (lo 11, hi 10), so the minimum is
    // returned unmeasured.
    if (hi < lo) return bestFitMinSize;
    auto fits = [&](int size) {
        const TextMetrics m =
            measurer().Measure(text, TextStyle{static_cast<float>(size), bold}, wrapW);
        return m.width <= box.x + 0.01f &&
               m.lineCount * m.lineHeight * lineSpacing <= box.y + 0.01f;
    };
    // Even the smallest size overflows; it is used anyway. Past this point lo always fits.
    if (!fits(lo)) return static_cast<float>(lo);
    while (lo < hi) {
        // Rounds up so the loop ends: with lo 10 and hi 11, rounding down would give 10 again and
        // lo would never move.
        const int mid = (lo + hi + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return static_cast<float>(lo);
}

TextMetrics Text::Measure() const {
    return MeasureAt(effectiveFontSize(), wrapWidth());
}

Rect Text::TextBlockRect() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return {};
    const Rect r = rt->rect();
    const TextMetrics m = Measure();
    const int index = static_cast<int>(alignment);
    // Relies on TextAnchor's row-by-row order: MiddleRight is 5, so column 2, row 1. Each step
    // shifts the block by half the spare space.
    const int column = index % 3, row = index / 3;
    const float x = r.x + (r.width - m.width) * 0.5f * static_cast<float>(column);
    // y grows upwards, so the block hangs from yMax. A block taller than the rect has negative
    // spare space: upper alignment overflows downwards, lower alignment upwards.
    const float y = r.yMax() - m.height - (r.height - m.height) * 0.5f * static_cast<float>(row);
    return {x, y, m.width, m.height};
}

uint64_t Text::layoutInputsHash() const {
    LayoutHash h;
    h.Mix(static_cast<uint64_t>(std::hash<std::string_view>{}(text)));
    h.Mix(fontSize);
    h.Mix(lineSpacing);
    // Separate bits keep bold without wrap distinct from wrap without bold.
    h.Mix(static_cast<uint64_t>(bold) | static_cast<uint64_t>(wrap) << 1);
    h.Mix(Slot().generation);
    return h.value;
}

float Text::preferredWidth() const {
    // Uses fontSize, not effectiveFontSize(), which reads the rect that layout may size from this
    // answer.
    return MeasureAt(fontSize, 0).width;
}

float Text::preferredHeight() const {
    return MeasureAt(fontSize, wrapWidth()).height;
}
