// CanvasDraw: the canvas pass of a frame, images and texts of every root canvas.
//
// The UI toolkit resolves each graphic into a UiDrawItem (corners, colour with group alpha,
// clip rect, outline); this file turns items into SDL calls. Local canvas coordinates go
// through the graphic's own localToWorld, so rotation and scale from RectTransforms are kept;
// overlay canvases are already in screen pixels, world-space canvases go through the camera.
// Outlines are the graphic drawn four times offset by effectDistance in the outline colour,
// then the graphic itself (texts use a second raster in the outline colour). Axis-aligned texts are
// snapped to whole pixels at their raster's own size, so glyphs stay sharp.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Transform.h"
#include "platform/render/DrawnSizes.h"
#include "platform/render/FrameContext.h"
#include "platform/render/PicturePrefetch.h"
#include "platform/render/SpriteTextures.h"
#include "platform/render/TextCache.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

/// Maps local canvas coordinates of one graphic to SDL pixels.
struct ItemSpace {
    const FrameContext* frame;
    Affine2D localToWorld;
    bool world;      // world-space canvas: through the camera
    Vector2 offset;  // canvas units added before mapping (outline copies)

    SDL_FPoint operator()(Vector2 local) const {
        const Vector3 w = localToWorld.Apply(Vector3{local.x + offset.x, local.y + offset.y, 0});
        return world ? frame->WorldToSdl(w) : frame->ScreenToSdl(w);
    }
    Quad Of(const Rect& r) const {
        return {{(*this)({r.xMin(), r.yMin()}), (*this)({r.xMax(), r.yMin()}),
                 (*this)({r.xMax(), r.yMax()}), (*this)({r.xMin(), r.yMax()})}};
    }
};

constexpr Vector2 OUTLINE_DIRECTIONS[4] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

void DrawSliced(const ItemSpace& space, const Image& image, const Sprite& sprite, Color color) {
    const Rect r = image.DrawRect();
    const ImageBorders b = image.SliceBorders();
    const float xs[4] = {r.xMin(), r.xMin() + b.left, r.xMax() - b.right, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b.bottom, r.yMax() - b.top, r.yMax()};
    const float w = static_cast<float>(sprite.width), h = static_cast<float>(sprite.height);
    const float us[4] = {0, sprite.borderLeft, w - sprite.borderRight, w};
    // Texture rows run top down: the bottom border is the last rows of the picture.
    const float vs[4] = {h, h - sprite.borderBottom, sprite.borderTop, 0};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !image.fillCenter) continue;
            const Rect piece{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            const SourceRect src{us[col], vs[row + 1], us[col + 1] - us[col],
                                 vs[row] - vs[row + 1]};
            if (piece.width <= 0 || piece.height <= 0 || src.w <= 0 || src.h <= 0) continue;
            DrawSpritePiece(space.frame->target, sprite, src, space.Of(piece), color);
        }
    }
}

void DrawFilled(const ItemSpace& space, const Image& image, SDL_Texture* texture, Color color) {
    // Kept between draws: a radial fill animated every frame allocates nothing.
    static std::vector<Vector2> positions, uvs;
    static std::vector<SDL_Vertex> vertices;
    positions.clear();
    uvs.clear();
    vertices.clear();
    image.FillTriangles(positions, uvs);
    const SDL_Color c = ToSdlColor(color);
    for (size_t i = 0; i < positions.size(); ++i) {
        const Vector2 uv = i < uvs.size() ? uvs[i] : Vector2{};
        vertices.push_back({space(positions[i]), c, {uv.x, 1.0f - uv.y}});
    }
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    DrawTriangles(space.frame->target, texture, vertices);
}

void DrawImageOnce(const ItemSpace& space, const Image& image, Color color) {
    const FrameContext& frame = *space.frame;
    const Sprite* sprite = image.sprite.get();
    SDL_Texture* texture = sprite ? SpriteTexture(frame.target, *sprite) : nullptr;
    if (sprite && DrawnSizes::recording())
        DrawnSizes::Note(*sprite, space.Of(image.DrawRect()), frame.target);
    // A picture that could not be decoded leaves a gap rather than a box of its tint; an image
    // without a sprite is a flat fill by design.
    if (sprite && !texture) return;
    if (image.type == Image::Type::Filled) {
        DrawFilled(space, image, texture, color);
    } else if (!texture) {
        DrawColoredQuad(frame.target, space.Of(image.DrawRect()), color);
    } else if (image.type == Image::Type::Sliced && sprite->hasBorder()) {
        DrawSliced(space, image, *sprite, color);
    } else {
        DrawSpriteQuad(frame.target, *sprite, space.Of(image.DrawRect()), color);
    }
}

Color OutlineColor(const UiDrawItem& item) {
    Color c = item.outlineColor;
    if (item.outline->useGraphicAlpha) c.a *= item.graphic->color.a * item.graphic->tint().a;
    return c;
}

void DrawImage(FrameContext& frame, ItemSpace space, const UiDrawItem& item) {
    if (item.outline) {
        const Color oc = OutlineColor(item);
        for (Vector2 d : OUTLINE_DIRECTIONS) {
            space.offset = {d.x * item.outline->effectDistance.x,
                            d.y * item.outline->effectDistance.y};
            DrawImageOnce(space, *item.image, oc);
        }
        space.offset = {};
    }
    DrawImageOnce(space, *item.image, item.color);
    ++frame.stats->images;
}

int LineAlign(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return 1;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return 2;
        default:
            return 0;
    }
}

int VerticalAlign(TextAnchor a) {  // 0 upper, 1 middle, 2 lower
    return static_cast<int>(a) / 3;
}

/// Snaps an axis-aligned quad to whole pixels at the raster's size, so glyphs are not resampled.
void SnapToPixels(Quad& q, int width, int height) {
    const bool aligned = std::fabs(q.p[0].y - q.p[1].y) < 0.01f &&
                         std::fabs(q.p[0].x - q.p[3].x) < 0.01f && q.p[1].x > q.p[0].x &&
                         q.p[0].y > q.p[3].y;
    if (!aligned) return;
    const float w = q.p[1].x - q.p[0].x, h = q.p[0].y - q.p[3].y;
    if (std::fabs(w - width) > 0.03f * width + 1 || std::fabs(h - height) > 0.03f * height + 1)
        return;
    const float left = std::round(q.p[3].x), top = std::round(q.p[3].y);
    const float right = left + width, bottom = top + height;
    q = {{{left, bottom}, {right, bottom}, {right, top}, {left, top}}};
}

uint32_t Rgb(Color c) {
    const SDL_Color s = ToSdlColor(c);
    return (static_cast<uint32_t>(s.r) << 16) | (static_cast<uint32_t>(s.g) << 8) | s.b;
}

/// Draws a raster mirrored through its kept copy for that size and flip, made on first use;
/// false when no copy can be made.
bool DrawMirroredRaster(const FrameContext& frame, const TextRaster& raster,
                        const MirroredBlit& blit, float alpha) {
    const DrawTarget& target = frame.target;
    if (ToSdlColor({1, 1, 1, alpha}).a == 0) return true;
    // SDL's mirrored draw onto no pixels draws nothing.
    if (blit.dst.w <= 0 || blit.dst.h <= 0) return true;
    MirrorCopies& copies = raster.mirrors->copies;
    OwnedTexture* copy = copies.Find(target, blit);
    if (!copy) {
        SDL_Surface* picture = frame.texts->MirrorPicture(*raster.mirrors);
        copy = copies.Keep(target, raster.texture->get(), picture, blit);
    }
    if (!copy) return false;
    MirrorCopies::Draw(target, *copy, blit, {1, 1, 1, alpha});
    return true;
}

/// Draws one raster (made in its colour) on the block, fading it by alpha only.
void DrawRaster(const FrameContext& frame, const ItemSpace& space, const TextRaster& raster,
                const Rect& block, float alpha) {
    Quad q = space.Of(block);
    SnapToPixels(q, raster.width, raster.height);
    MirroredBlit blit;
    if (raster.mirrors && IsMirroredBlit(frame.target, q, blit) &&
        DrawMirroredRaster(frame, raster, blit, alpha))
        return;
    const SourceRect src{0, 0, static_cast<float>(raster.width), static_cast<float>(raster.height)};
    DrawTexturedQuad(frame.target, raster.texture->get(), raster.width, raster.height, src, q,
                     {1, 1, 1, alpha});
}

/// Writes every field of the key of a text's raster; the key's text keeps its storage, so a
/// key kept between draws looks rasters up without allocating.
void FillKey(TextRasterKey& key, const Text& text, float size, float pixelScale, Color color) {
    key.text.assign(text.text);
    key.pixelSize = std::max(1, static_cast<int>(std::lround(size * pixelScale)));
    key.bold = text.bold;
    const float wrap = text.wrapWidth();
    key.wrapPixels = wrap > 0 ? std::max(1, static_cast<int>(std::floor(wrap * pixelScale))) : 0;
    key.lineSpacing = text.lineSpacing;
    key.lineAlign = LineAlign(text.alignment);
    key.rgb = Rgb(color);
}

void DrawText(FrameContext& frame, ItemSpace space, const UiDrawItem& item, float pixelScale) {
    const Text& text = *item.text;
    if (text.text.empty() || pixelScale <= 0) return;
    const float size = text.effectiveFontSize();
    if (size <= 0) return;
    static TextRasterKey key, outlineKey;  // kept between draws (see FillKey)
    FillKey(key, text, size, pixelScale, item.color);
    const TextRaster* raster =
        frame.texts->Get(frame.target, text.GetInstanceID(), 0, key, frame.frame);
    if (!raster) return;
    // The raster's pixels per canvas unit: its pixel size over the asked font size.
    const float unitsPerPixel = size / static_cast<float>(key.pixelSize);
    const float w = raster->width * unitsPerPixel, h = raster->height * unitsPerPixel;
    const Rect r = text.rectTransform() ? text.rectTransform()->rect() : Rect{0, 0, w, h};
    const int col = key.lineAlign, row = VerticalAlign(text.alignment);
    const float x = col == 0 ? r.xMin() : col == 1 ? r.center().x - w / 2 : r.xMax() - w;
    const float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + h / 2 : r.yMin() + h;
    const Rect block{x, top - h, w, h};
    if (item.outline) {
        const Color oc = OutlineColor(item);
        outlineKey = key;
        outlineKey.rgb = Rgb(oc);
        const TextRaster* outline =
            frame.texts->Get(frame.target, text.GetInstanceID(), 1, outlineKey, frame.frame);
        for (Vector2 d : OUTLINE_DIRECTIONS) {
            if (!outline) break;
            space.offset = {d.x * item.outline->effectDistance.x,
                            d.y * item.outline->effectDistance.y};
            DrawRaster(frame, space, *outline, block, oc.a);
        }
        space.offset = {};  // (map entries stay put when others are added: raster is valid)
    }
    DrawRaster(frame, space, *raster, block, item.color.a);
    ++frame.stats->texts;
}

/// The item's clip rectangle in SDL pixels, or false when it is not clipped.
bool ClipRectOf(const FrameContext& frame, const UiDrawItem& item, bool world, SDL_Rect& out) {
    if (!item.clipped) return false;
    const Rect& c = item.clipRect;
    const Vector3 corners[2] = {{c.xMin(), c.yMin(), 0}, {c.xMax(), c.yMax(), 0}};
    SDL_FPoint p[2];
    for (int i = 0; i < 2; ++i)
        p[i] = world ? frame.WorldToSdl(corners[i]) : frame.ScreenToSdl(corners[i]);
    const int x0 = static_cast<int>(std::floor(std::min(p[0].x, p[1].x)));
    const int y0 = static_cast<int>(std::floor(std::min(p[0].y, p[1].y)));
    const int x1 = static_cast<int>(std::ceil(std::max(p[0].x, p[1].x)));
    const int y1 = static_cast<int>(std::ceil(std::max(p[0].y, p[1].y)));
    out = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    return true;
}

bool OffTarget(const FrameContext& frame, const UiDrawItem& item, bool world) {
    if (world) return false;  // through the camera: cheap enough to let SDL clip
    const Rect& b = item.bounds;
    return b.xMax() < 0 || b.yMax() < 0 || b.xMin() > frame.target.width ||
           b.yMin() > frame.target.height;
}

/// Decodes ahead, on worker threads, the pictures of the items about to be drawn that were
/// never decoded (a scene's first frame).
void PrefetchShown(const FrameContext& frame, const std::vector<UiDrawItem>& items, bool world) {
    const auto undecoded = [](const UiDrawItem& item) {
        return item.image && item.image->sprite && item.image->sprite->CanPrefetch();
    };
    if (std::none_of(items.begin(), items.end(), undecoded)) return;
    static std::vector<const Sprite*> sprites;  // kept between scenes
    sprites.clear();
    for (const UiDrawItem& item : items) {
        if (!undecoded(item)) continue;
        SDL_Rect clip;
        if (ClipRectOf(frame, item, world, clip) && (clip.w == 0 || clip.h == 0)) continue;
        if (OffTarget(frame, item, world)) continue;
        sprites.push_back(item.image->sprite.get());
    }
    PrefetchPictures(sprites);
}

void DrawCanvas(FrameContext& frame, const Canvas& canvas, std::vector<UiDrawItem>& items) {
    const bool world = canvas.renderMode == RenderMode::WorldSpace;
    if (world && !frame.camera) return;
    items.clear();
    canvas.CollectDrawItems(items);
    PrefetchShown(frame, items, world);
    bool clipping = false;
    for (const UiDrawItem& item : items) {
        SDL_Rect clip;
        const bool clipped = ClipRectOf(frame, item, world, clip);
        if (clipped && (clip.w == 0 || clip.h == 0)) continue;  // scrolled out of its viewport
        if (OffTarget(frame, item, world)) continue;
        if (clipped) {
            SDL_RenderSetClipRect(frame.target.sdl, &clip);
            clipping = true;
        } else if (clipping) {
            SDL_RenderSetClipRect(frame.target.sdl, nullptr);
            clipping = false;
        }
        const ItemSpace space{&frame, item.graphic->transform().localToWorld(), world, {}};
        if (item.image) DrawImage(frame, space, item);
        if (item.text) {
            const float pixelScale =
                world ? item.scale / frame.camera->unitsPerPixel() : item.scale;
            DrawText(frame, space, item, pixelScale);
        }
    }
    if (clipping) SDL_RenderSetClipRect(frame.target.sdl, nullptr);
}

}  // namespace

void DrawCanvases(FrameContext& frame) {
    // Kept between frames, so a drawn frame in steady state allocates nothing for them.
    static std::vector<UiDrawItem> items;
    static std::vector<Canvas*> roots;
    Canvas::RootCanvasesInDrawOrder(roots);
    for (const Canvas* canvas : roots)
        DrawCanvas(frame, *canvas, items);
}
