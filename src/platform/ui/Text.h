// Text: a UTF-8 label drawn inside its rect.
//
// The renderer draws `text` at effectiveFontSize() * the canvas scale in pixels, wrapped at
// the rect width when `wrap` is on, each line aligned and the block placed by `alignment`.
// Lines are lineHeight * lineSpacing apart. Labels do not take pointer hits by default, so a
// tap on a button's label reaches the button.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/TextMeasurer.h"

/// Where a block sits in a rect; also the child alignment of layout groups.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic, public ILayoutElement {
public:
    Text() { raycastTarget = false; }

    std::string text;
    /// Canvas units.
    float fontSize = 32;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Wrap at the rect width (on), or let lines run past it (off).
    bool wrap = true;
    /// Multiplier of the line distance.
    float lineSpacing = 1;
    /// Shrink (or grow) the font between bestFitMinSize and bestFitMaxSize to fit the rect.
    bool bestFit = false;
    float bestFitMinSize = 10;
    float bestFitMaxSize = 40;

    /// The font size drawn: the best fit for the rect, or fontSize grown by the size scale as
    /// far as the text still fits its rect (never below fontSize).
    float effectiveFontSize() const;
    /// The wrap width used for drawing and measuring, canvas units (0: no wrapping).
    float wrapWidth() const;
    /// Size of the text as drawn in its rect, canvas units.
    TextMetrics Measure() const;
    /// The rect (local, canvas units) that the text block covers once aligned.
    Rect TextBlockRect() const;

    // Layout: preferred width is the unwrapped width; preferred height is the height wrapped
    // at the current rect width.
    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    /// What the sizes are measured from (text, size, weight, wrapping, spacing, measurer);
    /// the wrap width comes from the rect, which layout watches on its own.
    uint64_t layoutInputsHash() const override;

    /// Installs the measurer every Text uses (null restores the default).
    static void SetMeasurer(std::shared_ptr<const TextMeasurer> measurer);
    static const TextMeasurer& measurer();
    /// The player's text size for every Text, 1 = as designed (kept within 1..2).
    static void SetSizeScale(float scale);
    static float sizeScale();

private:
    TextMetrics MeasureAt(float fontSize, float wrapWidth) const;
    float BestFitSize(Vector2 box, float wrapWidth) const;
    bool FitsAt(float size, Vector2 box) const;
    float GrownFontSize() const;

    // Measurement cache: the last question asked and its answer.
    mutable std::string _cacheText;
    mutable float _cacheSize = -1, _cacheWrap = -1, _cacheSpacing = -1;
    mutable bool _cacheBold = false;
    mutable uint64_t _cacheMeasurerGen = 0;
    mutable TextMetrics _cacheMetrics;

    // Best-fit cache: the size found and what it was found for, so a label drawn every frame
    // is not measured again at a dozen sizes until its text, rect or settings change.
    mutable std::string _fitText;
    mutable Vector2 _fitBox{-1, -1};
    mutable float _fitMin = -1, _fitMax = -1, _fitWrap = -1, _fitSpacing = -1, _fitSize = -1;
    mutable bool _fitBold = false;
    mutable uint64_t _fitMeasurerGen = 0;

    // The grown size of the last question (text, size, box and measurer generation).
    mutable std::string _grownText;
    mutable float _grownFrom = -1, _grownSize = 0;
    mutable Vector2 _grownBox{-1, -1};
    mutable uint64_t _grownGen = 0;
};
