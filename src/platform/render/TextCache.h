// TextCache: rasterised texts, kept per Text component until what they show changes.
//
// A raster is made in its colour, so drawing it needs no colour modulation: the software
// renderer blits unmodulated pixels with its fast SIMD path and modulated ones with a generic
// per-pixel loop (about a third of a busy canvas's frame). Text, pixel size, boldness, colour,
// wrap width, line distance or line alignment make a new raster; alpha does not (fades are
// an alpha modulation). A Text has two slots: its own raster and its outline's. Entries not drawn
// for EVICT_AFTER_FRAMES frames are dropped, which also frees the rasters of destroyed labels.
// Rasters are also kept by their key for any text to take: texts that grow and shrink through
// the same sizes (hit numbers) or show what another showed are rasterised once, not at every
// size of every one of them. Those no text has drawn for EVICT_AFTER_FRAMES stay for the next
// text to show the same (a hit number of a damage seen a while ago), the most recently drawn
// of them within IDLE_PIXELS and IDLE_RASTERS; entries' storage is kept for the next ones, so once
// the cache has grown, texts that come and go allocate nothing but their new rasters. Lines are
// broken by Fonts::WrapLines (SDL_ttf's own rule, also used for measuring) and composed one under
// the other, so line spacing and per-line alignment match layout; small rasters are composed in
// surfaces kept by size, so a text that changes but keeps its size (a count, a health figure)
// allocates only what SDL_ttf's rendering and the new texture do. Depends on SDL2_ttf and
// DrawPrimitives.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/SpareNodes.h"
#include "platform/render/DrawPrimitives.h"
#include "platform/render/MirrorCopies.h"

/// Everything that changes a text's pixels.
struct TextRasterKey {
    std::string text;
    int pixelSize = 0;
    bool bold = false;
    int wrapPixels = 0;       // 0: no wrapping
    float lineSpacing = 1;    // multiplier of the font's line distance
    int lineAlign = 0;        // 0 left, 1 centre, 2 right
    uint32_t rgb = 0xFFFFFF;  // glyph colour 0xRRGGBB
    bool operator==(const TextRasterKey&) const = default;
};

struct TextRasterKeyHash {
    size_t operator()(const TextRasterKey& key) const;
};

/// A raster's mirrored copies (a label under a turned-around parent), made from its key the
/// first time it is drawn mirrored at a size.
struct TextMirrors {
    TextRasterKey key;
    MirrorCopies copies;

    struct FreeSurface {
        void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    };
    std::unique_ptr<SDL_Surface, FreeSurface> picture;  // see TextCache::MirrorPicture
};

/// A text raster: glyphs in the key's colour on transparent pixels.
struct TextRaster {
    std::shared_ptr<OwnedTexture> texture;
    int width = 0;                         // pixels
    int height = 0;                        // pixels
    std::shared_ptr<TextMirrors> mirrors;  // shared by every entry showing this raster
};

class TextCache {
public:
    static constexpr long EVICT_AFTER_FRAMES = 120;
    /// Pixels of the rasters kept for any text while no text draws them (about 4 MB).
    static constexpr long IDLE_PIXELS = 1L << 20;
    /// And at most this many of them (tiny ones each keep mirrored copies too).
    static constexpr size_t IDLE_RASTERS = 1024;

    /// The raster for a Text (by instance id and slot: 0 text, 1 outline) on this target,
    /// made only when its key changed. Null for empty text or when no font is available.
    const TextRaster* Get(const DrawTarget& target, uint64_t ownerId, int slot,
                          const TextRasterKey& key, long frame);
    /// Drops the texts' entries not used since `frame - EVICT_AFTER_FRAMES`, and the least
    /// recently drawn rasters unused since then beyond IDLE_PIXELS or IDLE_RASTERS.
    void Evict(long frame);
    void Clear() {
        _entries.clear();
        _shared.clear();
    }
    size_t size() const { return _entries.size(); }
    /// Rasters kept for any text to take, drawn lately or not.
    size_t sharedCount() const { return _shared.size(); }
    /// Rasters made since the cache started.
    long rasterCount() const { return _rasters; }

    /// A raster's pixels for its mirrored copies: rasterised from its key on its first
    /// mirrored draw (counted with the rasters) and kept for the copies at other sizes (a hit
    /// number's outline drawn at four offsets); null when the text has nothing to draw.
    SDL_Surface* MirrorPicture(TextMirrors& mirrors);

    /// Renders the text into a new RGBA surface (caller frees); null for nothing to draw.
    static SDL_Surface* Rasterize(const TextRasterKey& key);
    /// A raster's pixels on their way to a texture: in a surface kept for the next raster of
    /// the same size, or (too large to keep) one of its own, freed with this.
    struct Composed {
        SDL_Surface* surface = nullptr;
        bool owned = false;
        Composed() = default;
        Composed(const Composed&) = delete;
        Composed& operator=(const Composed&) = delete;
        Composed(Composed&& other) noexcept
            : surface(std::exchange(other.surface, nullptr)), owned(other.owned) {}
        ~Composed();
    };
    /// Rasterize's pixels in a surface kept for the next raster of its size (the raster's
    /// own when it is large), valid until the next rasterisation.
    static Composed Compose(const TextRasterKey& key);

private:
    struct Entry {
        TextRasterKey key;
        TextRaster raster;
        long lastUsed = 0;
    };
    /// A raster any text showing the same may take (a hit number rising through the same
    /// sizes as the one before it).
    struct Shared {
        TextRaster raster;
        long lastUsed = 0;
    };
    using Entries = std::unordered_map<uint64_t, Entry>;
    using SharedRasters = std::unordered_map<TextRasterKey, Shared, TextRasterKeyHash>;

    /// Drops the least recently drawn of the rasters unused since `before` while they hold
    /// more than IDLE_PIXELS or are more than IDLE_RASTERS.
    void DropIdleRasters(long before);

    Entries _entries;
    SharedRasters _shared;
    SpareNodes<Entries> _spareEntries{256};
    SpareNodes<SharedRasters> _spareShared{256};
    std::vector<SharedRasters::iterator> _idle;  // kept for DropIdleRasters
    long _rasters = 0;
};
