// Text: glyphs and short labels drawn onto a canvas with the UI font.
//
// The UI font is WenQuanYi Micro Hei, found through fontconfig by asking for a Chinese
// sans-serif face; face 0 of the matched collection is used. Rendering goes through
// SDL2_ttf, which needs no video subsystem. FreeType is not safe to drive from several
// threads at once, so every call here takes one lock; text is a small part of the work.
// Depends on SDL2_ttf, fontconfig and Canvas.h.
#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include "Canvas.h"

struct TextStyle {
    float sizePixels = 32.0f;
    Rgba colour{1, 1, 1, 1};
    float outlinePixels = 0.0f;  // 0 for none
    Rgba outlineColour{0, 0, 0, 1};
    bool bold = false;
};

/// The one lock around every FreeType call of the generator (text and emoji).
std::mutex& FontLock();
/// The font fontconfig picks for a pattern ("sans-serif:lang=zh-cn", a family name): its file
/// and family, each empty when fontconfig has none. It may be a fallback of another family.
struct MatchedFont {
    std::string file;
    std::string family;
};
MatchedFont MatchFontPattern(const char* pattern);
/// File of the UI font as fontconfig matches it; empty (and logged) when nothing matches.
std::string FindUiFontPath();
/// Draws UTF-8 text centred on `centre`. False (logged) when the font or a glyph fails.
bool DrawText(Canvas& canvas, std::string_view text, Point centre, const TextStyle& style);
/// Closes the fonts opened so far; call once when the generator is done.
void ShutdownText();
