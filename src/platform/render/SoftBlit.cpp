// SoftBlit: exact blitters and the probe that proves them against SDL (see SoftBlit.h).
//
// The blends SDL 2 runs for a per-pixel alpha source onto a 32-bit target, per channel with
// source s, target d and source alpha a (1..254; 0 leaves the pixel, 255 copies it):
// - its C kernels (same channel order, or red and blue swapped) compute d + ((s - d) * a >> 8)
//   on packed pairs of channels, which equals (d * (256 - a) + s * a) >> 8, and the new alpha
//   a + (dA * (255 - a) >> 8), which equals (dA * (255 - a) + 256 * a) >> 8; every term fits
//   an unsigned 16-bit lane, so four pixels go at once in SSE2 and eight in AVX2 (built beside
//   the baseline and chosen on CPUs that have it);
// - its MMX kernel (same channel order on x86) computes (s * a >> 8) + (d * (255 - a) >> 8)
//   and for alpha (a * 255 >> 8) + (dA * (255 - a) >> 8).
#include "platform/render/SoftBlit.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/render/SoftBlend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#define TRIO_SOFT_SSE2 1
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define TRIO_SOFT_AVX2 1  // compiled for AVX2 beside the baseline, chosen where the CPU has it
#endif
#endif

namespace {

uint32_t Load(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
void Store(uint8_t* p, uint32_t v) {
    std::memcpy(p, &v, 4);
}

/// Red and blue exchanged, alpha set: an opaque source pixel onto a target of the other order.
uint32_t SwapOpaque(uint32_t s) {
    const uint32_t rb = s & 0xff00ffu;
    return 0xff000000u | (s & 0xff00u) | (rb >> 16) | (rb << 16);
}

/// SDL's C blend of one pixel (source already in the target's channel order).
uint32_t BlendC(uint32_t s, uint32_t d, uint32_t a) {
    const uint32_t s1 = s & 0xff00ffu, d1 = d & 0xff00ffu;
    const uint32_t rb = (d1 + ((s1 - d1) * a >> 8)) & 0xff00ffu;
    const uint32_t g = ((d & 0xff00u) + (((s & 0xff00u) - (d & 0xff00u)) * a >> 8)) & 0xff00u;
    const uint32_t da = a + ((d >> 24) * (a ^ 0xffu) >> 8);
    return rb | g | (da << 24);
}

/// SDL's MMX blend of one pixel.
uint32_t BlendMmx(uint32_t s, uint32_t d, uint32_t a) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t sc = (s >> shift) & 0xffu, dc = (d >> shift) & 0xffu;
        const uint32_t ms = shift == 24 ? 255u : a;
        out |= (((sc * ms) >> 8) + ((dc * (255u - a)) >> 8)) << shift;
    }
    return out;
}

enum class Blend { SameC, SwappedC, SameMmx };

template <Blend B>
uint32_t BlendPixel(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if constexpr (B == Blend::SwappedC) {
        const uint32_t sw = SwapOpaque(s);
        return a == 255 ? sw : BlendC(sw & 0xffffffu, d, a);
    } else if constexpr (B == Blend::SameC) {
        return a == 255 ? s : BlendC(s, d, a);
    } else {
        return a == 255 ? s : BlendMmx(s, d, a);
    }
}

template <Blend B>
void BlendRow(const uint8_t* src, uint8_t* dst, int x, int width) {
    for (; x < width; ++x) {
        const uint32_t s = Load(src + x * 4);
        if ((s >> 24) == 0) continue;
        Store(dst + x * 4, BlendPixel<B>(s, Load(dst + x * 4)));
    }
}

#if TRIO_SOFT_SSE2

__m128i Select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

/// Each pixel's alpha in all four of its 16-bit lanes (pixels unpacked to 16 bits).
__m128i AlphaLanes(__m128i unpacked) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(unpacked, 0xff), 0xff);
}

/// Two pixels blended as SDL's C kernel does; s has its alpha lane set to 256.
__m128i BlendLanesC(__m128i s, __m128i d, __m128i a) {
    const __m128i keep = _mm_sub_epi16(_mm_set_epi16(255, 256, 256, 256, 255, 256, 256, 256), a);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, keep)), 8);
}

/// Two pixels blended as SDL's MMX kernel does.
__m128i BlendLanesMmx(__m128i s, __m128i d, __m128i a) {
    const __m128i full = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i ms = Select(full, _mm_set1_epi16(255), a);
    const __m128i md = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, ms), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d, md), 8));
}

template <Blend B>
__m128i BlendFour(__m128i s, __m128i d, __m128i opaque) {
    const __m128i zero = _mm_setzero_si128();
    __m128i sl = _mm_unpacklo_epi8(s, zero), sh = _mm_unpackhi_epi8(s, zero);
    const __m128i al = AlphaLanes(sl), ah = AlphaLanes(sh);
    const __m128i dl = _mm_unpacklo_epi8(d, zero), dh = _mm_unpackhi_epi8(d, zero);
    if constexpr (B == Blend::SameMmx) {
        return _mm_packus_epi16(BlendLanesMmx(sl, dl, al), BlendLanesMmx(sh, dh, ah));
    } else {
        // The colour of the source in the target's order, its alpha lane 256.
        const __m128i colour = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
        const __m128i lane256 = _mm_set_epi16(256, 0, 0, 0, 256, 0, 0, 0);
        sl = _mm_unpacklo_epi8(opaque, zero);
        sh = _mm_unpackhi_epi8(opaque, zero);
        sl = _mm_or_si128(_mm_and_si128(sl, colour), lane256);
        sh = _mm_or_si128(_mm_and_si128(sh, colour), lane256);
        return _mm_packus_epi16(BlendLanesC(sl, dl, al), BlendLanesC(sh, dh, ah));
    }
}

template <Blend B>
void BlendRowSimd(const uint8_t* src, uint8_t* dst, int x, int width) {
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const __m128i zero = _mm_setzero_si128();
    for (; x + 4 <= width; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x * 4));
        const __m128i alpha = _mm_and_si128(s, alphaMask);
        const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
        const int clearBits = _mm_movemask_epi8(clear);
        if (clearBits == 0xffff) continue;
        const __m128i full = _mm_cmpeq_epi32(alpha, alphaMask);
        __m128i opaque = s;
        if constexpr (B == Blend::SwappedC) {
            const __m128i rb = _mm_and_si128(s, _mm_set1_epi32(0x00ff00ff));
            opaque =
                _mm_or_si128(_mm_or_si128(_mm_slli_epi32(rb, 16), _mm_srli_epi32(rb, 16)),
                             _mm_or_si128(_mm_and_si128(s, _mm_set1_epi32(0xff00)), alphaMask));
        }
        auto* out = reinterpret_cast<__m128i*>(dst + x * 4);
        if (_mm_movemask_epi8(full) == 0xffff) {
            _mm_storeu_si128(out, opaque);
            continue;
        }
        const __m128i d = _mm_loadu_si128(out);
        const __m128i blended = Select(full, opaque, BlendFour<B>(s, d, opaque));
        _mm_storeu_si128(out, clearBits ? Select(clear, d, blended) : blended);
    }
    BlendRow<B>(src, dst, x, width);
}

#endif

#if TRIO_SOFT_AVX2

#define TRIO_AVX2 __attribute__((target("avx2")))

TRIO_AVX2 __m256i AlphaLanes8(__m256i unpacked) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(unpacked, 0xff), 0xff);
}

TRIO_AVX2 __m256i Pairs(__m128i pair) {
    return _mm256_broadcastsi128_si256(pair);
}

TRIO_AVX2 __m256i LanesC8(__m256i s, __m256i d, __m256i a) {
    const __m256i keep = Pairs(_mm_set_epi16(255, 256, 256, 256, 255, 256, 256, 256));
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(s, a),
                                              _mm256_mullo_epi16(d, _mm256_sub_epi16(keep, a))),
                             8);
}

TRIO_AVX2 __m256i LanesMmx8(__m256i s, __m256i d, __m256i a) {
    const __m256i full = Pairs(_mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0));
    const __m256i all = _mm256_set1_epi16(255);
    const __m256i ms = _mm256_blendv_epi8(a, all, full);
    const __m256i md = _mm256_sub_epi16(all, a);
    return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(s, ms), 8),
                            _mm256_srli_epi16(_mm256_mullo_epi16(d, md), 8));
}

template <Blend B>
TRIO_AVX2 __m256i BlendEight(__m256i s, __m256i d, __m256i opaque) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i sl = _mm256_unpacklo_epi8(s, zero), sh = _mm256_unpackhi_epi8(s, zero);
    const __m256i al = AlphaLanes8(sl), ah = AlphaLanes8(sh);
    const __m256i dl = _mm256_unpacklo_epi8(d, zero), dh = _mm256_unpackhi_epi8(d, zero);
    if constexpr (B == Blend::SameMmx) {
        return _mm256_packus_epi16(LanesMmx8(sl, dl, al), LanesMmx8(sh, dh, ah));
    } else {
        // The colour of the source in the target's order, its alpha lane 256.
        const __m256i colour = Pairs(_mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1));
        const __m256i lane256 = Pairs(_mm_set_epi16(256, 0, 0, 0, 256, 0, 0, 0));
        sl = _mm256_or_si256(_mm256_and_si256(_mm256_unpacklo_epi8(opaque, zero), colour), lane256);
        sh = _mm256_or_si256(_mm256_and_si256(_mm256_unpackhi_epi8(opaque, zero), colour), lane256);
        return _mm256_packus_epi16(LanesC8(sl, dl, al), LanesC8(sh, dh, ah));
    }
}

template <Blend B>
TRIO_AVX2 void BlendRowAvx2(const uint8_t* src, uint8_t* dst, int width) {
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    const __m256i zero = _mm256_setzero_si256();
    // Red and blue exchanged within each pixel.
    const __m256i swap = Pairs(_mm_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15));
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x * 4));
        const __m256i alpha = _mm256_and_si256(s, alphaMask);
        const __m256i clear = _mm256_cmpeq_epi32(alpha, zero);
        const int clearBits = _mm256_movemask_epi8(clear);
        if (clearBits == -1) continue;
        const __m256i full = _mm256_cmpeq_epi32(alpha, alphaMask);
        __m256i opaque = s;
        if constexpr (B == Blend::SwappedC) opaque = _mm256_shuffle_epi8(s, swap);
        auto* out = reinterpret_cast<__m256i*>(dst + x * 4);
        if (_mm256_movemask_epi8(full) == -1) {
            _mm256_storeu_si256(out, opaque);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(out);
        __m256i result = _mm256_blendv_epi8(BlendEight<B>(s, d, opaque), opaque, full);
        if (clearBits) result = _mm256_blendv_epi8(result, d, clear);
        _mm256_storeu_si256(out, result);
    }
    if (x < width) {  // the last one to seven pixels, the lanes past the row masked off
        const __m256i live = _mm256_cmpgt_epi32(_mm256_set1_epi32(width - x),
                                                _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        const auto* from = reinterpret_cast<const int*>(src + x * 4);
        auto* to = reinterpret_cast<int*>(dst + x * 4);
        const __m256i s = _mm256_maskload_epi32(from, live);  // masked lanes read as clear
        const __m256i alpha = _mm256_and_si256(s, alphaMask);
        const __m256i clear = _mm256_cmpeq_epi32(alpha, zero);
        if (_mm256_movemask_epi8(clear) != -1) {
            const __m256i full = _mm256_cmpeq_epi32(alpha, alphaMask);
            __m256i opaque = s;
            if constexpr (B == Blend::SwappedC) opaque = _mm256_shuffle_epi8(s, swap);
            const __m256i d = _mm256_maskload_epi32(to, live);
            __m256i result = _mm256_blendv_epi8(BlendEight<B>(s, d, opaque), opaque, full);
            result = _mm256_blendv_epi8(result, d, clear);
            _mm256_maskstore_epi32(to, live, result);
        }
    }
    // Before SSE2 code runs again: with the upper halves left set, every SSE2 instruction after
    // it runs at half speed.
    _mm256_zeroupper();
}

#endif

enum class Isa { Portable, Sse2, Avx2 };

template <Blend B, Isa I>
void BlendKernel(const SoftRows& r) {
    for (int y = 0; y < r.height; ++y) {
        const uint8_t* src = r.src + static_cast<ptrdiff_t>(y) * r.srcPitch;
        uint8_t* dst = r.dst + static_cast<ptrdiff_t>(y) * r.dstPitch;
#if TRIO_SOFT_AVX2
        if constexpr (I == Isa::Avx2) {
            BlendRowAvx2<B>(src, dst, r.width);
            continue;
        }
#endif
#if TRIO_SOFT_SSE2
        if constexpr (I == Isa::Sse2) {
            BlendRowSimd<B>(src, dst, 0, r.width);
            continue;
        }
#endif
        BlendRow<B>(src, dst, 0, r.width);
    }
}

/// The blend's kernels for the instruction sets this machine has, widest first.
template <Blend B>
void AddBlends(SoftCandidate* out, int max, int& n, const char* family) {
    const auto add = [&](SoftKernel k, const char* isa) {
        if (n < max) out[n++] = {k, family, isa};
    };
#if TRIO_SOFT_AVX2
    if (__builtin_cpu_supports("avx2")) add(BlendKernel<B, Isa::Avx2>, "AVX2");
#endif
#if TRIO_SOFT_SSE2
    add(BlendKernel<B, Isa::Sse2>, "SSE2");
#endif
    add(BlendKernel<B, Isa::Portable>, "portable");
}

void CopyKernel(const SoftRows& r) {
    const size_t bytes = static_cast<size_t>(r.width) * 4;
    for (int y = 0; y < r.height; ++y) {
        std::memcpy(r.dst + static_cast<ptrdiff_t>(y) * r.dstPitch,
                    r.src + static_cast<ptrdiff_t>(y) * r.srcPitch, bytes);
    }
}

/// 32-bit formats with 8-bit channels, alpha (or padding) in the top byte.
bool TopByteAlpha(Uint32 format) {
    switch (format) {
        case SDL_PIXELFORMAT_ARGB8888:
        case SDL_PIXELFORMAT_ABGR8888:
        case SDL_PIXELFORMAT_RGB888:
        case SDL_PIXELFORMAT_BGR888:
            return true;
        default:
            return false;
    }
}

bool RedLow(Uint32 format) {
    return format == SDL_PIXELFORMAT_ABGR8888 || format == SDL_PIXELFORMAT_BGR888;
}

// --- The probe: a pattern of every alpha over varied targets, through SDL and a kernel.

constexpr int PROBE_W = 256, PROBE_H = 12;

uint32_t NextRandom(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state;
}

/// Source pixels: column x has alpha x on most rows; colours vary, some rows extreme.
void FillProbe(SDL_Surface* s, uint32_t seed, bool alphaByColumn) {
    uint32_t state = seed;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            uint32_t v = NextRandom(state);
            if (y == 0) v = 0x00ffffffu;
            if (y == 1) v = 0;
            if (alphaByColumn) v = (v & 0xffffffu) | (static_cast<uint32_t>(x & 255) << 24);
            Store(row + x * 4, v);
        }
    }
}

struct SurfacePair {
    SDL_Surface* src = nullptr;
    SDL_Surface* dst = nullptr;
    ~SurfacePair() {
        SDL_FreeSurface(src);
        SDL_FreeSurface(dst);
    }
};

bool SameBytes(const SDL_Surface* a, const std::vector<uint8_t>& b) {
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(static_cast<const uint8_t*>(a->pixels) + y * a->pitch,
                        b.data() + static_cast<size_t>(y) * a->w * 4,
                        static_cast<size_t>(a->w) * 4) != 0)
            return false;
    }
    return true;
}

/// The tints the probe draws with: the kind's own flags, several strengths.
SDL_Color ProbeTint(const SoftBlitKind& kind, int i) {
    static const Uint8 levels[] = {0, 1, 127, 128, 254, 200};
    const Uint8 c = kind.modulateColor ? levels[i % 6] : 255;
    const Uint8 c2 = kind.modulateColor ? levels[(i + 2) % 6] : 255;
    const Uint8 a = kind.modulateAlpha ? levels[(i + 4) % 6] : 255;
    return {c, c2, kind.modulateColor ? Uint8(77) : Uint8(255), a};
}

/// Whether the kernel gives SDL's bytes on the probe pattern for this kind.
bool ProbeMatches(const SoftBlitKind& kind, SoftKernel kernel) {
    for (int round = 0; round < 3; ++round) {
        SurfacePair p;
        p.src = SDL_CreateRGBSurfaceWithFormat(0, PROBE_W, PROBE_H, 32, kind.srcFormat);
        p.dst = SDL_CreateRGBSurfaceWithFormat(0, PROBE_W, PROBE_H, 32, kind.dstFormat);
        if (!p.src || !p.dst) return false;
        FillProbe(p.src, 7u + round, true);
        FillProbe(p.dst, 1234u + round, false);
        const SDL_Color tint = ProbeTint(kind, round);
        SoftRows rows;
        std::vector<uint8_t> ours(static_cast<size_t>(PROBE_W) * PROBE_H * 4);
        for (int y = 0; y < PROBE_H; ++y)
            std::memcpy(ours.data() + static_cast<size_t>(y) * PROBE_W * 4,
                        static_cast<uint8_t*>(p.dst->pixels) + y * p.dst->pitch, PROBE_W * 4);
        rows.src = static_cast<const uint8_t*>(p.src->pixels);
        rows.srcPitch = p.src->pitch;
        rows.dst = ours.data();
        rows.dstPitch = PROBE_W * 4;
        rows.width = PROBE_W;
        rows.height = PROBE_H;
        rows.mod = tint;
        rows.srcFormat = kind.srcFormat;
        rows.dstFormat = kind.dstFormat;
        rows.blend = kind.blend;
        kernel(rows);
        SDL_SetSurfaceBlendMode(p.src, kind.blend);
        SDL_SetSurfaceColorMod(p.src, tint.r, tint.g, tint.b);
        SDL_SetSurfaceAlphaMod(p.src, tint.a);
        if (SDL_BlitSurface(p.src, nullptr, p.dst, nullptr) != 0) return false;
        if (!SameBytes(p.dst, ours)) return false;
    }
    return true;
}

struct Proven {
    SoftBlitKind kind;
    SoftKernel kernel = nullptr;
};

bool SameKind(const SoftBlitKind& a, const SoftBlitKind& b) {
    return a.srcFormat == b.srcFormat && a.dstFormat == b.dstFormat && a.blend == b.blend &&
           a.modulateColor == b.modulateColor && a.modulateAlpha == b.modulateAlpha;
}

}  // namespace

SoftBlitKind SoftKindOf(Uint32 srcFormat, Uint32 dstFormat, SDL_BlendMode blend, SDL_Color mod) {
    SoftBlitKind k;
    k.srcFormat = srcFormat;
    k.dstFormat = dstFormat;
    k.blend = blend;
    k.modulateColor = (mod.r & mod.g & mod.b) != 255;
    k.modulateAlpha = mod.a != 255;
    return k;
}

int SoftCandidates(const SoftBlitKind& kind, SoftCandidate* out, int max) {
    int n = 0;
    if (!TopByteAlpha(kind.srcFormat) || !TopByteAlpha(kind.dstFormat)) return 0;
    if (kind.modulateColor || kind.modulateAlpha) {  // tinted or faded
        SoftKernel tinted = SoftBlend::KernelFor(kind);
        if (tinted && n < max) out[n++] = {tinted, "SDL's modulating loop", SoftBlend::Isa()};
        return n;
    }
    if (kind.blend == SDL_BLENDMODE_NONE) {
        if (kind.srcFormat == kind.dstFormat && n < max) out[n++] = {CopyKernel, "copy", "memcpy"};
        return n;
    }
    const bool sourceAlpha =
        kind.srcFormat == SDL_PIXELFORMAT_ARGB8888 || kind.srcFormat == SDL_PIXELFORMAT_ABGR8888;
    if (kind.blend != SDL_BLENDMODE_BLEND || !sourceAlpha) return n;
    if (RedLow(kind.srcFormat) == RedLow(kind.dstFormat)) {
        AddBlends<Blend::SameMmx>(out, max, n, "MMX blend");
        AddBlends<Blend::SameC>(out, max, n, "C blend");
    } else {
        AddBlends<Blend::SwappedC>(out, max, n, "C blend, red and blue swapped");
    }
    return n;
}

SoftKernel SoftKernelFor(const SoftBlitKind& kind) {
    static std::vector<Proven> proven;  // a handful of kinds, probed once each
    for (const Proven& p : proven) {
        if (SameKind(p.kind, kind)) return p.kernel;
    }
    SoftCandidate candidates[8];
    const int n = SoftCandidates(kind, candidates, 8);
    SoftKernel chosen = nullptr;
    for (int i = 0; i < n && !chosen; ++i) {
        if (ProbeMatches(kind, candidates[i].kernel)) chosen = candidates[i].kernel;
    }
    if (n > 0 && !chosen) {
        Log::Debug(std::string("Renderer: SDL blits ") + SDL_GetPixelFormatName(kind.srcFormat) +
                   " onto " + SDL_GetPixelFormatName(kind.dstFormat) +
                   " its own way; it keeps drawing them");
    }
    proven.push_back({kind, chosen});
    return chosen;
}
