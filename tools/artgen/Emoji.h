// Emoji: colour emoji drawn as pictures (item icons, faces) from Noto Color Emoji.
//
// The font is Debian's fonts-noto-color-emoji, found through fontconfig by its family name
// ("Noto Color Emoji"; a match of any other family means the font is missing). It is a
// bitmap font with one fixed strike: SDL2_ttf opens it at 109 points, which gives colour
// glyphs of about 136x128 pixels, and the picture is scaled down from there by averaging,
// keeping its aspect and centring it in the requested size. One code point per picture:
// sequences (ZWJ, skin tones, flags) do not compose through SDL2_ttf's glyph rendering; a
// trailing variation selector U+FE0F is accepted and dropped.
//
// Every caller keeps a drawn fallback: RenderEmoji answers none when the font is missing
// (EmojiFontAvailable() false) or has no glyph for the code point, with one log line per
// cause. The font shares the text lock of Text.h, as FreeType is not safe to drive from
// several threads at once.
//
// Depends on SDL2_ttf, fontconfig, Text.h (the lock) and Canvas.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Canvas.h"

/// Whether the colour emoji font is installed (looked up once, then remembered).
bool EmojiFontAvailable();
/// The font file fontconfig found; empty when the font is missing.
std::string EmojiFontPath();
/// The one emoji of UTF-8 `emoji` scaled into a width x height picture (aspect kept,
/// centred, transparent around); none (logged) when the font is missing, the text is not
/// one code point or the font has no glyph for it.
std::optional<Canvas> RenderEmoji(std::string_view emoji, int width, int height);
/// Closes the emoji font; call once when the generator is done, before ShutdownText.
void ShutdownEmoji();
