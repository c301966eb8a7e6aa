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

/// One same-size blit: `w` x `h` pixels, rows `srcPitch` and `dstPitch` bytes apart, both
/// rectangles already clipped. Draws nothing and returns false when !Handles(...), so the
/// caller lets SDL draw it.
bool Blit(const void* src, int srcPitch, Uint32 srcFormat, void* dst, int dstPitch,
          Uint32 dstFormat, int w, int h, SDL_Color mod, SDL_BlendMode mode);

/// The instruction set the blends run on here.
#if defined(__SSE2__)
inline constexpr const char* ISA = "SSE2";
#else
inline constexpr const char* ISA = "portable";
#endif

/// SoftBlit's kernel for tinted or faded draws of this kind (formats and blend mode fixed,
/// the mod taken from each blit's rows); null when Handles says SDL draws them.
SoftKernel KernelFor(const SoftBlitKind& kind);

/// SDL's x / 255 (truncating) for 0 <= x <= 65535, as one multiply and shift.
constexpr Uint32 Div255(Uint32 x) {
    return (x * 0x8081u) >> 23;
}

}  // namespace SoftBlend
