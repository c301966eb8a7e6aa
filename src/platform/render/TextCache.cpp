// TextCache: text rasters per Text component (see TextCache.h).
#include "platform/render/TextCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Fonts.h"

SDL_Surface* TextCache::Rasterize(const TextRasterKey& key) {
    if (key.text.empty()) return nullptr;
    TTF_Font* font = Fonts::Get(key.pixelSize, key.bold);
    if (!font) return nullptr;
    const std::vector<std::string> lines =
        Fonts::WrapLines(font, Fonts::Drawable(font, key.text), key.wrapPixels);
    const Uint8 r = (key.rgb >> 16) & 0xFF, g = (key.rgb >> 8) & 0xFF, b = key.rgb & 0xFF;
    std::vector<SDL_Surface*> rendered;
    int width = 1;
    for (const std::string& line : lines) {
        SDL_Surface* s =
            line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), {r, g, b, 255});
        if (s) width = std::max(width, s->w);
        rendered.push_back(s);
    }
    const int distance =
        std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(font) * key.lineSpacing)));
    const int count = static_cast<int>(lines.size());
    const int height = (count - 1) * distance + std::max(distance, TTF_FontHeight(font));
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, width, std::max(height, 1), 32, SDL_PIXELFORMAT_RGBA32);
    if (out) {
        // Transparent glyph colour, not transparent black: blending the glyphs onto it keeps
        // their edges in their colour instead of darkening them.
        SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, r, g, b, 0));
        for (int i = 0; i < count; ++i) {
            SDL_Surface* s = rendered[i];
            if (!s) continue;
            const int x = key.lineAlign == 1   ? (width - s->w) / 2
                          : key.lineAlign == 2 ? width - s->w
                                               : 0;
            SDL_Rect dst{x, i * distance, s->w, s->h};
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(s, nullptr, out, &dst);
        }
    }
    for (SDL_Surface* s : rendered)
        SDL_FreeSurface(s);
    return out;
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
        SDL_Surface* surface = Rasterize(key);
        if (!surface) return nullptr;
        ++_rasters;
        TextRaster made;
        made.texture = MakeTexture(target, surface);
        made.width = surface->w;
        made.height = surface->h;
        SDL_FreeSurface(surface);
        if (!made.texture) return nullptr;
        made.mirrors = std::make_shared<TextMirrors>(TextMirrors{key, MirrorCopies{}, nullptr});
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
