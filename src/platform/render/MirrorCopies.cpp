// MirrorCopies: mirrored copies of pictures (see MirrorCopies.h).
#include "platform/render/MirrorCopies.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/engine/Log.h"

namespace {

/// The format SDL scales a mirrored picture into before mirroring it.
constexpr Uint32 SCALED_FORMAT = SDL_PIXELFORMAT_ARGB8888;

/// Whether SDL mirrors pictures of this format as they are (32-bit, 8888, with alpha).
bool MirrorsAsIs(Uint32 format) {
    return SDL_BITSPERPIXEL(format) == 32 && SDL_PIXELLAYOUT(format) == SDL_PACKEDLAYOUT_8888 &&
           SDL_ISPIXELFORMAT_ALPHA(format);
}

/// The picture at w x h as SDL's mirrored draw scales it: kept as it is at its own size,
/// otherwise stretched linearly in its own format and converted to SCALED_FORMAT.
SDL_Surface* ScaledAsSdlDoes(SDL_Surface* own, int w, int h) {
    if (own->w == w && own->h == h) return SDL_DuplicateSurface(own);
    SDL_Surface* stretched = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, own->format->format);
    if (stretched && SDL_SoftStretchLinear(own, nullptr, stretched, nullptr) != 0) {
        SDL_FreeSurface(stretched);
        return nullptr;
    }
    if (!stretched || own->format->format == SCALED_FORMAT) return stretched;
    SDL_Surface* out = SDL_ConvertSurfaceFormat(stretched, SCALED_FORMAT, 0);
    SDL_FreeSurface(stretched);
    return out;
}

/// Mirrors a 32-bit surface in place, pixel for pixel.
void Mirror(SDL_Surface* s, bool flipH, bool flipV) {
    auto* base = static_cast<uint8_t*>(s->pixels);
    const auto row = [&](int y) { return reinterpret_cast<uint32_t*>(base + y * s->pitch); };
    if (flipV) {
        for (int top = 0, bottom = s->h - 1; top < bottom; ++top, --bottom) {
            uint32_t *a = row(top), *b = row(bottom);
            for (int x = 0; x < s->w; ++x)
                std::swap(a[x], b[x]);
        }
    }
    if (flipH) {
        for (int y = 0; y < s->h; ++y) {
            uint32_t* r = row(y);
            for (int l = 0, rr = s->w - 1; l < rr; ++l, --rr)
                std::swap(r[l], r[rr]);
        }
    }
}

}  // namespace

bool IsMirroredBlit(const DrawTarget& target, const Quad& quad, MirroredBlit& out) {
    if (!target.software || !target.sdl || !IsAxisAligned(quad)) return false;
    out.flipH = quad.p[1].x < quad.p[0].x;
    out.flipV = quad.p[3].y > quad.p[0].y;  // the local top lies below the bottom on screen
    if (!out.flipH && !out.flipV) return false;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(target.sdl, &scaleX, &scaleY);
    if (scaleX != 1 || scaleY != 1) return false;  // SDL then stretches the mirrored picture
    const SDL_FRect r = SnappedRect(quad);
    out.dst = {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w),
               static_cast<int>(r.h)};
    return true;
}

OwnedTexture* MirrorCopies::Find(const DrawTarget& target, const MirroredBlit& blit) {
    ++_uses;
    for (Copy& copy : _copies) {
        if (copy.width == blit.dst.w && copy.height == blit.dst.h && copy.flipH == blit.flipH &&
            copy.flipV == blit.flipV && copy.texture && copy.texture->BelongsTo(target)) {
            copy.lastUse = _uses;
            return copy.texture.get();
        }
    }
    return nullptr;
}

OwnedTexture* MirrorCopies::Keep(const DrawTarget& target, SDL_Texture* texture,
                                 SDL_Surface* picture, const MirroredBlit& blit) {
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    if (!texture || !picture || blit.dst.w <= 0 || blit.dst.h <= 0 ||
        SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0 || !MirrorsAsIs(format))
        return nullptr;
    SDL_Surface* own = SDL_ConvertSurfaceFormat(picture, format, 0);  // what the texture holds
    SDL_Surface* sized = own ? ScaledAsSdlDoes(own, blit.dst.w, blit.dst.h) : nullptr;
    SDL_FreeSurface(own);
    std::shared_ptr<OwnedTexture> made;
    if (sized) {
        Mirror(sized, blit.flipH, blit.flipV);
        made = MakeTexture(target, sized);
        SDL_FreeSurface(sized);
    }
    if (!made) {
        Log::Error(std::string("Renderer: cannot mirror a picture: ") + SDL_GetError());
        return nullptr;
    }
    Copy* slot = nullptr;
    if (static_cast<int>(_copies.size()) < _maxCopies) {
        slot = &_copies.emplace_back();
    } else {
        slot = &_copies.front();
        for (Copy& copy : _copies)
            if (copy.lastUse < slot->lastUse) slot = &copy;
    }
    *slot = {std::move(made), blit.dst.w, blit.dst.h, blit.flipH, blit.flipV, _uses};
    KeepWithinBudget(*slot);
    return slot->texture.get();
}

void MirrorCopies::KeepWithinBudget(const Copy& made) {
    const auto pixels = [](const Copy& c) {
        return c.texture ? static_cast<long>(c.width) * c.height : 0L;
    };
    long held = 0;
    for (const Copy& copy : _copies)
        held += pixels(copy);
    while (held > BUDGET_PIXELS) {
        Copy* oldest = nullptr;
        for (Copy& copy : _copies) {
            if (&copy == &made || !copy.texture) continue;
            if (!oldest || copy.lastUse < oldest->lastUse) oldest = &copy;
        }
        if (!oldest) return;
        held -= pixels(*oldest);
        *oldest = Copy{};  // its slot is taken first by the next copy (last use 0)
    }
}

void MirrorCopies::Draw(const DrawTarget& target, OwnedTexture& copy, const MirroredBlit& blit,
                        Color color) {
    const auto x = static_cast<float>(blit.dst.x), y = static_cast<float>(blit.dst.y);
    const auto w = static_cast<float>(blit.dst.w), h = static_cast<float>(blit.dst.h);
    const Quad upright{{{x, y + h}, {x + w, y + h}, {x + w, y}, {x, y}}};
    DrawTexturedQuad(target, copy.get(), blit.dst.w, blit.dst.h, {0, 0, w, h}, upright, color);
}
