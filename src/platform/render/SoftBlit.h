// SoftBlit: our own blitters for SDL's software renderer, giving exactly SDL's pixels
// (internal to render).
//
// SDL 2 blends a sprite onto the frame with per-pixel C loops, one pixel at a time. These
// kernels compute the very same integer arithmetic, eight pixels at a time with AVX2 or four
// with SSE2 where the machine has them (a portable loop elsewhere, same bytes), skip transparent
// pixels and write opaque ones straight, as SDL's own kernels do. Which of SDL's kernels a draw
// would run depends on the two pixel formats, the blend mode, the colour and alpha modulation and
// on how SDL was built (an MMX blend on x86, plain C in the browser build), so a kernel is only
// used once a probe has blitted a pattern of every alpha through SDL and through the kernel
// and found the same bytes; otherwise SDL keeps drawing that combination. Depends on SDL2.
#pragma once

#include <SDL.h>

#include <cstdint>

/// A texture's pixels as our blits read them.
struct SoftPicture {
    const uint8_t* pixels = nullptr;
    int pitch = 0;  // bytes
    int width = 0;
    int height = 0;
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
};

/// One blit, already clipped: `width` x `height` pixels from `src` onto `dst`.
struct SoftRows {
    const uint8_t* src = nullptr;
    int srcPitch = 0;  // bytes
    uint8_t* dst = nullptr;
    int dstPitch = 0;
    int width = 0;
    int height = 0;
    SDL_Color mod{255, 255, 255, 255};  // the draw's colour and alpha modulation
    Uint32 srcFormat = SDL_PIXELFORMAT_UNKNOWN;
    Uint32 dstFormat = SDL_PIXELFORMAT_UNKNOWN;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
};

using SoftKernel = void (*)(const SoftRows& rows);

/// What decides SDL's choice of blitter for a draw.
struct SoftBlitKind {
    Uint32 srcFormat = SDL_PIXELFORMAT_UNKNOWN;
    Uint32 dstFormat = SDL_PIXELFORMAT_UNKNOWN;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    bool modulateColor = false;  // r, g or b below 255
    bool modulateAlpha = false;  // alpha below 255
};

/// The kind of a draw with this modulation, as SDL's surface flags see it.
SoftBlitKind SoftKindOf(Uint32 srcFormat, Uint32 dstFormat, SDL_BlendMode blend, SDL_Color mod);

/// The kernel giving SDL's bytes for draws of this kind, proven on its first request by a
/// probe against SDL; null when SDL draws them itself.
SoftKernel SoftKernelFor(const SoftBlitKind& kind);

/// A kernel that may give SDL's bytes for a kind: one of SDL's arithmetics ("family") in one
/// instruction set.
struct SoftCandidate {
    SoftKernel kernel = nullptr;
    const char* family = "";
    const char* isa = "";
};

/// The candidates for a kind, in the order the probe tries them: each arithmetic SDL may use
/// for it, widest instruction set this machine has first. Fills at most `max`, returns how
/// many.
int SoftCandidates(const SoftBlitKind& kind, SoftCandidate* out, int max);
