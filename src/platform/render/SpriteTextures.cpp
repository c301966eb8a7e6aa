// SpriteTextures: a sprite's textures for a draw target (see SpriteTextures.h).
#include "platform/render/SpriteTextures.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/render/MirrorCopies.h"

namespace {

/// The most copies a sprite keeps: a figure breathing through a score of sizes, a bar drawn
/// at the widths of every fighter's health, a tile at one zoom snapping to two widths and two
/// heights, untinted and tinted.
constexpr int COPIES = 32;
/// The most pixels a sprite's copies other than the large ones hold together (4 MB): beyond
/// it the least recently used go first, so many sizes of a big picture do not pile up.
constexpr long COPY_BUDGET_PIXELS = 1L << 20;
/// Copies above this many pixels are large (a background, megabytes each): a sprite keeps at
/// most LARGE_COPIES of them, so resizing the window replaces them instead of piling them up.
constexpr long LARGE_COPY_PIXELS = 512 * 512;
constexpr int LARGE_COPIES = 2;  // a picture whose edges snap to two heights
/// Beyond a 4K screen a picture is stretched on every draw.
constexpr long COPY_MAX_PIXELS = 3840L * 2160;

/// The most copies of pieces a sprite keeps: the four edges and the centre of a sliced panel
/// at a few sizes (one picture frames many buttons).
constexpr int PIECE_COPIES = 96;

/// The picture (or a piece of it) at one on-screen size in one pixel format.
struct PictureCopy {
    std::shared_ptr<OwnedTexture> texture;  // null when it could not be made
    int width = 0, height = 0;              // pixels
    SDL_Rect source{0, 0, 0, 0};            // the piece of the picture; empty: the whole
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    unsigned lastUse = 0;  // 0: the slot is free
};

/// What a sprite keeps in Sprite::texture.
struct SpriteTextureCache {
    std::shared_ptr<OwnedTexture> texture;
    const void* pixels = nullptr;  // what the texture was made from
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    bool opaque = false;  // every pixel's alpha is 255
    PictureCopy copies[COPIES];
    std::vector<PictureCopy> pieces;  // copies of pieces, up to PIECE_COPIES
    MirrorCopies mirrors{COPIES};     // the picture drawn mirrored (a figure facing left)
    unsigned uses = 0;  // the clock of the copies' last use (a wrap only misorders one eviction)
};

/// What a draw of the whole picture needs: its size on screen, in which format, and whether
/// it is copied rather than blended.
struct CopyWanted {
    int width = 0, height = 0;
    SDL_Rect source{0, 0, 0, 0};  // empty: the whole picture
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    bool copyPixels = false;
};

bool Opaque(const std::vector<uint8_t>& rgba) {
    for (size_t i = 3; i < rgba.size(); i += 4) {
        if (rgba[i] != 255) return false;
    }
    return true;
}

SDL_Surface* WrapPixels(const Sprite& sprite) {
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(sprite.Pixels()->data()),
                                              sprite.width, sprite.height, 32, sprite.width * 4,
                                              SDL_PIXELFORMAT_RGBA32);
}

/// The sprite's cache with its texture for this target, made on first use; null when the
/// picture has no pixels or no texture could be made.
SpriteTextureCache* CacheOf(const DrawTarget& target, const Sprite& sprite) {
    if (sprite.width <= 0 || sprite.height <= 0) return nullptr;
    // The first draw of a picture read from a file decodes it here.
    const PixelBuffer& pixels = sprite.Pixels();
    if (!pixels || pixels->size() < static_cast<size_t>(sprite.width) * sprite.height * 4)
        return nullptr;
    auto* cache = static_cast<SpriteTextureCache*>(sprite.texture.get());
    if (cache && cache->pixels == pixels.get() && cache->texture &&
        cache->texture->BelongsTo(target)) {
        return cache;
    }
    SDL_Surface* surface = WrapPixels(sprite);
    auto made = std::make_shared<SpriteTextureCache>();
    made->texture = MakeTexture(target, surface);
    made->pixels = pixels.get();
    made->opaque = Opaque(*pixels);
    SDL_FreeSurface(surface);
    if (made->texture) {
        SDL_QueryTexture(made->texture->get(), &made->format, nullptr, nullptr, nullptr);
    }
    // The texture is a cache of immutable pixels, so filling it in through a const sprite
    // changes nothing a reader of the sprite can see.
    const_cast<Sprite&>(sprite).texture = made;
    return made->texture ? made.get() : nullptr;
}

/// The picture at w x h in the given format, scaled as SDL's software renderer scales a
/// blended texture on every stretched draw: linearly, from a surface of the texture's own
/// format into a fresh one of that format, tint and blending applied only when blitting it.
/// A piece (source not empty) is scaled from its rectangle of the picture, as SDL scales the
/// source rectangle of a draw; drawn at its own size it is cut out.
std::shared_ptr<OwnedTexture> MakeCopy(const DrawTarget& target, const Sprite& sprite,
                                       const SpriteTextureCache& cache, const CopyWanted& wanted) {
    const int w = wanted.width, h = wanted.height;
    const Uint32 format = wanted.format;
    const bool piece = !SDL_RectEmpty(&wanted.source);
    const SDL_Rect source = piece ? wanted.source : SDL_Rect{0, 0, sprite.width, sprite.height};
    SDL_Surface* picture = WrapPixels(sprite);
    SDL_Surface* own = picture ? SDL_ConvertSurfaceFormat(picture, cache.format, 0) : nullptr;
    SDL_Surface* sized = own;
    if (own && (piece || w != sprite.width || h != sprite.height)) {
        sized = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, cache.format);
        const bool cut = w == source.w && h == source.h;
        if (sized && cut) SDL_SetSurfaceBlendMode(own, SDL_BLENDMODE_NONE);
        SDL_Rect from = source;
        const int failed = !sized ? -1
                           : cut  ? SDL_BlitSurface(own, &from, sized, nullptr)
                                  : SDL_SoftStretchLinear(own, &from, sized, nullptr);
        if (sized && failed != 0) {
            SDL_FreeSurface(sized);
            sized = nullptr;
        }
    }
    SDL_Surface* out =
        sized && format != cache.format ? SDL_ConvertSurfaceFormat(sized, format, 0) : nullptr;
    std::shared_ptr<OwnedTexture> made;
    if (sized && (out || format == cache.format)) made = MakeTexture(target, out ? out : sized);
    if (!made) Log::Error(std::string("Renderer: cannot copy a picture: ") + SDL_GetError());
    SDL_FreeSurface(out);
    if (sized != own) SDL_FreeSurface(sized);
    SDL_FreeSurface(own);
    SDL_FreeSurface(picture);
    return made;
}

bool IsLarge(int w, int h) {
    return static_cast<long>(w) * h > LARGE_COPY_PIXELS;
}

long Pixels(const PictureCopy& copy) {
    return copy.lastUse ? static_cast<long>(copy.width) * copy.height : 0;
}

/// Frees the least recently used copies other than the large ones and `made` while those
/// hold more than COPY_BUDGET_PIXELS; a freed slot is taken first by the next copy.
template <typename Copies>
void KeepWithinBudget(Copies& copies, const PictureCopy& made) {
    const auto small = [](const PictureCopy& c) { return !IsLarge(c.width, c.height); };
    long held = 0;
    for (const PictureCopy& copy : copies)
        held += small(copy) ? Pixels(copy) : 0;
    while (held > COPY_BUDGET_PIXELS) {
        PictureCopy* oldest = nullptr;
        for (PictureCopy& copy : copies) {
            if (&copy == &made || !copy.lastUse || !small(copy)) continue;
            if (!oldest || copy.lastUse < oldest->lastUse) oldest = &copy;
        }
        if (!oldest) return;
        held -= Pixels(*oldest);
        *oldest = PictureCopy{};
    }
}

/// The slot a new copy goes into: a free one or the least recently used one, among the large
/// copies when a large one is wanted and the sprite already keeps its share of them.
PictureCopy& SlotFor(SpriteTextureCache& cache, const CopyWanted& wanted) {
    int large = 0;
    for (const PictureCopy& copy : cache.copies)
        large += copy.lastUse && IsLarge(copy.width, copy.height) ? 1 : 0;
    const bool amongLarge = IsLarge(wanted.width, wanted.height) && large >= LARGE_COPIES;
    PictureCopy* oldest = nullptr;
    for (PictureCopy& copy : cache.copies) {
        if (amongLarge && !IsLarge(copy.width, copy.height)) continue;
        if (!oldest || copy.lastUse < oldest->lastUse) oldest = &copy;  // a free slot has 0
    }
    return *oldest;
}

bool SameCopy(const PictureCopy& copy, const CopyWanted& wanted) {
    return copy.lastUse && copy.width == wanted.width && copy.height == wanted.height &&
           copy.format == wanted.format && SDL_RectEquals(&copy.source, &wanted.source);
}

void Fill(PictureCopy& slot, const DrawTarget& target, const Sprite& sprite,
          const SpriteTextureCache& cache, const CopyWanted& wanted) {
    slot.texture = MakeCopy(target, sprite, cache, wanted);
    slot.width = wanted.width;
    slot.height = wanted.height;
    slot.source = wanted.source;
    slot.format = wanted.format;
    slot.lastUse = cache.uses;
}

/// The copy of a piece from the cache, made when missing; the least recently used piece
/// makes room once the sprite keeps PIECE_COPIES of them or their pixels pass the budget.
OwnedTexture* PieceCopyOf(const DrawTarget& target, const Sprite& sprite, SpriteTextureCache& cache,
                          const CopyWanted& wanted) {
    for (PictureCopy& copy : cache.pieces) {
        if (SameCopy(copy, wanted)) {
            copy.lastUse = cache.uses;
            return copy.texture.get();
        }
    }
    PictureCopy* slot = nullptr;
    for (PictureCopy& copy : cache.pieces) {
        if (!slot || copy.lastUse < slot->lastUse) slot = &copy;  // a freed slot has 0
    }
    if (cache.pieces.size() < PIECE_COPIES && (!slot || slot->lastUse)) {
        slot = &cache.pieces.emplace_back();
    }
    Fill(*slot, target, sprite, cache, wanted);
    KeepWithinBudget(cache.pieces, *slot);
    return slot->texture.get();
}

/// The copy from the cache, made when missing. Null when it cannot be made (logged, not tried
/// again while it stays in the cache): the caller draws the picture's own texture.
OwnedTexture* CopyOf(const DrawTarget& target, const Sprite& sprite, SpriteTextureCache& cache,
                     const CopyWanted& wanted) {
    ++cache.uses;
    if (!SDL_RectEmpty(&wanted.source)) return PieceCopyOf(target, sprite, cache, wanted);
    for (PictureCopy& copy : cache.copies) {
        if (SameCopy(copy, wanted)) {
            copy.lastUse = cache.uses;
            return copy.texture.get();
        }
    }
    PictureCopy& slot = SlotFor(cache, wanted);
    Fill(slot, target, sprite, cache, wanted);
    KeepWithinBudget(cache.copies, slot);
    return slot.texture.get();
}

/// Whether SDL's stretched blit onto this rectangle would resample the picture for the clip
/// rectangle: it scales a part of the source straight into the clipped area when the
/// rectangle lies inside the target (outside it, it scales the whole and clips the result,
/// as a copy does). Such draws keep SDL's own stretch, so they look the same.
bool ClipResamples(const DrawTarget& target, const SDL_FRect& dst) {
    if (!SDL_RenderIsClipEnabled(target.sdl)) return false;
    SDL_Rect clip;
    SDL_RenderGetClipRect(target.sdl, &clip);
    const auto inside = [&dst](float x, float y, float w, float h) {
        return dst.x >= x && dst.y >= y && dst.x + dst.w <= x + w && dst.y + dst.h <= y + h;
    };
    const auto f = [](int v) { return static_cast<float>(v); };
    return inside(0, 0, f(target.width), f(target.height)) &&
           !inside(f(clip.x), f(clip.y), f(clip.w), f(clip.h));
}

/// The pixel format copies are blitted into the target in: its own, when it is 32-bit.
Uint32 CopyFormat(const DrawTarget& target) {
    const bool fourBytes =
        SDL_BYTESPERPIXEL(target.format) == 4 && !SDL_ISPIXELFORMAT_FOURCC(target.format);
    return fourBytes ? target.format : Uint32{SDL_PIXELFORMAT_ARGB8888};
}

/// Whether the draw goes through a copy, and which. Only on the software renderer, and only
/// upright and unmirrored quads (mirrored ones take SDL's other path) of modest size.
bool WantsCopy(const DrawTarget& target, const Sprite& sprite, const SpriteTextureCache& cache,
               const Quad& quad, SDL_Color tint, CopyWanted& wanted) {
    const SDL_Rect& source = wanted.source;
    const bool piece = !SDL_RectEmpty(&source);
    const int sourceW = piece ? source.w : sprite.width, sourceH = piece ? source.h : sprite.height;
    if (!target.software || !IsAxisAligned(quad)) return false;
    if (quad.p[1].x < quad.p[0].x || quad.p[3].y > quad.p[0].y) return false;
    const SDL_FRect dst = SnappedRect(quad);
    wanted.width = static_cast<int>(dst.w);
    wanted.height = static_cast<int>(dst.h);
    if (wanted.width <= 0 || wanted.height <= 0) return false;
    if (static_cast<long>(wanted.width) * wanted.height > COPY_MAX_PIXELS) return false;
    const bool sameSize = wanted.width == sourceW && wanted.height == sourceH;
    if (!sameSize && ClipResamples(target, dst)) return false;
    wanted.copyPixels = cache.opaque && (tint.r & tint.g & tint.b & tint.a) == 255;
    wanted.format = wanted.copyPixels ? CopyFormat(target) : cache.format;
    return !(sameSize && wanted.format == cache.format);  // else the texture itself will do
}

/// Draws a copy: only ever at its own size; the blend mode is taken with each draw.
void DrawCopy(const DrawTarget& target, OwnedTexture& copy, const CopyWanted& wanted,
              const Quad& quad, Color color) {
    SDL_SetTextureBlendMode(copy.get(),
                            wanted.copyPixels ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    DrawTexturedQuad(target, copy.get(), wanted.width, wanted.height,
                     {0, 0, static_cast<float>(wanted.width), static_cast<float>(wanted.height)},
                     quad, color);
}

/// Draws the whole picture mirrored through its kept copy for that size and flip, made on
/// first use; false when no copy can be made.
bool DrawMirrored(const DrawTarget& target, const Sprite& sprite, SpriteTextureCache& cache,
                  const MirroredBlit& blit, Color color) {
    if (blit.dst.w <= 0 || blit.dst.h <= 0) return true;  // SDL draws nothing there either
    OwnedTexture* copy = cache.mirrors.Find(target, blit);
    if (!copy) {
        SDL_Surface* picture = WrapPixels(sprite);
        copy = cache.mirrors.Keep(target, cache.texture->get(), picture, blit);
        SDL_FreeSurface(picture);
    }
    if (!copy) return false;
    MirrorCopies::Draw(target, *copy, blit, color);
    return true;
}

}  // namespace

SDL_Texture* SpriteTexture(const DrawTarget& target, const Sprite& sprite) {
    SpriteTextureCache* cache = CacheOf(target, sprite);
    return cache ? cache->texture->get() : nullptr;
}

void DrawSpriteQuad(const DrawTarget& target, const Sprite& sprite, const Quad& quad, Color color) {
    SpriteTextureCache* cache = CacheOf(target, sprite);
    const SDL_Color tint = ToSdlColor(color);
    if (!cache || tint.a == 0) return;
    MirroredBlit blit;
    if (IsMirroredBlit(target, quad, blit) && DrawMirrored(target, sprite, *cache, blit, color))
        return;
    CopyWanted wanted;
    OwnedTexture* copy = WantsCopy(target, sprite, *cache, quad, tint, wanted)
                             ? CopyOf(target, sprite, *cache, wanted)
                             : nullptr;
    if (!copy) {
        DrawTexturedQuad(
            target, cache->texture->get(), sprite.width, sprite.height,
            {0, 0, static_cast<float>(sprite.width), static_cast<float>(sprite.height)}, quad,
            color);
        return;
    }
    DrawCopy(target, *copy, wanted, quad, color);
}

void DrawSpritePiece(const DrawTarget& target, const Sprite& sprite, const SourceRect& source,
                     const Quad& quad, Color color) {
    SpriteTextureCache* cache = CacheOf(target, sprite);
    const SDL_Color tint = ToSdlColor(color);
    if (!cache || tint.a == 0) return;
    CopyWanted wanted;
    // SDL draws a piece from whole pixels only; other pieces keep its path.
    const bool whole = source.x == std::floor(source.x) && source.y == std::floor(source.y) &&
                       source.w == std::floor(source.w) && source.h == std::floor(source.h);
    wanted.source = {static_cast<int>(source.x), static_cast<int>(source.y),
                     static_cast<int>(source.w), static_cast<int>(source.h)};
    const bool inside = wanted.source.x >= 0 && wanted.source.y >= 0 &&
                        wanted.source.x + wanted.source.w <= sprite.width &&
                        wanted.source.y + wanted.source.h <= sprite.height;
    OwnedTexture* copy = whole && inside && !SDL_RectEmpty(&wanted.source) &&
                                 WantsCopy(target, sprite, *cache, quad, tint, wanted)
                             ? CopyOf(target, sprite, *cache, wanted)
                             : nullptr;
    if (!copy) {
        DrawTexturedQuad(target, cache->texture->get(), sprite.width, sprite.height, source, quad,
                         color);
        return;
    }
    DrawCopy(target, *copy, wanted, quad, color);
}

int SpriteCopyCount(const Sprite& sprite) {
    const auto* cache = static_cast<const SpriteTextureCache*>(sprite.texture.get());
    if (!cache) return 0;
    int count = 0;
    for (const PictureCopy& copy : cache->copies)
        count += copy.texture ? 1 : 0;
    for (const PictureCopy& copy : cache->pieces)
        count += copy.texture ? 1 : 0;
    return count;
}
