// TtfTextMeasurer: the UI toolkit's text measurer with real font metrics (SDL2_ttf).
//
// Measures at the nearest whole pixel size and scales the answer back to the asked size, so
// the result is linear in fontSize as layout expects. Wrapping follows the renderer's own
// line breaking exactly (Fonts::WrapLines), so a label measured by layout is drawn with the
// same lines. Works headless: SDL_ttf needs no video driver. Depends on Fonts and the UI
// toolkit's TextMeasurer interface.
#pragma once

#include "platform/ui/TextMeasurer.h"

class TtfTextMeasurer : public TextMeasurer {
public:
    TextMetrics Measure(std::string_view utf8, const TextStyle& style,
                        float wrapWidth) const override;

    /// Makes this the measurer of every Text; false (the default estimate stays) without a font.
    static bool Install();
};
