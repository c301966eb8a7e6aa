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
// size of every one of them; those too are dropped once not drawn for EVICT_AFTER_FRAMES.
// Lines are broken by Fonts::WrapLines (SDL_ttf's own rule, also used for measuring) and composed
// one under the other, so line spacing and per-line alignment match layout. Depends on SDL2_ttf and
// DrawPrimitives.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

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

    /// The raster for a Text (by instance id and slot: 0 text, 1 outline) on this target,
    /// made only when its key changed. Null for empty text or when no font is available.
    const TextRaster* Get(const DrawTarget& target, uint64_t ownerId, int slot,
                          const TextRasterKey& key, long frame);
    /// Drops entries not used since `frame - EVICT_AFTER_FRAMES`.
    void Evict(long frame);
    void Clear() {
        _entries.clear();
        _shared.clear();
    }
    size_t size() const { return _entries.size(); }
    /// Rasters made since the cache started.
    long rasterCount() const { return _rasters; }

    /// Renders the text into a new RGBA surface (caller frees); null for nothing to draw.
    static SDL_Surface* Rasterize(const TextRasterKey& key);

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
    std::unordered_map<uint64_t, Entry> _entries;
    std::unordered_map<TextRasterKey, Shared, TextRasterKeyHash> _shared;
    long _rasters = 0;
};
