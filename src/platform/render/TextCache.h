// TextCache: rasterised texts, kept per Text component until what they show changes.
//
// A raster is made white and tinted on draw, so a colour change (fades, pressed buttons)
// costs no new raster; text, pixel size, boldness, wrap width, line distance or line
// alignment do. Entries not drawn for EVICT_AFTER_FRAMES frames are dropped, which also
// frees the rasters of destroyed labels. Lines are broken by Fonts::WrapLines (SDL_ttf's
// own rule, also used for measuring) and composed one under the other, so line spacing
// and per-line alignment match layout. Depends on SDL2_ttf and DrawPrimitives.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/DrawPrimitives.h"

/// Everything that changes a text's pixels.
struct TextRasterKey {
    std::string text;
    int pixelSize = 0;
    bool bold = false;
    int wrapPixels = 0;     // 0: no wrapping
    float lineSpacing = 1;  // multiplier of the font's line distance
    int lineAlign = 0;      // 0 left, 1 centre, 2 right
    bool operator==(const TextRasterKey&) const = default;
};

/// A text raster: white glyphs on transparent pixels.
struct TextRaster {
    std::shared_ptr<OwnedTexture> texture;
    int width = 0;   // pixels
    int height = 0;  // pixels
};

class TextCache {
public:
    static constexpr long EVICT_AFTER_FRAMES = 120;

    /// The raster for a Text (by instance id) on this target, made only when its key changed.
    /// Null for empty text or when no font is available.
    const TextRaster* Get(const DrawTarget& target, uint64_t ownerId, const TextRasterKey& key,
                          long frame);
    /// Drops entries not used since `frame - EVICT_AFTER_FRAMES`.
    void Evict(long frame);
    void Clear() { _entries.clear(); }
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
    std::unordered_map<uint64_t, Entry> _entries;
    long _rasters = 0;
};
