// Image: draw rect, 9-slice borders and fill geometry for the renderer.
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace {
// Canvas units per sprite pixel: 1 at the usual 100 pixels per unit.
float UnitsPerPixel(const Sprite& s) {
    // A sprite at 200 pixels per unit gives 0.5, so 64 pixels span 32 canvas units. Zero or
    // negative densities count as 100, which avoids a division by zero.
    return s.pixelsPerUnit > 0 ? 100.0f / s.pixelsPerUnit : 1.0f;
}

void AddQuad(const Rect& r, const Rect& uv, std::vector<Vector2>& pos, std::vector<Vector2>& uvs) {
    // Corners run bottom left, top left, top right, bottom right. The UV array below must keep
    // this order, because one index picks from both.
    const Vector2 p[4] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    const Vector2 t[4] = {{uv.xMin(), uv.yMin()},
                          {uv.xMin(), uv.yMax()},
                          {uv.xMax(), uv.yMax()},
                          {uv.xMax(), uv.yMin()}};
    // Two triangles share the diagonal from bottom left to top right. The vertices are written out
    // in full, six per quad, since the output has no index list.
    for (int i : {0, 1, 2, 0, 2, 3}) {
        pos.push_back(p[i]);
        uvs.push_back(t[i]);
    }
}

// A point on the square [-1, 1]^2's border in the direction of `degrees`.
Vector2 SquarePoint(float degrees) {
    const float c = std::cos(degrees * DEG2RAD), s = std::sin(degrees * DEG2RAD);
    // Dividing by the larger component pushes the point out from the unit circle to the square's
    // edge: 30 degrees gives (0.866, 0.5), which becomes (1, 0.577). The larger one is never below
    // about 0.7, so the division holds for every angle.
    const float m = std::max(std::fabs(c), std::fabs(s));
    return {c / m, s / m};
}
}  // namespace

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    const float k = UnitsPerPixel(*sprite);
    rt->SetSize({sprite->width * k, sprite->height * k});
}

Rect Image::DrawRect() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    // Sliced images skip the fitting because their middle is meant to stretch. The sprite size
    // checks keep the aspect division below from meeting a zero height.
    if (!preserveAspect || type == Type::Sliced || !sprite || sprite->width <= 0 ||
        sprite->height <= 0)
        return r;
    const float spriteAspect =
        static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
    if (r.height <= 0) return r;
    // The rect is wider than the sprite, so height decides. A square sprite in a 200 by 100 rect
    // gets width 100, and the spare 100 is shared out by the pivot: 0.5 moves x by 50, 0 leaves it
    // at the left edge.
    if (r.width / r.height > spriteAspect) {
        const float w = r.height * spriteAspect;
        r.x += (r.width - w) * rt->pivot().x;
        r.width = w;
    } else {
        const float h = r.width / spriteAspect;
        r.y += (r.height - h) * rt->pivot().y;
        r.height = h;
    }
    return r;
}

ImageBorders Image::SliceBorders() const {
    ImageBorders b;
    const RectTransform* rt = rectTransform();
    if (!sprite || !rt) return b;
    // A multiplier of zero or less counts as 1, so borders are never divided by zero or flipped.
    const float k =
        UnitsPerPixel(*sprite) / (pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1);
    b = {sprite->borderLeft * k, sprite->borderBottom * k, sprite->borderRight * k,
         sprite->borderTop * k};
    // Borders wider than the rect shrink together so the corners still meet.
    const Vector2 size = rt->size();
    // With borders 30 and 10 in a width of 20 the scale is 0.5, leaving 15 and 5, which keeps
    // their proportion. The second test prevents a division by zero when there are no borders but
    // the width is negative; a negative width with borders scales them to 0.
    if (b.left + b.right > size.x && b.left + b.right > 0) {
        const float s = std::max(0.0f, size.x) / (b.left + b.right);
        b.left *= s;
        b.right *= s;
    }
    if (b.bottom + b.top > size.y && b.bottom + b.top > 0) {
        const float s = std::max(0.0f, size.y) / (b.bottom + b.top);
        b.bottom *= s;
        b.top *= s;
    }
    return b;
}

// Appends to both vectors without clearing them, and always adds equally many entries to each so
// that they stay parallel.
void Image::FillTriangles(std::vector<Vector2>& positions, std::vector<Vector2>& uvs) const {
    const Rect r = DrawRect();
    const float amount = Mathf::Clamp01(fillAmount);
    // The fill amount has no effect on the other types: they get the full quad even at 0.
    if (type != Type::Filled) {
        AddQuad(r, {0, 0, 1, 1}, positions, uvs);
        return;
    }
    if (amount <= 0) return;
    if (fillMethod == FillMethod::Horizontal) {
        const bool fromRight = fillOrigin == OriginRight;
        const float w = r.width * amount;
        // Position and UV are cut by the same share, so the sprite is revealed rather than
        // squeezed. At 0.25 from the right in a 200 wide rect, the quad is the last 50 units with
        // u from 0.75 to 1.
        AddQuad({fromRight ? r.xMax() - w : r.x, r.y, w, r.height},
                {fromRight ? 1 - amount : 0, 0, amount, 1}, positions, uvs);
        return;
    }
    if (fillMethod == FillMethod::Vertical) {
        const bool fromTop = fillOrigin == OriginTop;
        const float h = r.height * amount;
        AddQuad({r.x, fromTop ? r.yMax() - h : r.y, r.width, h},
                {0, fromTop ? 1 - amount : 0, 1, amount}, positions, uvs);
        return;
    }
    // Radial360: a fan from the centre, through every corner the sweep passes.
    static constexpr float ORIGIN_DEGREES[4] = {-90, 0, 90, 180};
    // Indexed by RadialOrigin, in degrees counterclockwise from the right. Clamping keeps an out
    // of range origin inside the table.
    const float start = ORIGIN_DEGREES[std::clamp(fillOrigin, 0, 3)];
    const float sweep = 360.0f * amount * (fillClockwise ? -1.0f : 1.0f);
    std::vector<float> angles{start};
    // Corners lie at 45 degrees plus multiples of 90. This range covers -675 to 765, enough for a
    // full turn either way from any of the four starts.
    for (int k = -8; k <= 8; ++k) {
        const float corner = 45.0f + 90.0f * static_cast<float>(k);
        const float rel = (corner - start) * (fillClockwise ? -1.0f : 1.0f);
        // Both bounds are strict, so a corner that coincides with the start or the end adds no
        // empty triangle.
        if (rel > 0 && rel < std::fabs(sweep)) angles.push_back(corner);
    }
    // The start stays first and the corners follow in sweep order. A clockwise half fill from the
    // bottom gives -90, -135, -225, -270: three triangles covering the left half.
    std::sort(angles.begin() + 1, angles.end(),
              [&](float a, float b) { return fillClockwise ? a > b : a < b; });
    angles.push_back(start + sweep);
    const Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    auto at = [&](float deg, Vector2& p, Vector2& uv) {
        const Vector2 q = SquarePoint(deg);
        // The unit square is scaled by half the width and half the height, so in a rect that isn't
        // square the angles stretch with it and the corners still land exactly on the rect's
        // corners.
        p = {centre.x + q.x * r.width / 2, centre.y + q.y * r.height / 2};
        uv = {0.5f + q.x * 0.5f, 0.5f + q.y * 0.5f};
    };
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        Vector2 p0, t0, p1, t1;
        at(angles[i], p0, t0);
        at(angles[i + 1], p1, t1);
        positions.insert(positions.end(), {centre, p0, p1});
        uvs.insert(uvs.end(), {Vector2{0.5f, 0.5f}, t0, t1});
    }
}

float Image::preferredWidth() const {
    if (!sprite) return 0;
    // A sliced sprite asks only for room for its two side borders, as the middle can stretch from
    // nothing.
    if (type == Type::Sliced)
        return (sprite->borderLeft + sprite->borderRight) * UnitsPerPixel(*sprite);
    return sprite->width * UnitsPerPixel(*sprite);
}

float Image::preferredHeight() const {
    if (!sprite) return 0;
    if (type == Type::Sliced)
        return (sprite->borderBottom + sprite->borderTop) * UnitsPerPixel(*sprite);
    return sprite->height * UnitsPerPixel(*sprite);
}
