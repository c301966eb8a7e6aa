// Sprite: a picture the renderer can draw, kept as RGBA pixels so it exists headless too.
//
// A sprite read from a file knows its size at once but decodes its pixels only when they are
// first asked for (the first draw, a screenshot, a test reading them): a scene loads many
// pictures and shows few, and decoding them all made start-up slow. Copies of a sprite share
// one pixel store, so a picture is decoded once however many copies draw it. Decoding is
// not locked: pixels are read on the main thread only (the renderer draws there). The
// renderer may decode the pictures of a frame ahead on worker threads (PrefetchPixels) and
// waits for them before it reads any.
//
// The renderer makes its texture lazily from the pixels and keeps it in `texture`. A sprite
// may carry 9-slice borders (pixels from each edge that do not stretch) for panels and
// buttons, and a pivot for world sprites. It may also carry physics outlines (closed
// polygons in local units, from the pivot, y up) that a polygon collider can take over, so a
// hit shape follows the picture instead of a box round it.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

/// RGBA pixels, rows top to bottom.
using PixelBuffer = std::shared_ptr<const std::vector<uint8_t>>;

/// Pixels that are made the first time they are asked for. The decoder runs at most once: a
/// decoder that fails (it logs why) answers null, and the store stays empty instead of
/// trying the file again every frame. A store may also have a quiet decoder that can run on
/// another thread ahead of the first use (Prefetch); what it made is taken then, and when it
/// made nothing the decoder runs as before (and logs why).
class SpritePixels {
public:
    using Decoder = std::function<PixelBuffer()>;

    explicit SpritePixels(PixelBuffer ready) : _buffer(std::move(ready)) {}
    explicit SpritePixels(Decoder decode, Decoder quiet = nullptr)
        : _decode(std::move(decode)), _quiet(std::move(quiet)) {}

    /// The pixels, decoding them on the first call; null when there are none.
    const PixelBuffer& Get() {
        if (_decode) {
            Decoder decode = std::move(_decode);
            _decode = nullptr;
            _quiet = nullptr;
            _buffer = _prefetched ? std::move(_prefetched) : decode();
            _prefetched = nullptr;
        }
        return _buffer;
    }
    /// Whether Prefetch would decode something.
    bool CanPrefetch() const { return !_claimed && _decode && _quiet; }
    /// Runs the quiet decoder once, on whichever thread asks first (sprites copied from one
    /// share their store); Get must wait until every Prefetch has returned.
    void Prefetch() {
        if (_claimed.exchange(true)) return;
        if (!_decode || !_quiet) return;
        Decoder quiet = std::move(_quiet);
        _quiet = nullptr;
        _prefetched = quiet();
    }
    /// Whether the pixels are there without decoding (made, decoded, or failed to decode).
    bool IsDecoded() const { return !_decode; }

private:
    PixelBuffer _buffer;
    Decoder _decode;
    Decoder _quiet;
    PixelBuffer _prefetched;
    std::atomic<bool> _claimed{false};
};

struct Sprite {
    std::string name;
    std::string assetPath;      // the resource path it was loaded from ("" for made ones)
    int width = 0;              // pixels
    int height = 0;             // pixels
    float pixelsPerUnit = 100;  // world sprites: how many pixels make one world unit
    Vector2 pivot{0.5f, 0.5f};  // 0..1 from the lower left
    float borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;  // 9-slice, pixels
    std::shared_ptr<void> texture;                                           // the renderer's cache
    std::vector<std::vector<Vector2>> physicsShapes;  // outlines, local units from the pivot

    /// The RGBA pixels (rows top to bottom, width * height * 4 bytes), decoded on the first
    /// call for a sprite read from a file; null when there are none or decoding failed.
    const PixelBuffer& Pixels() const {
        static const PixelBuffer none;
        // Decoding fills in a cache of what the file holds; no reader can see the difference.
        return _pixels ? _pixels->Get() : none;
    }
    /// Gives the sprite ready pixels (replacing any it had, for this sprite alone).
    void SetPixels(PixelBuffer pixels) {
        _pixels = std::make_shared<SpritePixels>(std::move(pixels));
    }
    /// Gives the sprite a decoder that makes its pixels on first use, and optionally a quiet
    /// one (no log lines, no shared state) that may run ahead on another thread.
    void SetPixelDecoder(SpritePixels::Decoder decode, SpritePixels::Decoder quiet = nullptr) {
        _pixels = std::make_shared<SpritePixels>(std::move(decode), std::move(quiet));
    }
    /// Whether PrefetchPixels would decode something ahead.
    bool CanPrefetch() const { return _pixels && _pixels->CanPrefetch(); }
    /// Decodes the pixels ahead with the quiet decoder (see SpritePixels::Prefetch).
    void PrefetchPixels() const {
        if (_pixels) _pixels->Prefetch();
    }
    /// Whether the pixels can be read without decoding anything.
    bool IsDecoded() const { return !_pixels || _pixels->IsDecoded(); }

    bool hasBorder() const { return borderLeft + borderRight + borderTop + borderBottom > 0; }
    /// Number of physics outlines.
    int GetPhysicsShapeCount() const { return static_cast<int>(physicsShapes.size()); }
    /// The points of one outline (empty for an index out of range).
    const std::vector<Vector2>& GetPhysicsShape(int index) const {
        static const std::vector<Vector2> none;
        return index >= 0 && index < GetPhysicsShapeCount() ? physicsShapes[index] : none;
    }
    /// Size in world units at its pixels per unit.
    Vector2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }

private:
    // Shared with copies of the sprite; mutable through a const sprite only by decoding.
    std::shared_ptr<SpritePixels> _pixels;
};
