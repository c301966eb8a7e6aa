// DrawPrimitives: the few SDL drawing calls everything else is made of (internal to render).
//
// A quad is given by its four corners in SDL pixels (y down), in the order of the local
// corners lower-left, lower-right, upper-right, upper-left, so rotation, mirroring and scale
// are already in the points. An axis-aligned quad with a whole-pixel source goes through
// SDL_RenderCopyExF with its edges rounded to whole pixels (fast blits in the software
// renderer, flips included, no seams between neighbours); turned quads and partial sources
// (fills) are two triangles through SDL_RenderGeometry. Whole sprites go through
// SpriteTextures, which knows the software renderer's fast paths. Textures never outlive their
// renderer: each one holds a weak view of the renderer's life token and is only destroyed while it
// lives (SDL_DestroyRenderer frees its textures itself). Depends on SDL2.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/SoftBlit.h"

struct SDL_Renderer;

/// The renderer being drawn into, with the token its textures watch.
struct DrawTarget {
    SDL_Renderer* sdl = nullptr;
    std::shared_ptr<char> life;  // reset when the SDL renderer is destroyed
    int width = 0;               // pixels
    int height = 0;
    bool software = false;                     // SDL's software renderer
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;  // the pixels it draws into (software renderer)
    /// The software renderer's target surface, which our own blits draw into (SoftTarget);
    /// null: SDL draws everything.
    SDL_Surface* surface = nullptr;
};

/// Whether the renderer is SDL's software one.
bool IsSoftwareRenderer(SDL_Renderer* renderer);

/// A software renderer on a surface of its own, for drawing without a window (screenshots of
/// the null back end, tests). `target.sdl` is null when it could not be made.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height, Uint32 format = SDL_PIXELFORMAT_ARGB8888);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    DrawTarget target;

private:
    SDL_Surface* _surface = nullptr;
};

/// A texture that frees itself only while its renderer still exists. On a software target it
/// also holds the view of its pixels our own blits read (the texture's user data points at it).
class OwnedTexture {
public:
    OwnedTexture(SDL_Texture* texture, std::weak_ptr<char> life, int width, int height);
    ~OwnedTexture();
    OwnedTexture(const OwnedTexture&) = delete;
    OwnedTexture& operator=(const OwnedTexture&) = delete;

    SDL_Texture* get() const { return _life.expired() ? nullptr : _texture; }
    bool BelongsTo(const DrawTarget& target) const;
    int width() const { return _width; }
    int height() const { return _height; }
    /// The pixels our own blits read; `pixels` null when SDL alone draws the texture.
    SoftPicture& soft() { return _soft; }

private:
    SDL_Texture* _texture;
    SoftPicture _soft;
    std::weak_ptr<char> _life;
    int _width, _height;  // pixels
};

/// Makes a texture from a surface (any format), blending on. Null (logged) on failure.
std::shared_ptr<OwnedTexture> MakeTexture(const DrawTarget& target, SDL_Surface* surface);

/// Four corners in SDL pixels: local lower-left, lower-right, upper-right, upper-left.
struct Quad {
    SDL_FPoint p[4];
};
/// Whether the quad's edges run along the screen's axes.
bool IsAxisAligned(const Quad& quad);
/// The screen rectangle of an axis-aligned quad with its edges rounded to whole pixels, as it
/// is drawn.
SDL_FRect SnappedRect(const Quad& quad);

/// A part of a texture in texture pixels (y down from the top row).
struct SourceRect {
    float x = 0, y = 0, w = 0, h = 0;
};

SDL_Color ToSdlColor(Color color);
/// Draws the source part of a texture onto the quad, tinted by colour (alpha included).
void DrawTexturedQuad(const DrawTarget& target, SDL_Texture* texture, int textureWidth,
                      int textureHeight, const SourceRect& source, const Quad& quad, Color color);
/// Fills the quad with a colour.
void DrawColoredQuad(const DrawTarget& target, const Quad& quad, Color color);
/// A textured (or plain, texture null) triangle list; uv in 0..1 of the whole texture.
void DrawTriangles(const DrawTarget& target, SDL_Texture* texture, const SDL_Vertex* vertices,
                   int count);
inline void DrawTriangles(const DrawTarget& target, SDL_Texture* texture,
                          const std::vector<SDL_Vertex>& vertices) {
    DrawTriangles(target, texture, vertices.data(), static_cast<int>(vertices.size()));
}
