// TextMeasurer: how big a UTF-8 string is at a font size, with optional wrapping.
//
// Layout (Text's preferred size, best fit) asks the measurer installed with
// Text::SetMeasurer. Headless runs use DefaultTextMeasurer, a fixed-advance estimate; the
// renderer installs one with real font metrics. A measurer must be linear enough in fontSize
// that canvas units and pixels agree after the canvas scale.
#pragma once

#include <string_view>

struct TextStyle {
    float fontSize = 32;  // canvas units (pixels at scale 1)
    bool bold = false;
};

struct TextMetrics {
    float width = 0;       // widest line, same units as fontSize
    float height = 0;      // lineCount * lineHeight
    int lineCount = 0;     // 0 for the empty string
    float lineHeight = 0;  // distance between baselines
};

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    /// Measures `utf8` (\n breaks lines); wrapWidth > 0 wraps lines longer than it.
    virtual TextMetrics Measure(std::string_view utf8, const TextStyle& style,
                                float wrapWidth) const = 0;
};

/// Headless estimate: CJK and full-width characters advance fontSize, others 0.55 * fontSize;
/// lines are 1.2 * fontSize apart. Wraps at spaces, or between any two characters of a word
/// that does not fit (CJK text has no spaces).
class DefaultTextMeasurer : public TextMeasurer {
public:
    TextMetrics Measure(std::string_view utf8, const TextStyle& style,
                        float wrapWidth) const override;
    /// Advance of one code point at a font size.
    static float Advance(char32_t codePoint, float fontSize);
};
