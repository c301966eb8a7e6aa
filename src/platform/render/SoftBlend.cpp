// SoftBlend: tinted and faded blits as SDL's software blitter draws them (see SoftBlend.h).
//
// SDL's generic loop, per pixel: each colour channel is multiplied by its colour mod and the
// alpha by the alpha mod (x * m / 255, truncating); an additive or blended draw then
// premultiplies the colour by that alpha; the blend combines it with the target pixel. A mod
// of 255 changes nothing (x * 255 / 255 == x) and so does premultiplying by an alpha of 255,
// which lets every pixel take the same steps whichever mods are on.
#include "platform/render/SoftBlend.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Eight pixels a step where the machine has AVX2, chosen at run time (GCC on x86-64).
#if defined(__SSE2__) && defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define SOFT_BLEND_AVX2 1
#include <immintrin.h>
#endif

namespace SoftBlend {

bool SourceLayout(Uint32 format, Layout& out) {
    switch (format) {
        case SDL_PIXELFORMAT_ARGB8888:
            out = {16, 8, 0, 24};
            return true;
        case SDL_PIXELFORMAT_RGBA8888:
            out = {24, 16, 8, 0};
            return true;
        case SDL_PIXELFORMAT_ABGR8888:
            out = {0, 8, 16, 24};
            return true;
        case SDL_PIXELFORMAT_BGRA8888:
            out = {8, 16, 24, 0};
            return true;
        case SDL_PIXELFORMAT_RGB888:
            out = {16, 8, 0, -1};
            return true;
        case SDL_PIXELFORMAT_BGR888:
            out = {0, 8, 16, -1};
            return true;
        default:
            return false;
    }
}

namespace {

/// The surfaces SDL's generic loop writes (others take its slow general blitter).
bool TargetLayout(Uint32 format, Layout& out) {
    const bool written = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888 ||
                         format == SDL_PIXELFORMAT_BGR888;
    return written && SourceLayout(format, out);
}

Uint32 Load(const unsigned char* p) {
    Uint32 v;
    std::memcpy(&v, p, 4);
    return v;
}

void Store(unsigned char* p, Uint32 v) {
    std::memcpy(p, &v, 4);
}

void PortableRow(const unsigned char* src, unsigned char* dst, int from, int w, const Kernel& k) {
    for (int x = from; x < w; ++x) {
        const Uint32 sp = Load(src + 4 * x);
        const Uint32 dp = Load(dst + 4 * x);
        Store(dst + 4 * x, AddsNothing(sp, k) ? Unchanged(dp, k) : BlendPixel(sp, dp, k));
    }
}

#if defined(__SSE2__)

__m128i Div255x8(__m128i x) {
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

/// Four pixels per step of a blended row, the picture's alpha in its top byte; each 16-bit
/// lane holds one channel in the target's order, two pixels to a register. SWAP: the picture
/// keeps red and blue the other way round from the target.
template <bool SWAP, bool TARGET_ALPHA>
class BlendSse2 {
public:
    explicit BlendSse2(const Kernel& k)
        : _keepsOpaque(k.ma == 255), _tinted(k.mr != 255 || k.mg != 255 || k.mb != 255) {
        const bool redLow = k.d.r == 0;  // the target keeps red in its lowest byte
        const auto m0 = static_cast<short>(redLow ? k.mr : k.mb);
        const auto m2 = static_cast<short>(redLow ? k.mb : k.mr);
        const auto mg = static_cast<short>(k.mg), ma = static_cast<short>(k.ma);
        _mod = _mm_set_epi16(ma, m2, mg, m0, ma, m2, mg, m0);
        // An opaque pixel's alpha after the mod is the mod itself. Tinted first, its alpha lane
        // already holds it; untinted, one multiply by the mod gives colour and alpha at once.
        const short top = _tinted ? 255 : ma;
        _fadeBy = _mm_set_epi16(top, ma, ma, ma, top, ma, ma, ma);
        _fadeRest = _mm_set1_epi16(static_cast<short>(255 - k.ma));
    }

    void Row(const unsigned char* src, unsigned char* dst, int w) const {
        int x = 0;
        for (; x + 4 <= w; x += 4)
            Four(src + 4 * x, dst + 4 * x);
        if (x == w) return;
        // The last one to three pixels go through the same steps in a four-pixel copy.
        unsigned char s4[16] = {}, d4[16] = {};
        const int n = w - x;
        for (int i = 0; i < n; ++i) {
            std::memcpy(s4 + 4 * i, src + 4 * (x + i), 4);
            std::memcpy(d4 + 4 * i, dst + 4 * (x + i), 4);
        }
        Four(s4, d4);
        for (int i = 0; i < n; ++i)
            std::memcpy(dst + 4 * (x + i), d4 + 4 * i, 4);
    }

    void Four(const unsigned char* src, unsigned char* dst) const {
        const __m128i zero = _mm_setzero_si128();
        const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
        __m128i* out = reinterpret_cast<__m128i*>(dst);
        const __m128i dp = _mm_loadu_si128(out);
        const __m128i alpha = _mm_and_si128(sp, alphaBytes);
        if (All(_mm_cmpeq_epi32(alpha, zero))) {  // four clear pixels add nothing
            if (!TARGET_ALPHA) _mm_storeu_si128(out, _mm_andnot_si128(alphaBytes, dp));
            return;
        }
        __m128i blended;
        if (All(_mm_cmpeq_epi32(alpha, alphaBytes)) && _keepsOpaque) {
            // Opaque pixels at a full alpha mod cover the target with the tinted picture.
            blended = _mm_packus_epi16(Tinted(_mm_unpacklo_epi8(sp, zero)),
                                       Tinted(_mm_unpackhi_epi8(sp, zero)));
        } else if (All(_mm_cmpeq_epi32(alpha, alphaBytes))) {
            blended =
                _mm_packus_epi16(Faded(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero)),
                                 Faded(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero)));
        } else {
            blended =
                _mm_packus_epi16(Two(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero)),
                                 Two(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero)));
        }
        if (!TARGET_ALPHA) blended = _mm_andnot_si128(alphaBytes, blended);
        _mm_storeu_si128(out, blended);
    }

private:
    static bool All(__m128i mask) { return _mm_movemask_epi8(mask) == 0xFFFF; }

    /// Two pixels' channels in the target's order, times their mods.
    __m128i Tinted(__m128i s) const {
        if (SWAP) {
            s = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 0, 1, 2));
            s = _mm_shufflehi_epi16(s, _MM_SHUFFLE(3, 0, 1, 2));
        }
        return Div255x8(_mm_mullo_epi16(s, _mod));
    }

    /// Two opaque pixels, faded by the alpha mod, blended onto two target pixels.
    __m128i Faded(__m128i s, __m128i d) const {
        if (_tinted) {
            s = Tinted(s);
        } else if (SWAP) {
            s = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 0, 1, 2));
            s = _mm_shufflehi_epi16(s, _MM_SHUFFLE(3, 0, 1, 2));
        }
        s = Div255x8(_mm_mullo_epi16(s, _fadeBy));
        return _mm_add_epi16(s, Div255x8(_mm_mullo_epi16(_fadeRest, d)));
    }

    /// Two pixels blended onto two target pixels.
    __m128i Two(__m128i s, __m128i d) const {
        const __m128i c255 = _mm_set1_epi16(255);
        const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
        s = Tinted(s);
        __m128i a = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
        a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
        // Colour times alpha, alpha times 255 (itself).
        const __m128i by =
            _mm_or_si128(_mm_andnot_si128(alphaLane, a), _mm_and_si128(alphaLane, c255));
        s = Div255x8(_mm_mullo_epi16(s, by));
        const __m128i rest = _mm_sub_epi16(c255, a);
        return _mm_add_epi16(s, Div255x8(_mm_mullo_epi16(rest, d)));
    }

    __m128i _mod, _fadeBy, _fadeRest;
    bool _keepsOpaque, _tinted;
};

/// Whether the four-pixel blend fits: a blend of a picture with alpha in its top byte onto a
/// target with alpha or padding there.
bool FitsSse2(const Kernel& k) {
    const auto topAlpha = [](const Layout& l, bool padding) {
        return (l.a == 24 || (padding && l.a < 0)) && l.g == 8 && (l.r == 0 || l.r == 16);
    };
    return k.mode == SDL_BLENDMODE_BLEND && topAlpha(k.s, false) && topAlpha(k.d, true);
}

#endif

#if defined(__SSE2__)
template <bool SWAP, bool TARGET_ALPHA>
void BlendRowsSse2(const unsigned char* src, int srcPitch, unsigned char* dst, int dstPitch, int w,
                   int h, const Kernel& k) {
    const BlendSse2<SWAP, TARGET_ALPHA> blend(k);
    for (int y = 0; y < h; ++y)
        blend.Row(src + y * srcPitch, dst + y * dstPitch, w);
}
#endif

#if defined(SOFT_BLEND_AVX2)
#pragma GCC push_options
#pragma GCC target("avx2")

__m256i Div255x16(__m256i x) {
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<short>(0x8081))),
                             7);
}

/// BlendSse2's steps on eight pixels at a time: each 128-bit half of a register is one of its
/// registers (AVX2 unpacks, shuffles and packs within halves, so the pixels keep their order).
template <bool SWAP, bool TARGET_ALPHA>
class BlendAvx2 {
public:
    explicit BlendAvx2(const Kernel& k)
        : _narrow(k),
          _keepsOpaque(k.ma == 255),
          _tinted(k.mr != 255 || k.mg != 255 || k.mb != 255) {
        const bool redLow = k.d.r == 0;
        const auto m0 = static_cast<short>(redLow ? k.mr : k.mb);
        const auto m2 = static_cast<short>(redLow ? k.mb : k.mr);
        const auto mg = static_cast<short>(k.mg), ma = static_cast<short>(k.ma);
        _mod = _mm256_set_epi16(ma, m2, mg, m0, ma, m2, mg, m0, ma, m2, mg, m0, ma, m2, mg, m0);
        const short top = _tinted ? 255 : ma;
        _fadeBy =
            _mm256_set_epi16(top, ma, ma, ma, top, ma, ma, ma, top, ma, ma, ma, top, ma, ma, ma);
        _fadeRest = _mm256_set1_epi16(static_cast<short>(255 - k.ma));
    }

    void Row(const unsigned char* src, unsigned char* dst, int w) const {
        const __m256i zero = _mm256_setzero_si256();
        const __m256i alphaBytes = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
        int x = 0;
        for (; x + 8 <= w; x += 8) {
            const __m256i sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + 4 * x));
            __m256i* out = reinterpret_cast<__m256i*>(dst + 4 * x);
            const __m256i dp = _mm256_loadu_si256(out);
            const __m256i alpha = _mm256_and_si256(sp, alphaBytes);
            if (All(_mm256_cmpeq_epi32(alpha, zero))) {
                if (!TARGET_ALPHA) _mm256_storeu_si256(out, _mm256_andnot_si256(alphaBytes, dp));
                continue;
            }
            const __m256i slo = _mm256_unpacklo_epi8(sp, zero),
                          shi = _mm256_unpackhi_epi8(sp, zero);
            const __m256i dlo = _mm256_unpacklo_epi8(dp, zero),
                          dhi = _mm256_unpackhi_epi8(dp, zero);
            __m256i blended;
            if (All(_mm256_cmpeq_epi32(alpha, alphaBytes)) && _keepsOpaque) {
                blended = _mm256_packus_epi16(Tinted(slo), Tinted(shi));
            } else if (All(_mm256_cmpeq_epi32(alpha, alphaBytes))) {
                blended = _mm256_packus_epi16(Faded(slo, dlo), Faded(shi, dhi));
            } else {
                blended = _mm256_packus_epi16(Two(slo, dlo), Two(shi, dhi));
            }
            if (!TARGET_ALPHA) blended = _mm256_andnot_si256(alphaBytes, blended);
            _mm256_storeu_si256(out, blended);
        }
        _mm256_zeroupper();  // or every SSE instruction of the tail (and after) waits on them
        _narrow.Row(src + 4 * x, dst + 4 * x, w - x);
    }

private:
    static bool All(__m256i mask) { return _mm256_movemask_epi8(mask) == -1; }

    static __m256i Swapped(__m256i s) {
        if (!SWAP) return s;
        s = _mm256_shufflelo_epi16(s, _MM_SHUFFLE(3, 0, 1, 2));
        return _mm256_shufflehi_epi16(s, _MM_SHUFFLE(3, 0, 1, 2));
    }

    __m256i Tinted(__m256i s) const { return Div255x16(_mm256_mullo_epi16(Swapped(s), _mod)); }

    __m256i Faded(__m256i s, __m256i d) const {
        s = _tinted ? Tinted(s) : Swapped(s);
        s = Div255x16(_mm256_mullo_epi16(s, _fadeBy));
        return _mm256_add_epi16(s, Div255x16(_mm256_mullo_epi16(_fadeRest, d)));
    }

    __m256i Two(__m256i s, __m256i d) const {
        const __m256i c255 = _mm256_set1_epi16(255);
        const __m256i alphaLane =
            _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
        s = Tinted(s);
        __m256i a = _mm256_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
        a = _mm256_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
        const __m256i by =
            _mm256_or_si256(_mm256_andnot_si256(alphaLane, a), _mm256_and_si256(alphaLane, c255));
        s = Div255x16(_mm256_mullo_epi16(s, by));
        const __m256i rest = _mm256_sub_epi16(c255, a);
        return _mm256_add_epi16(s, Div255x16(_mm256_mullo_epi16(rest, d)));
    }

    BlendSse2<SWAP, TARGET_ALPHA> _narrow;  // the last pixels of a row
    __m256i _mod, _fadeBy, _fadeRest;
    bool _keepsOpaque, _tinted;
};

template <bool SWAP, bool TARGET_ALPHA>
void BlendRowsAvx2(const unsigned char* src, int srcPitch, unsigned char* dst, int dstPitch, int w,
                   int h, const Kernel& k) {
    const BlendAvx2<SWAP, TARGET_ALPHA> blend(k);
    for (int y = 0; y < h; ++y)
        blend.Row(src + y * srcPitch, dst + y * dstPitch, w);
}

#pragma GCC pop_options

bool HasAvx2() {
    __builtin_cpu_init();  // safe however early this runs
    return __builtin_cpu_supports("avx2");
}

bool s_wide = HasAvx2();
#endif

void BlitRows(const unsigned char* src, int srcPitch, unsigned char* dst, int dstPitch, int w,
              int h, const Kernel& k) {
#if defined(__SSE2__)
    if (FitsSse2(k)) {
        const bool swap = k.s.r != k.d.r, alpha = k.d.a >= 0;
        auto rows = swap ? (alpha ? BlendRowsSse2<true, true> : BlendRowsSse2<true, false>)
                         : (alpha ? BlendRowsSse2<false, true> : BlendRowsSse2<false, false>);
#if defined(SOFT_BLEND_AVX2)
        if (s_wide) {
            rows = swap ? (alpha ? BlendRowsAvx2<true, true> : BlendRowsAvx2<true, false>)
                        : (alpha ? BlendRowsAvx2<false, true> : BlendRowsAvx2<false, false>);
        }
#endif
        rows(src, srcPitch, dst, dstPitch, w, h, k);
        return;
    }
#endif
    for (int y = 0; y < h; ++y)
        PortableRow(src + y * srcPitch, dst + y * dstPitch, 0, w, k);
}

}  // namespace

bool SetWideKernels(bool on) {
#if defined(SOFT_BLEND_AVX2)
    const bool was = s_wide;
    s_wide = on && HasAvx2();
    return was;
#else
    (void)on;
    return false;
#endif
}

const char* Isa() {
#if defined(SOFT_BLEND_AVX2)
    if (s_wide) return "AVX2";
#endif
#if defined(__SSE2__)
    return "SSE2";
#else
    return "portable";
#endif
}

void BlendRow(const void* src, void* dst, int w, const Kernel& k) {
    BlitRows(static_cast<const unsigned char*>(src), 0, static_cast<unsigned char*>(dst), 0, w, 1,
             k);
}

namespace {

/// SoftBlit's kernel for one kind of draw: formats and blend mode fixed, the mod taken with
/// each blit.
template <Uint32 SRC, Uint32 DST, SDL_BlendMode MODE>
void KindRows(const SoftRows& r) {
    Blit(r.src, r.srcPitch, SRC, r.dst, r.dstPitch, DST, r.width, r.height, r.mod, MODE);
}

template <Uint32 SRC, Uint32 DST>
SoftKernel ForMode(SDL_BlendMode mode) {
    switch (mode) {
        case SDL_BLENDMODE_NONE:
            return KindRows<SRC, DST, SDL_BLENDMODE_NONE>;
        case SDL_BLENDMODE_BLEND:
            return KindRows<SRC, DST, SDL_BLENDMODE_BLEND>;
        case SDL_BLENDMODE_ADD:
            return KindRows<SRC, DST, SDL_BLENDMODE_ADD>;
        case SDL_BLENDMODE_MOD:
            return KindRows<SRC, DST, SDL_BLENDMODE_MOD>;
        case SDL_BLENDMODE_MUL:
            return KindRows<SRC, DST, SDL_BLENDMODE_MUL>;
        default:
            return nullptr;
    }
}

template <Uint32 SRC>
SoftKernel ForTarget(Uint32 dst, SDL_BlendMode mode) {
    switch (dst) {
        case SDL_PIXELFORMAT_ARGB8888:
            return ForMode<SRC, SDL_PIXELFORMAT_ARGB8888>(mode);
        case SDL_PIXELFORMAT_RGB888:
            return ForMode<SRC, SDL_PIXELFORMAT_RGB888>(mode);
        case SDL_PIXELFORMAT_BGR888:
            return ForMode<SRC, SDL_PIXELFORMAT_BGR888>(mode);
        default:
            return nullptr;
    }
}

}  // namespace

bool KnowsMode(SDL_BlendMode mode) {
    switch (mode) {
        case SDL_BLENDMODE_NONE:
        case SDL_BLENDMODE_BLEND:
        case SDL_BLENDMODE_ADD:
        case SDL_BLENDMODE_MOD:
        case SDL_BLENDMODE_MUL:
            return true;
        default:
            return false;
    }
}

bool Handles(Uint32 srcFormat, Uint32 dstFormat, SDL_BlendMode mode, SDL_Color mod) {
    Layout s, d;
    if (!SourceLayout(srcFormat, s) || !TargetLayout(dstFormat, d)) return false;
    const bool color = mod.r != 255 || mod.g != 255 || mod.b != 255;
    const bool alpha = mod.a != 255;
    if (!KnowsMode(mode)) return false;
    const bool copyOrBlend = mode == SDL_BLENDMODE_NONE || mode == SDL_BLENDMODE_BLEND;
    if (copyOrBlend && !color && !alpha) return false;  // SDL's dedicated copy and blend blitters
    if (s.a >= 0) return true;
    // A picture without alpha: SDL's untinted loop for it treats the target's alpha its own
    // way, and a faded, untinted blend of it takes SDL's surface-alpha blitters.
    return color || (alpha && mode != SDL_BLENDMODE_BLEND);
}

bool Blit(const void* src, int srcPitch, Uint32 srcFormat, void* dst, int dstPitch,
          Uint32 dstFormat, int w, int h, SDL_Color mod, SDL_BlendMode mode) {
    if (!src || !dst || !Handles(srcFormat, dstFormat, mode, mod)) return false;
    if (w <= 0 || h <= 0) return true;  // nothing to draw, as with SDL
    Kernel k;
    SourceLayout(srcFormat, k.s);
    TargetLayout(dstFormat, k.d);
    k.mr = mod.r, k.mg = mod.g, k.mb = mod.b, k.ma = mod.a;
    k.mode = mode;
    BlitRows(static_cast<const unsigned char*>(src), srcPitch, static_cast<unsigned char*>(dst),
             dstPitch, w, h, k);
    return true;
}

SoftKernel KernelFor(const SoftBlitKind& kind) {
    const SDL_Color mod{Uint8(kind.modulateColor ? 0 : 255), 255, 255,
                        Uint8(kind.modulateAlpha ? 0 : 255)};
    if (!Handles(kind.srcFormat, kind.dstFormat, kind.blend, mod)) return nullptr;
    switch (kind.srcFormat) {
        case SDL_PIXELFORMAT_ABGR8888:
            return ForTarget<SDL_PIXELFORMAT_ABGR8888>(kind.dstFormat, kind.blend);
        case SDL_PIXELFORMAT_ARGB8888:
            return ForTarget<SDL_PIXELFORMAT_ARGB8888>(kind.dstFormat, kind.blend);
        case SDL_PIXELFORMAT_RGBA8888:
            return ForTarget<SDL_PIXELFORMAT_RGBA8888>(kind.dstFormat, kind.blend);
        case SDL_PIXELFORMAT_BGRA8888:
            return ForTarget<SDL_PIXELFORMAT_BGRA8888>(kind.dstFormat, kind.blend);
        case SDL_PIXELFORMAT_RGB888:
            return ForTarget<SDL_PIXELFORMAT_RGB888>(kind.dstFormat, kind.blend);
        case SDL_PIXELFORMAT_BGR888:
            return ForTarget<SDL_PIXELFORMAT_BGR888>(kind.dstFormat, kind.blend);
        default:
            return nullptr;
    }
}

}  // namespace SoftBlend
