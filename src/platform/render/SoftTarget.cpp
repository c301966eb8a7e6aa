// SoftTarget: our own blits into the software renderer's target (see SoftTarget.h).
#include "platform/render/SoftTarget.h"

#include <algorithm>
#include <cstring>

namespace {

/// The clear the frame has asked for and not yet made (one frame is drawn at a time).
struct PendingClear {
    SDL_Renderer* renderer = nullptr;  // null: none waiting
    SDL_Surface* surface = nullptr;
    Uint32 pixel = 0;
};
PendingClear s_pending;

/// Fills the surface with the pixel: the first row pixel by pixel, the others copied from it
/// (the C library's copy moves a row several times faster than a loop of pixel stores).
void Fill(SDL_Surface* surface, Uint32 pixel) {
    if (surface->h <= 0) return;
    auto* base = static_cast<uint8_t*>(surface->pixels);
    std::fill_n(reinterpret_cast<uint32_t*>(base), surface->w, pixel);
    const size_t rowBytes = static_cast<size_t>(surface->w) * 4;
    for (int y = 1; y < surface->h; ++y)
        std::memcpy(base + static_cast<ptrdiff_t>(y) * surface->pitch, base, rowBytes);
}

void MakePendingClear() {
    if (!s_pending.renderer) return;
    Fill(s_pending.surface, s_pending.pixel);
    s_pending = {};
}

/// Whether our blits may write the target's pixels directly: not while the renderer draws
/// into a texture of its own (its target is then that texture's surface, not this one).
bool Writable(const DrawTarget& target) {
    const SDL_Surface* s = target.surface;
    return s && s->pixels && !SDL_MUSTLOCK(s) && !s->locked && s->format->BytesPerPixel == 4 &&
           !SDL_GetRenderTarget(target.sdl);
}

/// The surface's clip rectangle as SDL's software renderer sets it for a draw: the viewport,
/// or the clip rectangle moved by the viewport and cut to it, both cut to the surface. False
/// when it is empty (SDL then draws nothing).
bool DrawClip(const DrawTarget& target, const SDL_Rect& viewport, SDL_Rect& out) {
    SDL_Rect clip = viewport;
    if (SDL_RenderIsClipEnabled(target.sdl)) {
        SDL_Rect r;
        SDL_RenderGetClipRect(target.sdl, &r);
        r.x += viewport.x;
        r.y += viewport.y;
        if (!SDL_IntersectRect(&viewport, &r, &clip)) return false;
    }
    const SDL_Rect full{0, 0, target.surface->w, target.surface->h};
    return SDL_IntersectRect(&clip, &full, &out);
}

/// SDL_UpperBlit's cut of a blit of w x h source pixels at (sx, sy) onto dst by the clip
/// rectangle; false when nothing is left.
bool ClipBlit(const SDL_Rect& clip, SDL_Rect& dst, int& sx, int& sy, int& w, int& h) {
    int d = clip.x - dst.x;
    if (d > 0) {
        w -= d;
        dst.x += d;
        sx += d;
    }
    d = dst.x + w - clip.x - clip.w;
    if (d > 0) w -= d;
    d = clip.y - dst.y;
    if (d > 0) {
        h -= d;
        dst.y += d;
        sy += d;
    }
    d = dst.y + h - clip.y - clip.h;
    if (d > 0) h -= d;
    return w > 0 && h > 0;
}

bool KeptAsIs(Uint32 format) {
    switch (format) {
        case SDL_PIXELFORMAT_ARGB8888:
        case SDL_PIXELFORMAT_ABGR8888:
        case SDL_PIXELFORMAT_RGB888:
        case SDL_PIXELFORMAT_BGR888:
            return true;  // among the software renderer's texture formats
        default:
            return false;
    }
}

}  // namespace

SDL_Texture* MakeReadableTexture(SDL_Renderer* renderer, SDL_Surface* surface, SoftPicture& out) {
    // SDL_CreateTextureFromSurface keeps such a surface's format and copies its rows as they
    // are; this does the same into a streaming texture, whose pixels stay readable.
    if (!renderer || !surface || !KeptAsIs(surface->format->format) || surface->format->palette ||
        SDL_HasColorKey(surface) || SDL_MUSTLOCK(surface))
        return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(renderer, surface->format->format,
                                             SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
    void* pixels = nullptr;
    int pitch = 0;
    if (!texture || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
        if (texture) SDL_DestroyTexture(texture);
        return nullptr;
    }
    const size_t rowBytes = static_cast<size_t>(surface->w) * 4;
    for (int y = 0; y < surface->h; ++y) {
        std::memcpy(static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch,
                    static_cast<const uint8_t*>(surface->pixels) +
                        static_cast<ptrdiff_t>(y) * surface->pitch,
                    rowBytes);
    }
    SDL_UnlockTexture(texture);
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetSurfaceColorMod(surface, &r, &g, &b);
    SDL_GetSurfaceAlphaMod(surface, &a);
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(surface, &blend);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetTextureBlendMode(texture, blend);
    out = {static_cast<const uint8_t*>(pixels), pitch, surface->w, surface->h,
           surface->format->format};
    return texture;
}

bool SoftCopy(const DrawTarget& target, SDL_Texture* texture, const SDL_Rect& source,
              const SDL_FRect& dst, SDL_Color mod) {
    if (!Writable(target)) return false;
    const auto* picture = static_cast<const SoftPicture*>(SDL_GetTextureUserData(texture));
    if (!picture || !picture->pixels) return false;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(target.sdl, &scaleX, &scaleY);
    if (scaleX != 1 || scaleY != 1) return false;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(texture, &blend);
    const SoftBlitKind kind =
        SoftKindOf(picture->format, target.surface->format->format, blend, mod);
    const SoftKernel kernel = SoftKernelFor(kind);
    if (!kernel) return false;
    // As SDL_RenderCopyF: the source cut to the texture, a target rectangle off the viewport
    // drawing nothing, its corners truncated to whole pixels.
    const SDL_Rect whole{0, 0, picture->width, picture->height};
    SDL_Rect src;
    if (!SDL_IntersectRect(&source, &whole, &src)) return true;
    SDL_Rect viewport;
    SDL_RenderGetViewport(target.sdl, &viewport);
    const SDL_FRect view{0, 0, static_cast<float>(viewport.w), static_cast<float>(viewport.h)};
    if (!SDL_HasIntersectionF(&dst, &view)) return true;
    SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                static_cast<int>(dst.h)};
    if (at.w != src.w || at.h != src.h) return false;  // stretched: SDL's own scaling
    at.x += viewport.x;
    at.y += viewport.y;
    SDL_Rect clip;
    int sx = src.x, sy = src.y, w = src.w, h = src.h;
    if (!DrawClip(target, viewport, clip) || !ClipBlit(clip, at, sx, sy, w, h)) return true;
    SDL_RenderFlush(target.sdl);
    SDL_Surface* surface = target.surface;
    const bool coversAll = at.x == 0 && at.y == 0 && w == surface->w && h == surface->h;
    const bool opaque = blend == SDL_BLENDMODE_NONE && !kind.modulateColor && !kind.modulateAlpha;
    if (coversAll && opaque && s_pending.surface == surface) {
        s_pending = {};  // every pixel is written below
    }
    MakePendingClear();
    SoftRows rows;
    rows.src = picture->pixels + static_cast<ptrdiff_t>(sy) * picture->pitch + sx * 4;
    rows.srcPitch = picture->pitch;
    rows.dst = static_cast<uint8_t*>(surface->pixels) +
               static_cast<ptrdiff_t>(at.y) * surface->pitch + at.x * 4;
    rows.dstPitch = surface->pitch;
    rows.width = w;
    rows.height = h;
    rows.mod = mod;
    rows.srcFormat = kind.srcFormat;
    rows.dstFormat = kind.dstFormat;
    rows.blend = kind.blend;
    kernel(rows);
    return true;
}

bool SoftWritable(const DrawTarget& target) {
    return Writable(target);
}

bool SoftDrawClip(const DrawTarget& target, const SDL_Rect& viewport, SDL_Rect& out) {
    return DrawClip(target, viewport, out);
}

bool SoftClear(const DrawTarget& target, SDL_Color color) {
    if (!Writable(target)) return false;
    SDL_RenderFlush(target.sdl);
    MakePendingClear();
    s_pending.renderer = target.sdl;
    s_pending.surface = target.surface;
    s_pending.pixel = SDL_MapRGBA(target.surface->format, color.r, color.g, color.b, color.a);
    return true;
}

void SoftBeforeSdl(const DrawTarget& target) {
    if (s_pending.renderer == target.sdl) MakePendingClear();
}
