// DefaultTextMeasurer: a fixed-advance estimate of text size for headless runs.
#include "platform/ui/TextMeasurer.h"

#include <algorithm>
#include <vector>

namespace {

constexpr float NARROW_ADVANCE = 0.55f;  // of fontSize, Latin letters, digits, punctuation
constexpr float LINE_HEIGHT = 1.2f;      // of fontSize

// Decodes one code point; a malformed byte counts as one replacement character.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    size_t extra = 0;
    char32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (size_t k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += extra + 1;
    return cp;
}

bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF) ||
           (c >= 0x20000 && c <= 0x3FFFD);
}

// A piece that wrapping keeps together: a space, one wide character, or a narrow word.
struct Unit {
    float width = 0;
    bool space = false;
    bool word = false;            // a run of narrow characters, which later ones may join
    std::vector<float> advances;  // per character, to split a word wider than a line
};

std::vector<Unit> Units(std::string_view line, float fontSize) {
    std::vector<Unit> units;
    size_t i = 0;
    while (i < line.size()) {
        const char32_t c = NextCodePoint(line, i);
        const float adv = DefaultTextMeasurer::Advance(c, fontSize);
        const bool space = c == U' ' || c == U'\t';
        const bool word = !space && !IsWide(c);
        if (word && !units.empty() && units.back().word) {
            units.back().width += adv;
            units.back().advances.push_back(adv);
        } else {
            units.push_back({adv, space, word, {adv}});
        }
    }
    return units;
}

// Lays out one paragraph greedily; returns its line count and widest line.
void WrapParagraph(std::string_view line, float fontSize, float wrap, int& lines, float& widest) {
    float width = 0, pendingSpace = 0;
    int count = 1;
    auto breakLine = [&] {
        widest = std::max(widest, width);
        width = 0;
        pendingSpace = 0;
        ++count;
    };
    for (const Unit& u : Units(line, fontSize)) {
        if (u.space) {
            pendingSpace += u.width;
            continue;
        }
        if (wrap > 0 && width > 0 && width + pendingSpace + u.width > wrap) breakLine();
        width += pendingSpace;
        pendingSpace = 0;
        if (wrap > 0 && u.width > wrap) {
            for (float adv : u.advances) {  // a word longer than a line breaks anywhere
                if (width > 0 && width + adv > wrap) breakLine();
                width += adv;
            }
            continue;
        }
        width += u.width;
    }
    widest = std::max(widest, width);
    lines += count;
}

}  // namespace

float DefaultTextMeasurer::Advance(char32_t c, float fontSize) {
    return IsWide(c) ? fontSize : NARROW_ADVANCE * fontSize;
}

TextMetrics DefaultTextMeasurer::Measure(std::string_view utf8, const TextStyle& style,
                                         float wrapWidth) const {
    TextMetrics m;
    m.lineHeight = LINE_HEIGHT * style.fontSize;
    if (utf8.empty()) return m;
    size_t start = 0;
    while (start <= utf8.size()) {
        const size_t nl = utf8.find('\n', start);
        const std::string_view para =
            utf8.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        WrapParagraph(para, style.fontSize, wrapWidth, m.lineCount, m.width);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    if (style.bold) m.width *= 1.05f;  // bold glyphs run a little wider
    m.height = m.lineCount * m.lineHeight;
    return m;
}
