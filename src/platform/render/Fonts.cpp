// Fonts: the per-size font cache and text measurement (see Fonts.h).
#include "platform/render/Fonts.h"

#include <SDL_ttf.h>

#include <utf8.h>
#include <algorithm>
#include <iterator>
#include <limits>
#include <map>
#include <tuple>

#include "platform/engine/Log.h"

namespace {

constexpr const char* FONT_PATTERN = "sans-serif:lang=zh-cn";

struct FontState {
    bool tried = false;
    bool ready = false;
    bool ttfStarted = false;
    std::string file;
    int index = 0;
    std::map<std::tuple<int, bool, int>, TTF_Font*> fonts;  // (pixels, bold, outline)
};

FontState& State() {
    static FontState state;
    return state;
}

/// Decodes one UTF-8 character at text[i]; returns its code point and moves i past it.
uint32_t NextChar(const std::string& text, size_t& i) {
    const auto b = static_cast<unsigned char>(text[i]);
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    uint32_t c = extra == 3 ? b & 0x07 : extra == 2 ? b & 0x0F : extra == 1 ? b & 0x1F : b;
    ++i;
    for (; extra > 0 && i < text.size(); --extra, ++i)
        c = (c << 6) | (text[i] & 0x3F);
    return c;
}

bool IsDelimiter(uint32_t c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

/// Characters that never draw a glyph of their own (variation selectors, joiners, invisible
/// operators, the byte order mark): shaping hides them, and a font need not carry them.
bool DrawsNothing(uint32_t c) {
    return c == 0xAD || c == 0x34F || c == 0x61C || (c >= 0x180B && c <= 0x180F) ||
           (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x206F) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF ||
           (c >= 0xE0000 && c <= 0xE0FFF);
}

}  // namespace

bool Fonts::Init() {
    FontState& s = State();
    if (s.tried) return s.ready;
    s.tried = true;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("Fonts: cannot start SDL_ttf: ") + TTF_GetError());
        return false;
    }
    s.ttfStarted = true;
    if (!FindFontFile(FONT_PATTERN, s.file, s.index)) {
        Log::Error("Fonts: no font for Chinese text was found; texts will not show");
        return false;
    }
    Log::Info("Fonts: using " + s.file);
    s.ready = true;
    return true;
}

void Fonts::Shutdown() {
    FontState& s = State();
    for (auto& [key, font] : s.fonts)
        TTF_CloseFont(font);
    s.fonts.clear();
    if (s.ttfStarted) TTF_Quit();
    if (s.tried) ReleaseFontLookup();  // so leak checkers see a clean exit
    s = FontState{};
}

const std::string& Fonts::fontFile() {
    Init();
    return State().file;
}

int Fonts::fontIndex() {
    Init();
    return State().index;
}

TTF_Font* Fonts::Get(int pixelSize, bool bold, int outlinePixels) {
    if (!Init()) return nullptr;
    FontState& s = State();
    pixelSize = std::clamp(pixelSize, 1, 512);
    outlinePixels = std::clamp(outlinePixels, 0, 64);
    const auto key = std::make_tuple(pixelSize, bold, outlinePixels);
    auto it = s.fonts.find(key);
    if (it != s.fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(s.file.c_str(), pixelSize, s.index);
    if (!font) {
        Log::Error("Fonts: cannot open " + s.file + ": " + TTF_GetError());
        return nullptr;
    }
    if (outlinePixels > 0) TTF_SetFontOutline(font, outlinePixels);
    if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    s.fonts[key] = font;
    return font;
}

std::vector<std::string> Fonts::WrapLines(TTF_Font* font, const std::string& text, int wrapPixels) {
    std::vector<std::string> lines;
    WrapLines(font, text, wrapPixels, lines);
    return lines;
}

void Fonts::WrapLines(TTF_Font* font, const std::string& text, int wrapPixels,
                      std::vector<std::string>& lines) {
    // Mirrors SDL_ttf's wrapping: fill a line with as many characters as fit, then cut
    // after the last space or tab in it when there is one, else mid-word (Chinese).
    size_t count = 0;
    const auto add = [&](size_t from, size_t length) {
        if (count < lines.size()) {
            lines[count].assign(text, from, length);
        } else {
            lines.emplace_back(text, from, length);
        }
        ++count;
    };
    size_t start = 0;
    while (start < text.size()) {
        int fit = std::numeric_limits<int>::max();
        if (wrapPixels > 0 && font) {
            int extent = 0;
            if (TTF_MeasureUTF8(font, text.c_str() + start, wrapPixels, &extent, &fit) != 0)
                fit = 1;
            fit = std::max(fit, 1);
        }
        size_t i = start, cut = std::string::npos, lineEnd = std::string::npos;
        for (int n = 0; i < text.size();) {
            const uint32_t c = NextChar(text, i);
            ++n;
            if (c == '\n') {
                lineEnd = i - 1;
                cut = i;
                break;
            }
            if (wrapPixels > 0 && IsDelimiter(c)) cut = i;
            if (n == fit) break;
        }
        if (lineEnd != std::string::npos) {
            add(start, lineEnd - start);
            start = cut;
            continue;
        }
        if (i < text.size() && cut != std::string::npos) i = cut;
        add(start, i - start);
        start = i;
    }
    if (count == 0) add(0, 0);
    lines.resize(count);
}

std::string Fonts::Drawable(TTF_Font* font, std::string_view text) {
    std::string drawable;
    Drawable(font, text, drawable);
    return drawable;
}

void Fonts::Drawable(TTF_Font* font, std::string_view text, std::string& drawable) {
    drawable.clear();
    if (!font) {
        drawable.assign(text);
        return;
    }
    std::string valid;
    std::string_view source = text;
    if (!utf8::is_valid(text.begin(), text.end())) {
        utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid),
                              static_cast<uint32_t>(MISSING_GLYPH[0]));
        source = valid;
    }
    drawable.reserve(source.size());
    for (auto it = source.begin(); it != source.end();) {
        const auto start = it;
        const uint32_t c = utf8::unchecked::next(it);
        // Line breaks and tabs are read by the wrapping, never drawn as glyphs.
        if (c < 0x20 || TTF_GlyphIsProvided32(font, c)) {
            drawable.append(start, it);
        } else if (!DrawsNothing(c)) {
            // An emoji's presentation selector or a name's variation selector is dropped
            // instead: a "?" beside the character it modifies would be a wrong one.
            drawable += MISSING_GLYPH;
        }
    }
}

TextExtent Fonts::Measure(std::string_view text, int pixelSize, bool bold, int wrapPixels) {
    TextExtent extent;
    TTF_Font* font = Get(pixelSize, bold);
    if (!font) return extent;
    extent.lineHeight = static_cast<float>(TTF_FontLineSkip(font));
    if (text.empty()) return extent;
    // Kept from text to text: best fit measures a text at several sizes when it changes.
    static std::string drawable;
    static std::vector<std::string> lines;
    Drawable(font, text, drawable);
    WrapLines(font, drawable, wrapPixels, lines);
    for (const std::string& line : lines) {
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) {
            extent.width = std::max(extent.width, static_cast<float>(w));
        }
    }
    extent.lines = static_cast<int>(lines.size());
    return extent;
}
