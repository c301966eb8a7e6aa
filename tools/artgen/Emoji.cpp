// Emoji: colour emoji through SDL2_ttf, scaled to the size asked for (see Emoji.h).
#include "Emoji.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "Text.h"

namespace {

constexpr const char* EMOJI_FAMILY = "Noto Color Emoji";
// The font's only bitmap strike; other sizes fail to open or come out blank.
constexpr int STRIKE_POINTS = 109;
constexpr char32_t VARIATION_SELECTOR = 0xFE0F;

struct EmojiFont {
    bool looked = false;
    std::string path;
    bool ttfStarted = false;
    TTF_Font* font = nullptr;
    bool openFailed = false;
};

EmojiFont& State() {
    static EmojiFont state;
    return state;
}

// The file of the emoji family; empty when fontconfig answers with another family (its
// fallback for a name it does not have).
std::string MatchEmojiFont() {
    const MatchedFont match = MatchFontPattern(EMOJI_FAMILY);
    return match.family == EMOJI_FAMILY ? match.file : std::string();
}

// Looks the font up once; the caller holds the font lock.
const std::string& LookedUpPath() {
    EmojiFont& state = State();
    if (!state.looked) {
        state.looked = true;
        state.path = MatchEmojiFont();
        if (state.path.empty()) {
            std::fprintf(stderr,
                         "artgen: warning: colour emoji font \"%s\" missing "
                         "(fonts-noto-color-emoji); pictures fall back to drawn ones\n",
                         EMOJI_FAMILY);
        }
    }
    return state.path;
}

// The font opened at its strike, on first use; null (logged once) when it cannot be.
TTF_Font* OpenFont() {
    EmojiFont& state = State();
    if (state.font != nullptr || state.openFailed) return state.font;
    if (LookedUpPath().empty()) return nullptr;
    if (!state.ttfStarted) {
        if (TTF_Init() != 0) {
            std::fprintf(stderr, "artgen: error: TTF_Init failed: %s\n", TTF_GetError());
            state.openFailed = true;
            return nullptr;
        }
        state.ttfStarted = true;  // TTF_Init counts its callers; ShutdownEmoji gives it back
    }
    state.font = TTF_OpenFont(state.path.c_str(), STRIKE_POINTS);
    if (state.font == nullptr) {
        std::fprintf(stderr, "artgen: error: cannot open %s: %s\n", state.path.c_str(),
                     TTF_GetError());
        state.openFailed = true;
    }
    return state.font;
}

// The single code point of UTF-8 text (a trailing U+FE0F dropped); none otherwise.
std::optional<char32_t> OneCodePoint(std::string_view text) {
    std::vector<char32_t> points;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if ((lead >= 0x80 && lead < 0xC0) || i + length > text.size()) return std::nullopt;
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            point = (point << 6) | (next & 0x3F);
        }
        points.push_back(point);
        i += static_cast<size_t>(length);
    }
    if (points.size() == 2 && points[1] == VARIATION_SELECTOR) points.pop_back();
    if (points.size() != 1) return std::nullopt;
    return points[0];
}

// The glyph as straight RGBA rows; empty when the font has none for the code point.
SDL_Surface* RenderGlyph(TTF_Font* font, char32_t point) {
    if (!TTF_GlyphIsProvided32(font, point)) return nullptr;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, point, SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    return rgba;
}

// Averages the source pixels each target pixel covers (premultiplied, so transparent
// pixels do not darken the edges), into a width x height picture with the aspect kept.
Canvas ScaleInto(const SDL_Surface& source, int width, int height) {
    Canvas out(width, height);
    const float scale = std::min(static_cast<float>(width) / static_cast<float>(source.w),
                                 static_cast<float>(height) / static_cast<float>(source.h));
    const float drawnW = static_cast<float>(source.w) * scale;
    const float drawnH = static_cast<float>(source.h) * scale;
    const float left = (static_cast<float>(width) - drawnW) * 0.5f;
    const float top = (static_cast<float>(height) - drawnH) * 0.5f;
    const auto* bytes = static_cast<const uint8_t*>(source.pixels);
    for (int y = 0; y < height; ++y) {
        const float sy0 = std::max(0.0f, (static_cast<float>(y) - top) / scale);
        const float sy1 =
            std::min(static_cast<float>(source.h), (static_cast<float>(y + 1) - top) / scale);
        for (int x = 0; x < width; ++x) {
            const float sx0 = std::max(0.0f, (static_cast<float>(x) - left) / scale);
            const float sx1 =
                std::min(static_cast<float>(source.w), (static_cast<float>(x + 1) - left) / scale);
            if (sx1 <= sx0 || sy1 <= sy0) continue;
            float r = 0, g = 0, b = 0, a = 0, area = 0;
            for (int sy = static_cast<int>(sy0); sy < static_cast<int>(std::ceil(sy1)); ++sy) {
                const float wy = std::min(sy1, static_cast<float>(sy + 1)) -
                                 std::max(sy0, static_cast<float>(sy));
                const uint8_t* row = bytes + static_cast<ptrdiff_t>(sy) * source.pitch;
                for (int sx = static_cast<int>(sx0); sx < static_cast<int>(std::ceil(sx1)); ++sx) {
                    const float w = wy * (std::min(sx1, static_cast<float>(sx + 1)) -
                                          std::max(sx0, static_cast<float>(sx)));
                    const uint8_t* p = row + sx * 4;
                    const float pa = static_cast<float>(p[3]) / 255.0f;
                    r += w * pa * static_cast<float>(p[0]) / 255.0f;
                    g += w * pa * static_cast<float>(p[1]) / 255.0f;
                    b += w * pa * static_cast<float>(p[2]) / 255.0f;
                    a += w * pa;
                    area += w;
                }
            }
            // The whole pixel's area counts, so a pixel the picture only partly covers
            // comes out partly transparent (an anti-aliased edge).
            const float pixelArea = 1.0f / (scale * scale);
            const float coverage = std::min(1.0f, area / pixelArea);
            if (a <= 0.0f || area <= 0.0f) continue;
            out.Blend(x, y, {r / a, g / a, b / a, std::min(1.0f, a / area)}, coverage);
        }
    }
    return out;
}

}  // namespace

bool EmojiFontAvailable() {
    std::lock_guard guard(FontLock());
    return !LookedUpPath().empty();
}

std::string EmojiFontPath() {
    std::lock_guard guard(FontLock());
    return LookedUpPath();
}

std::optional<Canvas> RenderEmoji(std::string_view emoji, int width, int height) {
    if (width < 1 || height < 1) return std::nullopt;
    const std::optional<char32_t> point = OneCodePoint(emoji);
    if (!point) {
        std::fprintf(stderr, "artgen: error: \"%.*s\" is not one emoji code point\n",
                     static_cast<int>(emoji.size()), emoji.data());
        return std::nullopt;
    }
    std::lock_guard guard(FontLock());
    TTF_Font* font = OpenFont();
    if (font == nullptr) return std::nullopt;
    SDL_Surface* glyph = RenderGlyph(font, *point);
    if (glyph == nullptr) {
        std::fprintf(stderr, "artgen: warning: the emoji font has no glyph U+%04X\n",
                     static_cast<unsigned>(*point));
        return std::nullopt;
    }
    SDL_LockSurface(glyph);
    Canvas picture = ScaleInto(*glyph, width, height);
    SDL_UnlockSurface(glyph);
    SDL_FreeSurface(glyph);
    return picture;
}

void ShutdownEmoji() {
    std::lock_guard guard(FontLock());
    EmojiFont& state = State();
    if (state.font != nullptr) TTF_CloseFont(state.font);
    if (state.ttfStarted) TTF_Quit();
    state = EmojiFont{};
}
