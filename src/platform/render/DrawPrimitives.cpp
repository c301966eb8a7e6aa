// DrawPrimitives: quads, triangles and textures over SDL_Renderer (see DrawPrimitives.h).
#include "platform/render/DrawPrimitives.h"

#include <cmath>
#include <cstring>
#include <string>

#include "platform/engine/Log.h"
#include "platform/render/SoftTarget.h"
#include "platform/render/SoftTriangles.h"

namespace {

// Draws quads and triangle lists into a DrawTarget and manages the textures and offscreen surface
// they need. DrawTexturedQuad and DrawColoredQuad first drop invisible work, then send
// axis-aligned quads to a rectangle call and pass the others on to DrawTriangles as two triangles.
// Textured work is offered to SoftCopy or SoftTriangles first, and SDL draws whatever they
// decline, with SoftBeforeSdl called ahead of it. Textures and targets are tied by the life token:
// a target resets it before destroying its renderer, and an OwnedTexture checks it before freeing
// anything.
constexpr float AXIS_EPSILON = 0.01f;  // pixels: corners this close count as aligned

bool Near(float a, float b) {
    return std::fabs(a - b) < AXIS_EPSILON;
}
// A source edge of 3.995 counts as whole (0.005 from 4), while 3.98 does not and sends its quad
// down the triangle path.
bool Whole(float v) {
    return Near(v, std::round(v));
}

// Clamping comes first because a value above 1 would not fit in a byte after scaling. 0.5 becomes
// 127.5 and rounds to 128; 1.2 becomes 255.
uint8_t Channel(float v) {
    return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

}  // namespace

// Compares both ends of all four edges, so mirrored quads pass as well; a quad turned by exactly
// 90 degrees does not, since its bottom edge then runs vertically.
bool IsAxisAligned(const Quad& q) {
    const SDL_FPoint* p = q.p;
    return Near(p[0].y, p[1].y) && Near(p[3].y, p[2].y) && Near(p[0].x, p[3].x) &&
           Near(p[1].x, p[2].x);
}

// Edges, not position and size, are rounded so that neighbouring pieces (9-slice parts, list
// rows) that share an edge still meet exactly: the software renderer truncates float rects,
// which leaves one-pixel seams at scales like 0.52.
SDL_FRect SnappedRect(const Quad& q) {
    // Taking the smaller and larger corner keeps the size from going negative for mirrored quads.
    // A piece from 10.4 to 20.6 covers 10 to 21, and its neighbour starting at 20.6 begins at 21.
    // Only three corners are read, so the quad must already be axis-aligned.
    const float left = std::round(std::fmin(q.p[0].x, q.p[1].x));
    const float right = std::round(std::fmax(q.p[0].x, q.p[1].x));
    const float top = std::round(std::fmin(q.p[0].y, q.p[3].y));
    const float bottom = std::round(std::fmax(q.p[0].y, q.p[3].y));
    return {left, top, right - left, bottom - top};
}

OwnedTexture::OwnedTexture(SDL_Texture* texture, std::weak_ptr<char> life, int width, int height)
    : _texture(texture), _life(std::move(life)), _width(width), _height(height) {}

OwnedTexture::~OwnedTexture() {
    if (_texture && !_life.expired()) SDL_DestroyTexture(_texture);
}

// The expired check also rejects a texture that never had a token: its lock() would give null and
// match a target whose life is null.
bool OwnedTexture::BelongsTo(const DrawTarget& target) const {
    return !_life.expired() && _life.lock() == target.life;
}

std::shared_ptr<OwnedTexture> MakeTexture(const DrawTarget& target, SDL_Surface* surface) {
    if (!target.sdl || !surface) return nullptr;
    SoftPicture soft;
    // The readable texture is tried only when the target exposes its surface; if that yields
    // nothing, the plain SDL texture is the fallback.
    SDL_Texture* texture =
        target.surface ? MakeReadableTexture(target.sdl, surface, soft) : nullptr;
    if (!texture) texture = SDL_CreateTextureFromSurface(target.sdl, surface);
    if (!texture) {
        Log::Error(std::string("Renderer: cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    auto made = std::make_shared<OwnedTexture>(texture, target.life, surface->w, surface->h);
    if (soft.pixels) {
        made->soft() = soft;
        // The user data must point at the copy inside the OwnedTexture, not at the local variable,
        // which ends with this call. The address stays valid because the object lives on the heap
        // and cannot be copied.
        SDL_SetTextureUserData(texture, &made->soft());
    }
    return made;
}

bool IsSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
           std::strcmp(info.name, "software") == 0;
}

OffscreenTarget::OffscreenTarget(int width, int height, Uint32 format) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
    // Each step needs the one before, so a failed surface leaves both target.sdl and
    // target.surface null, and the drawing functions then return early.
    if (_surface) target.sdl = SDL_CreateSoftwareRenderer(_surface);
    if (target.sdl) target.surface = _surface;
    target.life = std::make_shared<char>(0);
    target.width = width;
    target.height = height;
    target.software = true;
    target.format = format;
}

OffscreenTarget::~OffscreenTarget() {
    // The surface goes last because the renderer draws into it until it is destroyed.
    target.life.reset();  // before SDL frees the textures along with the renderer
    if (target.sdl) SDL_DestroyRenderer(target.sdl);
    if (_surface) SDL_FreeSurface(_surface);
}

SDL_Color ToSdlColor(Color color) {
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

void DrawTexturedQuad(const DrawTarget& target, SDL_Texture* texture, int textureWidth,
                      int textureHeight, const SourceRect& source, const Quad& quad, Color color) {
    if (!target.sdl || !texture || textureWidth <= 0 || textureHeight <= 0) return;
    if (source.w <= 0 || source.h <= 0) return;
    const SDL_Color c = ToSdlColor(color);
    // Alpha is tested after rounding to a byte, so anything below about 0.002 is skipped too.
    if (c.a == 0) return;
    const SDL_FPoint* p = quad.p;
    const bool aligned = IsAxisAligned(quad);
    const bool wholeSource =
        Whole(source.x) && Whole(source.y) && Whole(source.w) && Whole(source.h);
    if (aligned && wholeSource) {
        const bool flipH = p[1].x < p[0].x;
        const bool flipV = p[3].y > p[0].y;  // the local top lies below the bottom on screen
        const SDL_FRect dst = SnappedRect(quad);
        const SDL_Rect src{
            static_cast<int>(std::lround(source.x)), static_cast<int>(std::lround(source.y)),
            static_cast<int>(std::lround(source.w)), static_cast<int>(std::lround(source.h))};
        // SoftCopy gets no flip argument, so mirrored quads must go to SDL.
        if (!flipH && !flipV && SoftCopy(target, texture, src, dst, c)) return;
        SoftBeforeSdl(target);
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        const int flip = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(target.sdl, texture, &src, &dst, 0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
        return;
    }
    // Turned quads stay triangles: SDL_RenderCopyExF measured slower for them (bench_render).
    const float u0 = source.x / textureWidth, u1 = (source.x + source.w) / textureWidth;
    // Texture rows run downwards, so v0 is the top of the source. The lower corners p[0] and p[1]
    // therefore take v1, and the upper ones v0.
    const float v0 = source.y / textureHeight, v1 = (source.y + source.h) / textureHeight;
    // The tint travels in the vertex colours here, so the modulation that the aligned path leaves
    // on the texture is set back to neutral.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_Vertex v[6] = {
        {p[0], c, {u0, v1}}, {p[1], c, {u1, v1}}, {p[2], c, {u1, v0}},
        {p[0], c, {u0, v1}}, {p[2], c, {u1, v0}}, {p[3], c, {u0, v0}},
    };
    DrawTriangles(target, texture, v, 6);
}

void DrawColoredQuad(const DrawTarget& target, const Quad& quad, Color color) {
    if (!target.sdl) return;
    const SDL_Color c = ToSdlColor(color);
    if (c.a == 0) return;
    const SDL_FPoint* p = quad.p;
    if (IsAxisAligned(quad)) {
        const SDL_FRect r = SnappedRect(quad);
        SoftBeforeSdl(target);
        SDL_SetRenderDrawBlendMode(target.sdl, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(target.sdl, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(target.sdl, &r);
        return;
    }
    // Both triangles share the diagonal from p[0] to p[2], so together they cover the quad once.
    // The texture coordinates are unused without a texture.
    const SDL_Vertex v[6] = {
        {p[0], c, {0, 0}}, {p[1], c, {0, 0}}, {p[2], c, {0, 0}},
        {p[0], c, {0, 0}}, {p[2], c, {0, 0}}, {p[3], c, {0, 0}},
    };
    DrawTriangles(target, nullptr, v, 6);
}

void DrawTriangles(const DrawTarget& target, SDL_Texture* texture, const SDL_Vertex* vertices,
                   int count) {
    // An empty vector passed to the inline overload arrives with count 0 and ends here.
    if (!target.sdl || count < 3) return;
    if (texture && SoftTriangles(target, texture, vertices, count)) return;
    SoftBeforeSdl(target);
    // Without an index list, each three consecutive vertices form one triangle, which is why the
    // quads repeat two corners.
    SDL_RenderGeometry(target.sdl, texture, vertices, count, nullptr, 0);
}
