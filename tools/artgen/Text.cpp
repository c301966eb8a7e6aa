// Text: fontconfig lookup and SDL2_ttf rendering onto a Canvas (see Text.h).
#include "Text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

namespace {

// These four variables are the module's shared state, and they are read and written only while
// FontLock is held: the public functions take it and FontAt relies on its caller. Outline and
// style are set on the TTF_Font itself, so each combination needs its own handle. Bold 32 px text
// with a 2 px rim uses the keys (-32, 0) and (-32, 2).
std::map<std::pair<int, int>, TTF_Font*> openFonts;  // (pixel size, negative if bold; outline)
std::string fontPath;
// True once a lookup was tried, even a failed one, so an empty fontPath with this set means no
// font and is not searched for again.
bool looked = false;
bool ttfReady = false;

// A match from another family is still used; it only earns a warning.
std::string MatchFont() {
    const MatchedFont match = MatchFontPattern("sans-serif:lang=zh-cn");
    if (!match.family.empty() && match.family.find("WenQuanYi") == std::string::npos) {
        std::fprintf(stderr, "artgen: warning: UI font matched %s, not WenQuanYi Micro Hei\n",
                     match.family.c_str());
    }
    return match.file;
}

/// The font at a size, opened on first use; nullptr (logged) when it cannot be opened.
TTF_Font* FontAt(int pixels, int outline, bool bold) {
    if (!looked) {
        looked = true;
        fontPath = MatchFont();
        if (fontPath.empty()) std::fprintf(stderr, "artgen: error: no UI font found\n");
    }
    if (fontPath.empty()) return nullptr;
    if (!ttfReady) {
        // A failure leaves ttfReady false, so the next call tries again.
        if (TTF_Init() != 0) {
            std::fprintf(stderr, "artgen: error: TTF_Init failed: %s\n", TTF_GetError());
            return nullptr;
        }
        ttfReady = true;
    }
    const auto key = std::make_pair(pixels * (bold ? -1 : 1), outline);
    if (auto found = openFonts.find(key); found != openFonts.end()) return found->second;
    TTF_Font* font = TTF_OpenFontIndex(fontPath.c_str(), pixels, 0);
    if (font == nullptr) {
        std::fprintf(stderr, "artgen: error: cannot open %s: %s\n", fontPath.c_str(),
                     TTF_GetError());
        // Failures are not cached either, so a later call for this size retries the open.
        return nullptr;
    }
    TTF_SetFontOutline(font, outline);
    if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    openFonts[key] = font;
    return font;
}

/// Renders text as a white coverage mask into a canvas tinted with `colour`.
std::optional<Canvas> RenderLayer(TTF_Font* font, const std::string& text, Rgba colour) {
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) {
        std::fprintf(stderr, "artgen: error: cannot render \"%s\": %s\n", text.c_str(),
                     TTF_GetError());
        return std::nullopt;
    }
    // RGBA32 fixes the byte order as R, G, B, A on any endianness, which is why the coverage can
    // be read at byte x * 4 + 3 below.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) return std::nullopt;
    Canvas out(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch because a surface may pad them beyond w * 4 bytes.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            out.Blend(x, y, colour, static_cast<float>(row[x * 4 + 3]) / 255.0f);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace

// The static is created on first use, even when threads race for it. The mutex is not recursive:
// code holding it must not call DrawText, FindUiFontPath or ShutdownText, which lock it
// themselves.
std::mutex& FontLock() {
    static std::mutex lock;
    return lock;
}

// Takes no lock of its own, because MatchFont reaches it with FontLock already held.
MatchedFont MatchFontPattern(const char* pattern) {
    MatchedFont found;
    if (!FcInit()) return found;
    FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (query == nullptr) return found;
    // Both substitutions must run before FcFontMatch, which expects a pattern completed with the
    // configured rules and defaults.
    FcConfigSubstitute(nullptr, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, query, &result);
    if (match != nullptr) {
        // The strings belong to the matched pattern, so they are copied into `found` before it is
        // destroyed.
        FcChar8* value = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch)
            found.file = reinterpret_cast<const char*>(value);
        if (FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch)
            found.family = reinterpret_cast<const char*>(value);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(query);
    return found;
}

std::string FindUiFontPath() {
    std::lock_guard guard(FontLock());
    if (!looked) {
        looked = true;
        fontPath = MatchFont();
    }
    return fontPath;
}

bool DrawText(Canvas& canvas, std::string_view text, Point centre, const TextStyle& style) {
    std::lock_guard guard(FontLock());
    const int pixels = static_cast<int>(std::lround(style.sizePixels));
    // An outline under half a pixel rounds to 0 and draws no rim.
    const int outline = static_cast<int>(std::lround(style.outlinePixels));
    TTF_Font* body = FontAt(pixels, 0, style.bold);
    if (body == nullptr) return false;
    const std::string utf8(text);
    const std::optional<Canvas> fill = RenderLayer(body, utf8, style.colour);
    if (!fill) return false;
    // Top-left corner that centres the fill: 41 px wide text centred on x = 100 gives 79.5,
    // rounded to 80.
    const int fx = static_cast<int>(std::lround(centre.x - fill->Width() * 0.5f));
    const int fy = static_cast<int>(std::lround(centre.y - fill->Height() * 0.5f));
    bool ok = true;
    if (outline > 0) {
        TTF_Font* rim = FontAt(pixels, outline, style.bold);
        const std::optional<Canvas> edge =
            rim != nullptr ? RenderLayer(rim, utf8, style.outlineColour) : std::nullopt;
        if (edge) {
            // The outlined glyphs are larger by `outline` on every side, so they start that much
            // earlier: with fx = 80 and a 2 px outline, at 78. The rim goes down first so the fill
            // covers its middle.
            canvas.Draw(*edge, fx - outline, fy - outline);
        } else {
            // The text is still drawn without its rim, but the caller is told.
            ok = false;
        }
    }
    canvas.Draw(*fill, fx, fy);
    return ok;
}

void ShutdownText() {
    std::lock_guard guard(FontLock());
    // Fonts must be closed before TTF_Quit. Resetting the state afterwards lets a later DrawText
    // start from scratch.
    for (auto& [key, font] : openFonts)
        TTF_CloseFont(font);
    openFonts.clear();
    if (ttfReady) TTF_Quit();
    ttfReady = false;
    // Fontconfig keeps its configuration until told to let go; a later call looks it up again.
    if (looked) FcFini();
    looked = false;
    fontPath.clear();
}
