// ShellUi: builders for the shell's screens (see ShellUi.h).
#include "shell/ShellUi.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UI.h"

namespace ShellUi {

GameObject& Box(const std::string& name, Transform& parent, Spot spot) {
    GameObject& object = UI::Create(name, &parent);
    // Both anchors are the same point, so the size is absolute and the position is the offset of
    // the box's centre from that point. With anchor {1, 0}, position {-220, 80} and size {360,
    // 60}, the box spans 400 to 40 units left of the parent's right edge and 50 to 110 above its
    // bottom.
    UI::RectOf(object)->Set(spot.anchor, spot.anchor, {0.5f, 0.5f}, spot.position, spot.size);
    return object;
}

Transform& ScrollList(const std::string& name, Transform& parent, Spot spot, Vector2 cell,
                      int columns, float spacing, float inset) {
    GameObject& view = Box(name, parent, spot);
    Picture(view, "UI/ScrollView");
    auto& scroll = view.AddComponent<ScrollRect>();
    // Zero columns means a single row that scrolls sideways; any other count means that many
    // columns scrolling up and down.
    scroll.horizontal = columns == 0;
    scroll.vertical = columns != 0;
    scroll.movementType = ScrollRect::MovementType::Clamped;

    // The empty spot is only a placeholder, since StretchToParent replaces the rectangle at once.
    // The offsets then pull each side in by inset: 10 makes the viewport 20 units narrower and
    // lower than the view.
    GameObject& viewport = Box("Viewport", view.transform(), {});
    RectTransform& vrt = *UI::RectOf(viewport);
    vrt.StretchToParent();
    vrt.SetOffsetMin({inset, inset});
    vrt.SetOffsetMax({-inset, -inset});
    viewport.AddComponent<RectMask2D>();
    Picture(viewport, "", Color::clear());  // takes the drags between items

    GameObject& content = UI::Create("Content", &viewport.transform());
    RectTransform& crt = *UI::RectOf(content);
    // The content hangs from the viewport's top-left corner, so it grows right or down from the
    // first item. A column list stretches to the viewport's width; a single row starts with no
    // width and leaves that to the fitter.
    crt.Set({0, 1}, {columns == 0 ? 0.0f : 1.0f, 1}, {0, 1}, {0, 0}, {0, cell.y});
    auto& grid = content.AddComponent<GridLayoutGroup>();
    grid.cellSize = cell;
    grid.spacing = {spacing, spacing};
    grid.padding = {spacing, spacing, spacing, spacing};
    grid.constraint = columns == 0 ? GridLayoutGroup::Constraint::FixedRowCount
                                   : GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = columns == 0 ? 1 : columns;
    // The fitter sizes the content along the scrolling axis only. Seven items in 3 columns make 3
    // rows; with cells 100 high and spacing 10 the height is 300 + 2 gaps + 2 paddings = 340.
    auto& fitter = content.AddComponent<ContentSizeFitter>();
    if (columns == 0)
        fitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    else
        fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll.SetViewport(&vrt);
    scroll.SetContent(&crt);
    // Callers parent their items to the content, not to the outer view, so that the grid places
    // them.
    return content.transform();
}

GameObject& Fill(const std::string& name, Transform& parent) {
    GameObject& object = UI::Create(name, &parent);
    UI::RectOf(object)->StretchToParent();
    return object;
}

Image& Picture(GameObject& object, const std::string& spritePath, Color color) {
    auto& image = object.AddComponent<Image>();
    // An empty path loads nothing and leaves the image a flat fill of the given colour.
    image.sprite = spritePath.empty() ? nullptr : Resources::Load<Sprite>(spritePath);
    image.color = color;
    // A sprite with a border is drawn sliced, so its corners keep their shape when the box is
    // stretched.
    if (image.sprite && image.sprite->hasBorder()) image.type = Image::Type::Sliced;
    return image;
}

Text& Label(GameObject& object, std::string text, float fontSize, Color color,
            TextAnchor alignment) {
    auto& label = object.AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = alignment;
    return label;
}

Button& PushButton(GameObject& object, const std::string& spritePath, const std::string& caption,
                   float fontSize, Color captionColor) {
    Picture(object, spritePath);
    auto& button = object.AddComponent<Button>();
    // The caption sits on a child named "Text" that fills the button; without a caption no child
    // is made.
    if (!caption.empty()) {
        Label(Fill("Text", object.transform()), caption, fontSize, captionColor);
    }
    return button;
}

void DarkOutline(GameObject& textObject) {
    // The outline belongs on the object that holds the Text itself; for a PushButton that is the
    // "Text" child, not the button.
    auto& outline = textObject.AddComponent<Outline>();
    outline.effectColor = Color{0.08f, 0.06f, 0.12f, 0.9f};
    outline.effectDistance = {2, -2};
}

}  // namespace ShellUi
