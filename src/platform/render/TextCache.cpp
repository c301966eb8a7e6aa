// TextCache: text rasters per Text component (see TextCache.h).
#include "platform/render/TextCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/BlockPool.h"
#include "platform/render/Fonts.h"

namespace {

/// What SDL_ttf rendered of a text, one surface per line (null for an empty line), in lists
/// kept from raster to raster.
struct RenderedLines {
    std::string drawable;
    std::vector<std::string> lines;
    std::vector<SDL_Surface*> surfaces;
    int width = 1, height = 1, distance = 1;  // pixels of the raster, between lines

    ~RenderedLines() { Free(); }
    void Free() {
        for (SDL_Surface* s : surfaces)
            SDL_FreeSurface(s);
        surfaces.clear();
    }
};

SDL_Color GlyphColor(const TextRasterKey& key) {
    return {static_cast<Uint8>((key.rgb >> 16) & 0xFF), static_cast<Uint8>((key.rgb >> 8) & 0xFF),
            static_cast<Uint8>(key.rgb & 0xFF), 255};
}

/// Renders the key's lines and works out the raster's size; false when there is no font.
bool RenderLines(const TextRasterKey& key, RenderedLines& out) {
    out.Free();
    TTF_Font* font = Fonts::Get(key.pixelSize, key.bold);
    if (!font) return false;
    Fonts::Drawable(font, key.text, out.drawable);
    Fonts::WrapLines(font, out.drawable, key.wrapPixels, out.lines);
    out.width = 1;
    for (const std::string& line : out.lines) {
        SDL_Surface* s =
            line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), GlyphColor(key));
        if (s) out.width = std::max(out.width, s->w);
        out.surfaces.push_back(s);
    }
    out.distance =
        std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(font) * key.lineSpacing)));
    const int count = static_cast<int>(out.lines.size());
    out.height =
        std::max(1, (count - 1) * out.distance + std::max(out.distance, TTF_FontHeight(font)));
    return true;
}

/// Composes the lines one under the other onto `raster` (RGBA32, of their size), every
/// pixel of it written.
void ComposeLines(const RenderedLines& rendered, const TextRasterKey& key, SDL_Surface* raster) {
    const SDL_Color c = GlyphColor(key);
    // Transparent glyph colour, not transparent black: blending the glyphs onto it keeps
    // their edges in their colour instead of darkening them.
    SDL_FillRect(raster, nullptr, SDL_MapRGBA(raster->format, c.r, c.g, c.b, 0));
    for (size_t i = 0; i < rendered.surfaces.size(); ++i) {
        SDL_Surface* s = rendered.surfaces[i];
        if (!s) continue;
        const int x = key.lineAlign == 1   ? (rendered.width - s->w) / 2
                      : key.lineAlign == 2 ? rendered.width - s->w
                                           : 0;
        SDL_Rect dst{x, static_cast<int>(i) * rendered.distance, s->w, s->h};
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(s, nullptr, raster, &dst);
    }
}

SDL_Surface* NewRasterSurface(int width, int height) {
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
}

/// Surfaces rasters are composed in before they become textures, kept by size: a text that
/// changes but keeps its size (a count, a damage number, a health figure) is composed where
/// the last one of that size was. Small ones only, the least recently used recycled.
class ComposeSurfaces {
public:
    static constexpr size_t KEPT = 16;
    static constexpr long MAX_PIXELS = 1L << 16;  // larger rasters get a surface of their own

    ~ComposeSurfaces() {
        for (Kept& k : _kept)
            SDL_FreeSurface(k.surface);
    }
    /// A kept surface of this size (its pixels as the last raster left them); null when the
    /// size is too large to keep or no surface can be made.
    SDL_Surface* Take(int width, int height) {
        if (static_cast<long>(width) * height > MAX_PIXELS) return nullptr;
        ++_uses;
        for (Kept& k : _kept) {
            if (k.surface->w != width || k.surface->h != height) continue;
            k.lastUse = _uses;
            return k.surface;
        }
        SDL_Surface* made = NewRasterSurface(width, height);
        if (!made) return nullptr;
        if (_kept.size() < KEPT) {
            _kept.push_back({made, _uses});
            return made;
        }
        Kept* oldest = &_kept.front();
        for (Kept& k : _kept)
            if (k.lastUse < oldest->lastUse) oldest = &k;
        SDL_FreeSurface(oldest->surface);
        *oldest = {made, _uses};
        return made;
    }

private:
    struct Kept {
        SDL_Surface* surface;
        unsigned lastUse;
    };
    std::vector<Kept> _kept;
    unsigned _uses = 0;
};

}  // namespace

SDL_Surface* TextCache::Rasterize(const TextRasterKey& key) {
    if (key.text.empty()) return nullptr;
    static RenderedLines rendered;
    if (!RenderLines(key, rendered)) return nullptr;
    SDL_Surface* out = NewRasterSurface(rendered.width, rendered.height);
    if (out) ComposeLines(rendered, key, out);
    rendered.Free();
    return out;
}

TextCache::Composed::~Composed() {
    if (owned) SDL_FreeSurface(surface);
}

TextCache::Composed TextCache::Compose(const TextRasterKey& key) {
    if (key.text.empty()) return {};
    static RenderedLines rendered;
    static ComposeSurfaces surfaces;
    if (!RenderLines(key, rendered)) return {};
    Composed composed;
    composed.surface = surfaces.Take(rendered.width, rendered.height);
    if (!composed.surface) {
        composed.surface = NewRasterSurface(rendered.width, rendered.height);
        composed.owned = true;
    }
    if (composed.surface) ComposeLines(rendered, key, composed.surface);
    rendered.Free();
    return composed;
}

SDL_Surface* TextCache::MirrorPicture(TextMirrors& mirrors) {
    if (!mirrors.picture) {
        mirrors.picture.reset(Rasterize(mirrors.key));
        if (mirrors.picture) ++_rasters;
    }
    return mirrors.picture.get();
}

size_t TextRasterKeyHash::operator()(const TextRasterKey& key) const {
    size_t h = std::hash<std::string>{}(key.text);
    const auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(static_cast<size_t>(key.pixelSize));
    mix(static_cast<size_t>(key.bold));
    mix(static_cast<size_t>(key.wrapPixels));
    mix(std::hash<float>{}(key.lineSpacing));
    mix(static_cast<size_t>(key.lineAlign));
    mix(key.rgb);
    return h;
}

const TextRaster* TextCache::Get(const DrawTarget& target, uint64_t ownerId, int slot,
                                 const TextRasterKey& key, long frame) {
    if (key.text.empty()) return nullptr;
    const uint64_t id = ownerId * 2 + (slot ? 1 : 0);
    auto it = _entries.find(id);
    if (it != _entries.end() && it->second.key == key && it->second.raster.texture &&
        it->second.raster.texture->BelongsTo(target)) {
        it->second.lastUsed = frame;
        return &it->second.raster;
    }
    auto shared = _shared.find(key);
    if (shared == _shared.end() || !shared->second.raster.texture ||
        !shared->second.raster.texture->BelongsTo(target)) {
        const Composed composed = Compose(key);
        if (!composed.surface) return nullptr;
        ++_rasters;
        TextRaster made;
        made.texture = MakeTexture(target, composed.surface);
        made.width = composed.surface->w;
        made.height = composed.surface->h;
        if (!made.texture) return nullptr;
        // From the block pool: a health figure changing every frame makes one of these a frame.
        made.mirrors = std::allocate_shared<TextMirrors>(BlockPool::Allocator<TextMirrors>{},
                                                         TextMirrors{key, MirrorCopies{}, nullptr});
        if (shared == _shared.end()) shared = _spareShared.Insert(_shared, key, Shared{});
        shared->second.raster = std::move(made);
    }
    shared->second.lastUsed = frame;
    if (it == _entries.end()) it = _spareEntries.Insert(_entries, id, Entry{});
    Entry& entry = it->second;
    entry.key = key;
    entry.raster = shared->second.raster;
    entry.lastUsed = frame;
    return &entry.raster;
}

void TextCache::Evict(long frame) {
    const long before = frame - EVICT_AFTER_FRAMES;
    for (auto it = _entries.begin(); it != _entries.end();)
        it = it->second.lastUsed < before ? _spareEntries.Erase(_entries, it) : std::next(it);
    DropIdleRasters(before);
}

void TextCache::DropIdleRasters(long before) {
    _idle.clear();
    long pixels = 0;
    for (auto it = _shared.begin(); it != _shared.end(); ++it) {
        if (it->second.lastUsed >= before) continue;
        _idle.push_back(it);
        pixels += static_cast<long>(it->second.raster.width) * it->second.raster.height;
    }
    size_t count = _idle.size();
    const auto within = [&] { return pixels <= IDLE_PIXELS && count <= IDLE_RASTERS; };
    if (within()) return;
    std::sort(_idle.begin(), _idle.end(),
              [](const auto& a, const auto& b) { return a->second.lastUsed < b->second.lastUsed; });
    for (const SharedRasters::iterator& it : _idle) {
        if (within()) break;
        pixels -= static_cast<long>(it->second.raster.width) * it->second.raster.height;
        --count;
        _spareShared.Erase(_shared, it);
    }
}
