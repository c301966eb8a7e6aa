// Fonts: the UI typeface (WenQuanYi Micro Hei) opened per pixel size. On the desktop fontconfig
// finds it (FontFile.cpp); the browser build carries its own subset of it (FontFileBundled.cpp).
//
// Fonts work without any video driver, so text measurement is real in headless runs and
// tests too. Each (size, outline) pair is its own TTF_Font: changing a font's outline
// flushes its glyph cache, so outlined and plain text never share one. Sizes are pixels
// (SDL_ttf points at 72 dpi). A character the font lacks shows as "?" rather than as the
// font's empty box: texts from outside the game (the page's address) may hold anything, and
// the browser's font carries only the characters the game and common names use. Depends on
// SDL2_ttf and utf8cpp, and fontconfig on the desktop.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

typedef struct _TTF_Font TTF_Font;

/// Size of a laid-out text, in pixels.
struct TextExtent {
    float width = 0;       // widest line
    float lineHeight = 0;  // distance between baselines
    int lines = 0;         // 0 for the empty string
};

class Fonts {
public:
    /// Starts SDL_ttf and finds the font file; false (logged once) when there is none.
    static bool Init();
    /// Closes every open font, SDL_ttf and fontconfig (at exit; Init may start them again).
    static void Shutdown();
    /// The font file fontconfig chose for Chinese sans-serif text ("" if none) and its face.
    static const std::string& fontFile();
    static int fontIndex();
    /// The font at a pixel size (clamped to 1..512), bold or not, with an outline in pixels;
    /// null when no font could be opened.
    static TTF_Font* Get(int pixelSize, bool bold = false, int outlinePixels = 0);

    /// Splits text into the lines SDL_ttf's wrapping makes at this width (<= 0: no wrap).
    static std::vector<std::string> WrapLines(TTF_Font* font, const std::string& text,
                                              int wrapPixels);
    /// The same into `lines`, whose strings keep their storage for the next text.
    static void WrapLines(TTF_Font* font, const std::string& text, int wrapPixels,
                          std::vector<std::string>& lines);
    /// The size the text takes at a pixel size, wrapped at wrapPixels (<= 0: no wrap).
    static TextExtent Measure(std::string_view text, int pixelSize, bool bold, int wrapPixels);
    /// The text as the font can draw it: each character the font has no glyph for (which
    /// would draw as an empty box) and each byte that is not UTF-8 becomes MISSING_GLYPH;
    /// line breaks and tabs stay, and a character that draws nothing anyway (a variation
    /// selector, a joiner) the font lacks is left out. Measuring and drawing both go through it, so
    /// they agree.
    static std::string Drawable(TTF_Font* font, std::string_view text);
    /// The same into `out`, which keeps its storage for the next text.
    static void Drawable(TTF_Font* font, std::string_view text, std::string& out);
    /// What stands in for a character the font cannot draw.
    static constexpr const char* MISSING_GLYPH = "?";
};

/// Asks fontconfig for the file of a pattern ("sans-serif:lang=zh-cn"); false if none. Where
/// the font is bundled, answers the bundled file whatever the pattern.
bool FindFontFile(const std::string& pattern, std::string& file, int& index);
/// Lets go of the font lookup's caches (fontconfig's; nothing where the font is bundled).
void ReleaseFontLookup();
