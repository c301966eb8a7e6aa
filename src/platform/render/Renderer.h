// Renderer: draws the world and the canvases into the window each frame (FramePhase::Render).
//
// Order of a frame: clear to the main camera's background colour; world sprites
// (SpriteRenderer) and tile maps sorted by sortingOrder, through Camera::main(); then root
// canvases by sortingOrder (world-space ones through the camera, overlay ones in screen
// pixels), each element in tree order: images (simple, 9-sliced, filled), plain rectangles
// for images without a sprite, texts (SDL2_ttf, wrapped, aligned, outlined), with clip
// rectangles for scroll viewports and CanvasGroup alpha down the tree. Texts are rasterised
// once and reused until their text, size, colour, outline or wrap width changes.
// Starting a renderer also installs the real text measurer into the UI toolkit.
// Depends on SDL2, SDL2_ttf, SDL2_image (screenshots), the UI toolkit and physics tile maps.
#pragma once

#include <memory>
#include <string>

class Window;

/// Counts of the last drawn frame (and rasters since the start), for tests and benchmarks.
struct RenderStats {
    int sprites = 0;       // world sprites drawn
    int tiles = 0;         // tile cells drawn
    int images = 0;        // UI images and plain rectangles drawn
    int texts = 0;         // UI texts drawn
    int culled = 0;        // world sprites and tiles skipped as off screen
    long textRasters = 0;  // text rasterisations since the renderer started
    int cachedTexts = 0;   // entries in the text cache after the frame
    int keptRasters = 0;   // text rasters kept for any text to take after the frame
};

class Renderer {
public:
    /// A renderer for the window; Start() puts it on the frame.
    explicit Renderer(Window& window);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Registers the frame hook and the text measurer; the newest started renderer is active().
    void Start();
    /// Removes the frame hook (the destructor does it too).
    void Stop();
    /// The started renderer, or null.
    static Renderer* active();

    /// Draws the scene as it is now, without presenting (the frame hook also presents).
    void DrawFrame();
    /// Draws the scene as it is now and writes it as a PNG; works between frames and with
    /// the null back end (through a temporary offscreen target). False (logged) on failure.
    bool Screenshot(const std::string& path);

    const RenderStats& stats() const;

private:
    struct State;
    std::unique_ptr<State> _s;
};
