// MiningUi: builders of the mining game's screens (see MiningUi.h).
#include "mining/scene/MiningUi.h"

#include "mining/ui/Sounds.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"

namespace KovaniWorld::MiningUi {

using namespace ShellUi;

void DimmedRoot(GameObject& root) {
    root.AddComponent<FocusGroup>();
    UI::RectOf(root)->StretchToParent();
    Picture(root, "", Color{0.05f, 0.04f, 0.08f, 0.55f});
}

GameObject& PanelBox(const std::string& name, Transform& parent, Spot spot) {
    GameObject& box = Box(name, parent, spot);
    Picture(box, "UI/Panel");
    return box;
}

Button& SoundButton(GameObject& object, const std::string& caption, const std::string& spritePath,
                    float fontSize) {
    Button& button = PushButton(object, spritePath, caption, fontSize);
    // The click sound is a component of its own beside the Button.
    object.AddComponent<ButtonSound>();
    return button;
}

Button& CloseButton(const std::string& name, Transform& panel) {
    // Anchored to the panel's top right corner with its centre 44 units in; half of the 72 size is
    // 36, which leaves a gap of 8 units to both edges.
    GameObject& object = Box(name, panel, {{1, 1}, {-44, -44}, {72, 72}});
    return SoundButton(object, "", "UI/Button/Close");
}

// BelongingItem::Awake looks the two children up by these exact names and takes the Button from
// the root, so renaming a child leaves its icon or count unset.
void ItemSlot(GameObject& root, Vector2 size) {
    UI::RectOf(root)->SetSize(size);
    Picture(root, "UI/Slot/Normal");
    root.AddComponent<Button>();
    root.AddComponent<ButtonSound>();
    // In a slot of 100 the icon is 70 high with its centre at 55, so it covers 20 to 90.
    GameObject& icon = Box("IconImg", root.transform(), {{0.5f, 0.55f}, {0, 0}, size * 0.7f});
    Picture(icon, "").preserveAspect = true;
    icon.GetComponent<Image>()->raycastTarget = false;
    // The right edge stays 6 units inside the slot at every width: at 100 the centre is 36 from
    // the right and half the box is 30.
    GameObject& count =
        Box("CountText", root.transform(), {{1, 0}, {-size.x * 0.3f - 6, 24}, {size.x * 0.6f, 34}});
    // Centred a little above the slot's edge: lists clip at it, and the outline needs room.
    Label(count, "x0", 26, Color::white(), TextAnchor::MiddleRight);
    DarkOutline(count);
}

Text& TextBox(const std::string& name, Transform& parent, Spot spot, std::string text,
              float fontSize, Color color, TextAnchor alignment) {
    return Label(Box(name, parent, spot), std::move(text), fontSize, color, alignment);
}

}  // namespace KovaniWorld::MiningUi
