// RenderTestScene: the look-at-it scene (see RenderTestScene.h).
#include "platform/render/RenderTestScene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"

namespace {

// Builds a demonstration scene wholly in code. BuildRenderTestScene makes the camera and world
// sprites first, then a canvas that three builders fill with a scroll list, controls and texts.
// The rounded pictures come from MakeRoundedSprite, which turns each pixel's distance from the
// outline into colour and alpha, while Panel, Place and Label are the shared steps for UI
// elements. Nothing is remembered between calls, so building twice adds a second set of objects.
const Color PANEL = Color::Hex(0xF7F4EE, 0.96f);
const Color PANEL_RIM = Color::Hex(0xC9C2B4);
const Color PRIMARY = Color::Hex(0xFFB53A);
const Color SECONDARY = Color::Hex(0x5FA8FF);
const Color DISABLED = Color::Hex(0xB8B2A8);
const Color DARK_TEXT = Color::Hex(0x3A2A12);
const Color GOLD = Color::Hex(0xFFD24A);
const Color QUALITY[] = {Color::Hex(0xC9CED6), Color::Hex(0xA45CFF), Color::Hex(0xFFC233),
                         Color::Hex(0xFF4D4D)};

// Clamps before scaling because a value outside 0 to 255 would not survive the cast to a byte.
// Rounding goes to the nearest step: 0.5 gives 127.5, stored as 128.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

/// Signed distance from a pixel centre to the rounded rectangle's edge (negative inside).
float RoundedDistance(float x, float y, float w, float h, float r) {
    // The absolute values fold the rectangle into one quarter, and qx and qy measure how far the
    // point lies beyond the inner rectangle whose corners are the centres of the corner circles.
    // For an 80 x 80 shape with r 20, the point (0.5, 40) has qx 19.5 and qy -20, so the result is
    // 19.5 - 20 = -0.5, half a pixel inside.
    const float qx = std::fabs(x - w / 2) - (w / 2 - r);
    const float qy = std::fabs(y - h / 2) - (h / 2 - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    // The square root covers points beyond the inner rectangle; the min term counts only when both
    // q values are negative. At the centre of that 80 x 80 shape it gives 0 - 20 - 20 = -40, the
    // true distance to the nearest side.
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Both anchors are set to the same point, so the size delta is the element's whole size and does
// not depend on the parent's. The object must already have a RectTransform, because the result of
// RectOf is dereferenced at once.
RectTransform& Place(GameObject& go, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform& rt = *UI::RectOf(go);
    rt.SetAnchors(anchor, anchor);
    rt.SetAnchoredPosition(position);
    rt.SetSizeDelta(size);
    return rt;
}

// The text box fills its parent, so `align` places the words within the parent. Callers that need
// a margin move the box's edges through the returned text's RectTransform.
Text& Label(Transform& parent, const char* name, const std::string& s, float size, Color color,
            TextAnchor align) {
    GameObject& go = UI::Create(name, &parent);
    UI::RectOf(go)->StretchToParent();
    Text& text = go.AddComponent<Text>();
    text.text = s;
    text.fontSize = size;
    text.color = color;
    text.alignment = align;
    return text;
}

// Leaves the rectangle's position and size to the caller, who must follow up with Place. Callers
// pass pictures with a white fill so that `color` decides the hue.
Image& Panel(Transform& parent, const char* name, Color color, std::shared_ptr<Sprite> sprite) {
    GameObject& go = UI::Create(name, &parent);
    Image& image = go.AddComponent<Image>();
    image.sprite = std::move(sprite);
    image.type = Image::Type::Sliced;
    image.color = color;
    return image;
}

// `pos` is counted from the middle of the parent's right edge, so a negative x leads into the
// canvas. The label is a child of the button's image and therefore follows its rectangle.
void AddButton(Transform& parent, const char* name, const char* label, Vector2 pos, Color fill,
               Color textColor, bool interactable) {
    Image& image =
        Panel(parent, name, fill, MakeRoundedSprite(80, 80, 20, Color::white(), Color::white(), 0));
    Place(image.gameObject(), {1, 0.5f}, pos, {360, 96});
    Button& button = image.gameObject().AddComponent<Button>();
    button.SetInteractable(interactable);
    Label(image.transform(), "Text", label, 40, textColor, TextAnchor::MiddleCenter);
}

void BuildWorld() {
    GameObject& cam = GameObject::Create("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().SetPosition({0, 0, -10});
    Camera& camera = cam.AddComponent<Camera>();
    camera.backgroundColor = Color::Hex(0x1E2140);
    camera.orthographicSize = 5;
    const Color tiles[] = {Color::Hex(0x8B5A2B), Color::Hex(0x6B8E23), Color::Hex(0x4682B4),
                           Color::Hex(0xCD5C5C), Color::Hex(0xDAA520)};
    // 64 pixels at 64 per unit make each tile one unit wide, and a step of 1.1 leaves a gap of 0.1
    // between upright neighbours. The x positions run from -2.5 to 1.9; only the middle tile is
    // turned.
    for (int i = 0; i < 5; ++i) {
        GameObject& go = GameObject::Create("Tile" + std::to_string(i));
        go.transform().SetPosition({-2.5f + i * 1.1f, -3.6f, 0});
        go.transform().SetLocalEulerAngles({0, 0, i == 2 ? 20.0f : 0.0f});
        SpriteRenderer& r = go.AddComponent<SpriteRenderer>();
        r.sprite =
            MakeRoundedSprite(64, 64, 12, tiles[i], tiles[i] * Color{0.7f, 0.7f, 0.7f, 1}, 3);
        r.sprite->pixelsPerUnit = 64;
        r.sortingOrder = i;
    }
    GameObject& ball = GameObject::Create("Ball");
    // Shares x = -1.4 with Tile1 and overlaps its top. The sorting order of 10 beats the tiles' 0
    // to 4, and the alpha of 0.75 lets the tile show through, so wrong sorting or blending is
    // visible here.
    ball.transform().SetPosition({-1.4f, -3.1f, 0});
    ball.transform().SetLocalScale({1.5f, 1.5f, 1});
    SpriteRenderer& b = ball.AddComponent<SpriteRenderer>();
    // A radius of half the side turns the rounded square into a circle.
    b.sprite = MakeRoundedSprite(64, 64, 32, Color::Hex(0xFFFFFF), Color::Hex(0x3A2A12), 4);
    b.sprite->pixelsPerUnit = 64;
    b.color = Color{1, 1, 1, 0.75f};
    b.sortingOrder = 10;
}

// Nests panel, viewport, content and rows. The viewport clips, the content takes its height from
// its rows, and the scroll component on the viewport ties the two together.
void BuildScrollList(Transform& canvas) {
    Image& panel = Panel(canvas, "ListPanel", PANEL,
                         MakeRoundedSprite(96, 96, 24, Color::white(), PANEL_RIM, 4));
    Place(panel.gameObject(), {0, 0.5f}, {380, -40}, {640, 760});
    Label(panel.transform(), "Header", "物品列表", 40, DARK_TEXT, TextAnchor::UpperCenter)
        .rectTransform()
        ->SetOffsetMax({0, -16});

    GameObject& viewport = UI::Create("Viewport", &panel.transform());
    RectTransform& vp = *UI::RectOf(viewport);
    vp.StretchToParent();
    // These insets leave a viewport of 592 x 652 in the 640 x 760 panel; the 84 at the top keeps
    // the rows clear of the header.
    vp.SetOffsetMin({24, 24});
    vp.SetOffsetMax({-24, -84});
    viewport.AddComponent<RectMask2D>();
    viewport.AddComponent<Image>().color = Color{0, 0, 0, 0.06f};

    GameObject& content = UI::Create("Content", &viewport.transform());
    RectTransform& ct = *UI::RectOf(content);
    // Anchored along the viewport's top edge with the pivot at the top, so added height extends
    // downward and the first row stays the starting point.
    ct.Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 70}, {0, 0});
    // Twelve rows of 88, eleven gaps of 12 and 24 of padding come to 1212, well over the
    // viewport's 652, so there is something to scroll. Far fewer rows would leave the clipping
    // untested.
    auto& layout = content.AddComponent<VerticalLayoutGroup>();
    layout.spacing = 12;
    layout.padding = {12, 12, 12, 12};
    layout.childForceExpandHeight = false;
    content.AddComponent<ContentSizeFitter>().verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;

    const char* names[] = {"铁镐", "金币袋", "红宝石",   "紫晶剑",
                           "木材", "铜矿石", "治疗药水", "彩虹宝箱"};
    // One picture serves all rows; the quality colour is set on each row's Image, so the shared
    // sprite must not be changed for a single row.
    auto rowSprite = MakeRoundedSprite(48, 48, 14, Color::white(), Color{0, 0, 0, 0.25f}, 2);
    for (int i = 0; i < 12; ++i) {
        GameObject& row = UI::Create("Row" + std::to_string(i), &content.transform());
        UI::RectOf(row)->SetSizeDelta({0, 88});
        Image& bg = row.AddComponent<Image>();
        bg.sprite = rowSprite;
        bg.type = Image::Type::Sliced;
        bg.color = QUALITY[i % 4];
        auto& element = row.AddComponent<LayoutElement>();
        element.preferredHeightValue = 88;
        // Row numbers start at 1, while names repeat after eight rows and colours after four: i =
        // 9 shows number 10 with the second name and the second colour.
        Text& t =
            Label(row.transform(), "Name", "第" + std::to_string(i + 1) + "项  " + names[i % 8], 32,
                  DARK_TEXT, TextAnchor::MiddleLeft);
        t.rectTransform()->SetOffsetMin({24, 0});
    }
    ScrollRect& scroll = viewport.AddComponent<ScrollRect>();
    scroll.horizontal = false;
    scroll.SetViewport(&vp);
    scroll.SetContent(&ct);
}

void BuildControls(Transform& canvas) {
    // Steps of 120 between buttons 96 high leave gaps of 24.
    AddButton(canvas, "StartBtn", "开始游戏", {-240, 200}, PRIMARY, DARK_TEXT, true);
    AddButton(canvas, "SettingsBtn", "设置", {-240, 80}, SECONDARY, Color::white(), true);
    AddButton(canvas, "LockedBtn", "未解锁", {-240, -40}, DISABLED, DARK_TEXT, false);

    GameObject& sliderGo = UI::Create("Slider", &canvas);
    Place(sliderGo, {0.5f, 0.5f}, {220, -200}, {520, 36});
    // Used by both background and fill, so their round ends have the same shape.
    auto track = MakeRoundedSprite(36, 36, 18, Color::white(), Color::white(), 0);
    Image& bg = sliderGo.AddComponent<Image>();
    bg.sprite = track;
    bg.type = Image::Type::Sliced;
    bg.color = Color{1, 1, 1, 0.3f};
    GameObject& fillArea = UI::Create("FillArea", &sliderGo.transform());
    UI::RectOf(fillArea)->StretchToParent();
    GameObject& fill = UI::Create("Fill", &fillArea.transform());
    UI::RectOf(fill)->SetSizeDelta({0, 0});
    Image& fillImage = fill.AddComponent<Image>();
    fillImage.sprite = track;
    fillImage.type = Image::Type::Sliced;
    fillImage.color = Color::Hex(0x5BD16B);
    // Created after the fill because siblings are drawn in tree order and the handle has to cover
    // the fill's end.
    GameObject& handle = UI::Create("Handle", &fillArea.transform());
    UI::RectOf(handle)->SetSizeDelta({64, 28});  // the track is 36 high: 64 x 64 in all
    handle.AddComponent<Image>().sprite =
        MakeRoundedSprite(64, 64, 32, Color::white(), DARK_TEXT, 4);
    Slider& slider = sliderGo.AddComponent<Slider>();
    slider.SetFillRect(UI::RectOf(fill));
    slider.SetHandleRect(UI::RectOf(handle));
    slider.SetValue(0.6f);

    GameObject& bar = UI::Create("HealthBar", &canvas);
    Place(bar, {0.5f, 0.5f}, {220, -290}, {520, 24});
    Image& hb = bar.AddComponent<Image>();
    // Radius and border of 0 give a plain square with no slice borders. At 0.35 the fill covers
    // 182 of the bar's 520 pixels.
    hb.sprite = MakeRoundedSprite(8, 8, 0, Color::white(), Color::white(), 0);
    hb.type = Image::Type::Filled;
    hb.fillMethod = Image::FillMethod::Horizontal;
    hb.fillAmount = 0.35f;
    hb.color = Color::Hex(0xFFC233);

    GameObject& pie = UI::Create("Cooldown", &canvas);
    Place(pie, {0.5f, 0.5f}, {220, 120}, {220, 220});
    Image& pieImage = pie.AddComponent<Image>();
    // A full circle, so the radial fill of 0.65 shows as a pie slice of 234 degrees.
    pieImage.sprite = MakeRoundedSprite(128, 128, 64, Color::white(), Color::white(), 0);
    pieImage.type = Image::Type::Filled;
    pieImage.fillMethod = Image::FillMethod::Radial360;
    pieImage.fillAmount = 0.65f;
    pieImage.color = SECONDARY;
}

void BuildTexts(Transform& canvas) {
    GameObject& title = UI::Create("Title", &canvas);
    Place(title, {0.5f, 1}, {0, -70}, {1400, 90});
    Text& t = title.AddComponent<Text>();
    t.text = "渲染测试 · Render test ★";
    t.fontSize = 56;
    t.alignment = TextAnchor::MiddleCenter;
    Outline& outline = title.AddComponent<Outline>();
    outline.effectColor = Color::Hex(0x101020);
    outline.effectDistance = {2, -2};

    GameObject& money = UI::Create("moneyText", &canvas);
    Place(money, {1, 1}, {-220, -70}, {360, 70});
    Text& m = money.AddComponent<Text>();
    m.text = "12,345 金币";
    m.fontSize = 40;
    m.color = GOLD;
    m.alignment = TextAnchor::MiddleRight;
    Outline& mo = money.AddComponent<Outline>();
    mo.effectColor = Color::Hex(0x3A2A12);
    mo.effectDistance = {2, -2};

    GameObject& body = UI::Create("Body", &canvas);
    Place(body, {0.5f, 0.5f}, {220, -400}, {560, 120});
    Text& b = body.AddComponent<Text>();
    // Holds no spaces and, at roughly 26 pixels a character, is much wider than the 560 box, so it
    // must break between characters.
    b.text = "这是一段会自动换行的说明文字，用来检查中文在没有空格时也能正确折行。";
    b.fontSize = 26;
    b.color = Color{1, 1, 1, 0.85f};
}

}  // namespace

// Returns a new sprite on each call, so a caller may change its pixels per unit without affecting
// other pictures. Sizes below 1 become 1.
std::shared_ptr<Sprite> MakeRoundedSprite(int width, int height, int radius, Color fill,
                                          Color border, int borderWidth) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "rounded";
    sprite->width = std::max(width, 1);
    sprite->height = std::max(height, 1);
    auto pixels = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(sprite->width) *
                                                         sprite->height * 4);
    // Limits the radius to half the shorter side; a larger one would make the corner circles
    // overlap.
    const float r = static_cast<float>(std::min({radius, width / 2, height / 2}));
    for (int y = 0; y < sprite->height; ++y) {
        for (int x = 0; x < sprite->width; ++x) {
            const float d = RoundedDistance(x + 0.5f, y + 0.5f, static_cast<float>(width),
                                            static_cast<float>(height), r);
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);  // one pixel of smoothing
            // Blends from fill to border across one pixel around the border's inner edge. With a
            // width of 4, d = -4.5 gives 0, -4 gives 0.5 and -3.5 gives 1.
            const float rim = std::clamp(d + borderWidth + 0.5f, 0.0f, 1.0f);
            // Without the width test, a borderless shape would still pick up the border colour in
            // its outermost pixels, where d + 0.5 is above 0.
            const Color c = Color::Lerp(fill, border, borderWidth > 0 ? rim : 0);
            uint8_t* p = pixels->data() + (static_cast<size_t>(y) * sprite->width + x) * 4;
            p[0] = Byte(c.r);
            p[1] = Byte(c.g);
            p[2] = Byte(c.b);
            // Coverage scales alpha alone; the colour stays at full strength, as ordinary alpha
            // blending expects.
            p[3] = Byte(c.a * coverage);
        }
    }
    sprite->SetPixels(std::move(pixels));
    // Keeps at least two pixels between opposite borders for stretching: a 64-pixel circle with a
    // border of 4 wants 36 but gets 31. Tiny pictures would go negative, hence the max with 0
    // below.
    const float slice = std::min(r + borderWidth, std::min(width, height) / 2.0f - 1);
    sprite->borderLeft = sprite->borderRight = sprite->borderTop = sprite->borderBottom =
        std::max(slice, 0.0f);
    return sprite;
}

GameObject& BuildRenderTestScene() {
    BuildWorld();
    Canvas& canvas = UI::CreateCanvas("Canvas", 0, true);
    // The order of these calls is the drawing order within the canvas, so later groups cover
    // earlier ones where they overlap.
    BuildScrollList(canvas.transform());
    BuildControls(canvas.transform());
    BuildTexts(canvas.transform());
    // The camera, tiles and ball are not children of this canvas, so removing it alone leaves them
    // in the world.
    return canvas.gameObject();
}
