// SoftBlend: tinted and faded blits of 32-bit pictures into a 32-bit surface, byte for byte
// as SDL's software blitter draws them (internal to render).
//
// A draw with a colour or alpha modulation (or an additive, modulating or multiplying blend)
// is sent by SDL 2.26's blitter through its generic per-pixel loop, which unpacks, divides by
// 255 and repacks every channel of every pixel one at a time. These kernels give the same
// bytes faster: the divisions are exact multiply-shifts, four pixels go at once where SSE2 is
// available (the portable loop gives the same bytes everywhere else), and the blended pixels
// that SDL would leave unchanged (no alpha left after the modulation) are not touched.
// SoftBlit's probe and dispatch take them for tinted and faded kinds. Depends on SDL2 and
// SoftBlit.
#pragma once

#include <SDL.h>

#include "platform/render/SoftBlit.h"

namespace SoftBlend {

/// Whether Blit gives SDL's bytes for a same-size blit of a picture in `srcFormat` onto a
/// surface in `dstFormat` with the texture's `mod` (r, g, b, a) and blend mode: the draws SDL
/// sends through its generic modulating blitter. Untinted blended or copied draws are not
/// among them (SDL has dedicated blitters for those).
bool Handles(Uint32 srcFormat, Uint32 dstFormat, SDL_BlendMode mode, SDL_Color mod);
/// Whether the modulating loop has this blend mode (none, blend, add, mod, mul).
bool KnowsMode(SDL_BlendMode mode);

/// One same-size blit: `w` x `h` pixels, rows `srcPitch` and `dstPitch` bytes apart, both
/// rectangles already clipped. Draws nothing and returns false when !Handles(...), so the
/// caller lets SDL draw it.
bool Blit(const void* src, int srcPitch, Uint32 srcFormat, void* dst, int dstPitch,
          Uint32 dstFormat, int w, int h, SDL_Color mod, SDL_BlendMode mode);

/// Where a 32-bit format keeps its channels (bit shifts); alpha < 0: it has none.
struct Layout {
    int r = 0, g = 0, b = 0, a = -1;
};

/// The 8888 formats SDL's generic loops read (and its triangle loop also writes).
bool SourceLayout(Uint32 format, Layout& out);

/// One draw's constants for SDL's per-pixel steps. A mod that is off is 255, which leaves its
/// channel as it is (x * 255 / 255 == x).
struct Kernel {
    Layout s, d;
    Uint32 mr = 255, mg = 255, mb = 255, ma = 255;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
};

/// Whether the blends take eight pixels a step where the machine has AVX2 (on by default
/// there); tests and benches turn it off to see the four-pixel steps. Returns the old setting.
bool SetWideKernels(bool on);

/// SDL's generic loop over one row of `w` pixels, four at a time where SSE2 fits.
void BlendRow(const void* src, void* dst, int w, const Kernel& k);

/// The instruction set the blends run on here ("AVX2", "SSE2" or "portable").
const char* Isa();

/// SoftBlit's kernel for tinted or faded draws of this kind (formats and blend mode fixed,
/// the mod taken from each blit's rows); null when Handles says SDL draws them.
SoftKernel KernelFor(const SoftBlitKind& kind);

/// SDL's x / 255 (truncating) for 0 <= x <= 65535, as one multiply and shift.
constexpr Uint32 Div255(Uint32 x) {
    return (x * 0x8081u) >> 23;
}

/// One 8-bit channel of a pixel.
inline Uint32 Channel(Uint32 pixel, int shift) {
    return (pixel >> shift) & 0xFF;
}

inline Uint32 Clamp255(Uint32 v) {
    return v > 255 ? 255 : v;
}

/// SDL's generic loop for one pixel: the picture's pixel `sp` drawn onto the target's `dp`.
inline Uint32 BlendPixel(Uint32 sp, Uint32 dp, const Kernel& k) {
    Uint32 sr = Div255(Channel(sp, k.s.r) * k.mr);
    Uint32 sg = Div255(Channel(sp, k.s.g) * k.mg);
    Uint32 sb = Div255(Channel(sp, k.s.b) * k.mb);
    const Uint32 sa = Div255((k.s.a >= 0 ? Channel(sp, k.s.a) : 255) * k.ma);
    Uint32 dr = Channel(dp, k.d.r), dg = Channel(dp, k.d.g), db = Channel(dp, k.d.b);
    Uint32 da = k.d.a >= 0 ? Channel(dp, k.d.a) : 0;
    if (k.mode == SDL_BLENDMODE_BLEND || k.mode == SDL_BLENDMODE_ADD) {
        sr = Div255(sr * sa);
        sg = Div255(sg * sa);
        sb = Div255(sb * sa);
    }
    const Uint32 rest = 255 - sa;
    switch (k.mode) {
        case SDL_BLENDMODE_BLEND:
            dr = sr + Div255(rest * dr);
            dg = sg + Div255(rest * dg);
            db = sb + Div255(rest * db);
            da = sa + Div255(rest * da);
            break;
        case SDL_BLENDMODE_ADD:
            dr = Clamp255(sr + dr);
            dg = Clamp255(sg + dg);
            db = Clamp255(sb + db);
            break;
        case SDL_BLENDMODE_MOD:
            dr = Div255(sr * dr);
            dg = Div255(sg * dg);
            db = Div255(sb * db);
            break;
        case SDL_BLENDMODE_MUL:  // the sums pass 65535: plain division
            dr = Clamp255((sr * dr + dr * rest) / 255);
            dg = Clamp255((sg * dg + dg * rest) / 255);
            db = Clamp255((sb * db + db * rest) / 255);
            da = Clamp255((sa * da + da * rest) / 255);
            break;
        default:  // a copy
            dr = sr, dg = sg, db = sb, da = sa;
            break;
    }
    const Uint32 alpha = k.d.a >= 0 ? da << k.d.a : 0;
    return alpha | dr << k.d.r | dg << k.d.g | db << k.d.b;
}

/// Whether SDL's loop leaves the target pixel as it is, up to its alpha byte: a blended or
/// added pixel with no alpha after the alpha mod adds nothing.
inline bool AddsNothing(Uint32 sp, const Kernel& k) {
    if (k.mode != SDL_BLENDMODE_BLEND && k.mode != SDL_BLENDMODE_ADD) return false;
    return Div255((k.s.a >= 0 ? Channel(sp, k.s.a) : 255) * k.ma) == 0;
}

/// Such a target pixel: a target without alpha gets a zero alpha byte from every pixel SDL's
/// loop writes.
inline Uint32 Unchanged(Uint32 dp, const Kernel& k) {
    return k.d.a >= 0 ? dp : dp & 0x00FFFFFFu;
}

}  // namespace SoftBlend
