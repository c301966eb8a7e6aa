// DriverTest: the driver's own check scene, a counting button and its text (see DriverTestScene.h).
#include "app/DriverTestScene.h"

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Sprite.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"

namespace {

// Builds a canvas with a title, a count text, a count button and a hidden panel that a second
// button shows and hides. A click on the count button reaches ClickCounter, which raises the
// number in Prefs, saves it and rewrites the text from the stored value. The store is the only
// place the count is kept, so the text and the pref under this key follow each other.
constexpr const char* CLICKS_KEY = "driverTestClicks";

Text& AddText(GameObject& parent, const std::string& name, const std::string& content, float size,
              Vector2 position, Vector2 box, Color color = Color::Hex(0x3A2A12)) {
    GameObject& go = UI::Create(name, &parent.transform());
    UI::RectOf(go)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, box);
    Text& text = go.AddComponent<Text>();
    text.text = content;
    text.fontSize = size;
    text.color = color;
    text.alignment = TextAnchor::MiddleCenter;
    return text;
}

Button& AddButton(GameObject& parent, const std::string& name, const std::string& label,
                  Vector2 position) {
    GameObject& go = UI::Create(name, &parent.transform());
    UI::RectOf(go)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {360, 110});
    Image& image = go.AddComponent<Image>();
    image.sprite = Resources::Load<Sprite>("UI/Button/Primary");
    image.type = Image::Type::Sliced;
    // White leaves a loaded sprite's own colours as they are; when the sprite does not load, a
    // plain orange keeps the button visible.
    image.color = image.sprite ? Color::white() : Color::Hex(0xFFB53A);
    Button& button = go.AddComponent<Button>();
    // The label is a child of the button and its 340 by 100 box leaves 10 units free at each side
    // and 5 above and below within 360 by 110.
    AddText(go, "Label", label, 40, {0, 0}, {340, 100});
    return button;
}

// Counts clicks of its button into a text and the store.
class ClickCounter : public Component {
public:
    // Set by the scene builder after the component is added; Show does nothing while it is empty.
    Ref<Text> countText;

    void Show() {
        if (countText)
            countText->text = "点击次数：" + std::to_string(Prefs::GetInt(CLICKS_KEY, 0));
    }
    void Count() {
        // A missing key reads as 0, so the first click stores 1.
        Prefs::SetInt(CLICKS_KEY, Prefs::GetInt(CLICKS_KEY, 0) + 1);
        Prefs::Save();
        Show();
    }

protected:
    // Replaces the 0 the builder wrote with the stored count, so a store that already holds 3
    // shows 3 before any click.
    void Start() override { Show(); }
};

void BuildDriverTestScene() {
    Canvas& canvas = UI::CreateCanvas("DriverCanvas", 0, true);
    GameObject& root = canvas.gameObject();

    GameObject& background = UI::Create("Background", &root.transform());
    UI::RectOf(background)->StretchToParent();
    Image& bg = background.AddComponent<Image>();
    bg.color = Color::Hex(0x2E3563);

    AddText(root, "titleText", "驱动测试", 56, {0, 380}, {900, 90}, Color::white());
    Text& count =
        AddText(root, "countText", "点击次数：0", 40, {0, 200}, {900, 70}, Color::white());
    ClickCounter& counter = root.AddComponent<ClickCounter>();
    counter.countText = count;

    Button& countBtn = AddButton(root, "countBtn", "点我", {0, 0});
    // The listener holds a plain reference, so the counter has to live as long as the button can
    // be clicked; it sits on the canvas root, the button's parent.
    countBtn.onClick.AddListener([&counter] { counter.Count(); });

    // The cover panel sits on top of the count button while it is shown.
    GameObject& cover = UI::Create("coverPanel", &root.transform());
    // Centred on the same point as the count button, and at 600 by 300 larger than its 360 by 110,
    // so no edge of the button is left uncovered.
    UI::RectOf(cover)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 300});
    Image& coverImage = cover.AddComponent<Image>();
    coverImage.color = Color::Hex(0xF7F4EE, 0.96f);
    AddText(cover, "coverText", "遮挡面板", 40, {0, 0}, {560, 80});
    cover.SetActive(false);

    // Stays clear of the panel so that it can hide it again: at y -300 and 110 high it reaches up
    // to -245, while the panel ends at -150.
    Button& coverBtn = AddButton(root, "coverBtn", "遮挡", {0, -300});
    // The listener keeps its own copy of this Ref and tests it before each toggle, instead of
    // holding a bare reference to the panel.
    Ref<GameObject> coverRef(cover);
    coverBtn.onClick.AddListener([coverRef] {
        if (coverRef) coverRef->SetActive(!coverRef->activeSelf());
    });
}

}  // namespace

void RegisterDriverTestScene() {
    SceneManager::Register("DriverTest", BuildDriverTestScene);
}
