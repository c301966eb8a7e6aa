// TtfTextMeasurer: real text metrics for layout (see TtfTextMeasurer.h).
#include "platform/render/TtfTextMeasurer.h"

#include <cmath>
#include <memory>
#include <string>

#include "platform/render/Fonts.h"
#include "platform/ui/Text.h"

// Layout's font size is turned into a whole pixel size for Fonts::Measure, and the extents that
// come back are scaled by the leftover ratio.
TextMetrics TtfTextMeasurer::Measure(std::string_view utf8, const TextStyle& style,
                                     float wrapWidth) const {
    TextMetrics metrics;
    if (style.fontSize <= 0) return metrics;
    const int pixels = std::max(1, static_cast<int>(std::lround(style.fontSize)));
    const float k = style.fontSize / static_cast<float>(pixels);
    // The wrap width goes into measuring pixels first: size 14.4 gives pixels 14 and k about
    // 1.029, so a width of 100 wraps at 97. Zero or less means no wrapping.
    const int wrapPixels =
        wrapWidth > 0 ? std::max(1, static_cast<int>(std::floor(wrapWidth / k))) : 0;
    const TextExtent extent = Fonts::Measure(utf8, pixels, style.bold, wrapPixels);
    metrics.lineCount = extent.lines;
    metrics.lineHeight = extent.lineHeight * k;
    metrics.width = extent.width * k;
    metrics.height = metrics.lineHeight * static_cast<float>(extent.lines);
    return metrics;
}

bool TtfTextMeasurer::Install() {
    if (!Fonts::Init()) return false;
    Text::SetMeasurer(std::make_shared<TtfTextMeasurer>());
    return true;
}
