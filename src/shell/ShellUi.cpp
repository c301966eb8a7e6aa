// ShellUi: builders for the shell's screens (see ShellUi.h).
#include "shell/ShellUi.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UI.h"

namespace ShellUi {

GameObject& Box(const std::string& name, Transform& parent, Spot spot) {
    GameObject& object = UI::Create(name, &parent);
    UI::RectOf(object)->Set(spot.anchor, spot.anchor, {0.5f, 0.5f}, spot.position, spot.size);
    return object;
}

GameObject& Fill(const std::string& name, Transform& parent) {
    GameObject& object = UI::Create(name, &parent);
    UI::RectOf(object)->StretchToParent();
    return object;
}

Image& Picture(GameObject& object, const std::string& spritePath, Color color) {
    auto& image = object.AddComponent<Image>();
    image.sprite = spritePath.empty() ? nullptr : Resources::Load<Sprite>(spritePath);
    image.color = color;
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
    if (!caption.empty()) {
        Label(Fill("Text", object.transform()), caption, fontSize, captionColor);
    }
    return button;
}

void DarkOutline(GameObject& textObject) {
    auto& outline = textObject.AddComponent<Outline>();
    outline.effectColor = Color{0.08f, 0.06f, 0.12f, 0.9f};
    outline.effectDistance = {2, -2};
}

}  // namespace ShellUi
