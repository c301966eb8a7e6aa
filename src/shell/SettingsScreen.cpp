// SettingsScreen: the shared settings screen (see SettingsScreen.h).
//
// Index: state; building blocks (rows, sliders, switches); the key list; keys; open and close.
#include "shell/SettingsScreen.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "shell/GameSettings.h"
#include "shell/KeyBindings.h"
#include "shell/ShellUi.h"

namespace SettingsScreen {

namespace {

using namespace ShellUi;

// ---- State ----

constexpr Vector2 PANEL_SIZE{1680, 960};
constexpr float LEFT_X = -420;  // centre of the sound and screen column
constexpr float RIGHT_X = 400;  // centre of the key column
constexpr float ROW_HEIGHT = 96;
// The tabs are built in this order and Refresh pairs them with it by index.
constexpr GameKeys GAMES[] = {GameKeys::Raid, GameKeys::Mining, GameKeys::Crafting};

// Lives for the whole run, while the refs point into the canvas of one scene. Build fills them
// again when that canvas is gone, and the functions that refresh the controls test them first.
struct ScreenState {
    Ref<GameObject> canvas;
    Ref<FocusGroup> focus;
    int capture = 0;
    GameKeys game = GameKeys::Raid;
    // Empty means no key is awaited, and OnKey chooses its path by that. The ids kept here are
    // also the names of the key rows.
    std::string waitingFor;  // the action whose new key is awaited
    Ref<Text> message;
    Ref<Transform> keyRows;
    Ref<Text> musicMute, effectsMute, motion, fullscreen;
    Ref<Slider> musicSlider, effectsSlider;
    std::vector<Ref<Text>> textSizes, tabs;
    std::function<void()> showHints;
};

ScreenState& S() {
    static ScreenState state;
    return state;
}

// ---- Building blocks ----

Text& Caption(Button& button) {
    return *button.transform().Find("Text")->gameObject().GetComponent<Text>();
}

Button& SmallButton(const std::string& name, Transform& parent, Spot spot, const std::string& text,
                    std::function<void()> onPress) {
    GameObject& box = Box(name, parent, spot);
    // Never without a caption: Refresh writes the captions of the switches.
    Button& button = PushButton(box, "UI/Button/Secondary", text.empty() ? " " : text, 30);
    button.onClick.AddListener(button, std::move(onPress));
    return button;
}

void RowLabel(Transform& parent, float y, const std::string& text) {
    GameObject& label = Box("Label", parent, {{0.5f, 0.5f}, {LEFT_X - 250, y}, {180, ROW_HEIGHT}});
    Label(label, text, 34, INK, TextAnchor::MiddleLeft);
}

// Rounds to the nearest whole percent: 0.456 gives 46%, where a bare cast would give 45%.
std::string Percent(float volume) {
    return std::to_string(static_cast<int>(std::lround(volume * 100))) + "%";
}

// The track spans x -590 to -290 and the mute button beside it starts at -265. The percent text
// must keep the name "Value", because Refresh finds it by that name.
Slider& VolumeSlider(const std::string& name, Transform& parent, float y, float value,
                     void (*onChange)(float)) {
    GameObject& track = Box(name, parent, {{0.5f, 0.5f}, {LEFT_X - 20, y}, {300, 36}});
    Picture(track, "UI/Bar/Background");
    GameObject& fill = Box("Fill", track.transform(), {});
    UI::RectOf(fill)->StretchToParent();
    Picture(fill, "UI/Bar/Fill", Color::Hex(0x3CC46A)).raycastTarget = false;
    GameObject& shown = Fill("Value", track.transform());
    Text& percent = Label(shown, Percent(value), 26, INK);
    auto& slider = track.AddComponent<Slider>();
    slider.SetFillRect(UI::RectOf(fill));
    // Set without notifying, so that building the screen does not write the setting back through
    // `onChange`.
    slider.SetValueWithoutNotify(value);
    // The listener holds a Ref and tests it, rather than relying on the text still being there
    // when the slider moves.
    Ref<Text> label = &percent;
    slider.onValueChanged.AddListener(slider, [onChange, label](float v) {
        onChange(v);
        if (label) label->text = Percent(v);
    });
    return slider;
}

std::string OnOff(const char* what, bool on) {
    return std::string(what) + (on ? "：开" : "：关");
}

std::string Chosen(const std::string& text, bool chosen) {
    return chosen ? "✓ " + text : text;  // the mark tells the choice, not the colour alone
}

// ---- Refreshing what the controls show ----

void RefreshKeyRows();

// Reads every shown value back from GameSettings and KeyBindings instead of keeping copies here.
// The switches call it after each change, and Open calls it because the canvas is reused and the
// settings may have changed while it was hidden.
void Refresh() {
    ScreenState& s = S();
    // The two mutes are stored in opposite senses: music as "on", effects as "muted". Hence the
    // captions are swapped between these two lines.
    if (s.musicMute) s.musicMute->text = GameSettings::musicOn() ? "静音" : "✓ 已静音";
    if (s.effectsMute) s.effectsMute->text = GameSettings::effectsMuted() ? "✓ 已静音" : "静音";
    for (auto [slider, volume] :
         {std::pair{s.musicSlider.get(), GameSettings::musicVolume()},
          std::pair{s.effectsSlider.get(), GameSettings::effectsVolume()}}) {
        if (!slider) continue;
        // A notifying set would run the listener and write the setting again. As the listener
        // stays silent, the percent text is updated by hand below.
        slider->SetValueWithoutNotify(volume);
        if (Transform* shown = slider->transform().Find("Value"))
            shown->gameObject().GetComponent<Text>()->text = Percent(volume);
    }
    // Index i stands for the same entry of TEXT_SIZES that the button was built from, so the list
    // must hold one caption per size, in that order.
    for (size_t i = 0; i < s.textSizes.size(); ++i) {
        const int32_t size = GameSettings::TEXT_SIZES[i];
        if (s.textSizes[i])
            s.textSizes[i]->text =
                Chosen(std::to_string(size) + "%", GameSettings::textSize() == size);
    }
    if (s.motion) s.motion->text = OnOff("减少动态", GameSettings::reduceMotion());
    if (s.fullscreen) s.fullscreen->text = OnOff("全屏", GameSettings::fullscreen());
    for (size_t i = 0; i < s.tabs.size(); ++i) {
        if (s.tabs[i]) s.tabs[i]->text = Chosen(KeyBindings::Title(GAMES[i]), s.game == GAMES[i]);
    }
    RefreshKeyRows();
}

void Say(const std::string& text) {
    if (S().message) S().message->text = text;
}

// ---- The key list ----

void StartWaiting(const std::string& action) {
    S().waitingFor = action;
    Say("按下新的按键（Esc 取消）");
    RefreshKeyRows();
}

// Rewrites captions without rebuilding the rows, so the focus can stay where it is. A row's object
// name is its action id, which ties it to its label and its key; the awaited row shows "…" in
// place of the key.
void RefreshKeyRows() {
    ScreenState& s = S();
    if (!s.keyRows) return;
    for (const auto& row : s.keyRows->gameObject().children()) {
        Button* button = row->GetComponent<Button>();
        if (!button) continue;
        const std::string& action = row->name;
        std::string label;
        for (const KeyAction& a : KeyBindings::Actions(s.game)) {
            if (action == a.id) label = a.label;
        }
        const std::string key =
            s.waitingFor == action ? "…" : KeyBindings::KeyLabel(KeyBindings::Key(s.game, action));
        Caption(*button).text = label + "    " + key;
    }
}

void BuildKeyRows() {
    ScreenState& s = S();
    if (!s.keyRows) return;
    for (const auto& row : s.keyRows->gameObject().children()) {
        row->SetActive(false);  // gone from layout and focus now, destroyed at the frame's end
        Destroy(*row);
    }
    for (const KeyAction& a : KeyBindings::Actions(s.game)) {
        GameObject& row = UI::Create(a.id, s.keyRows.get());
        Button& button = PushButton(row, "UI/Button/Secondary", a.label, 30);
        // The callback owns its copy of the id, so it does not depend on the action list or on the
        // row's name.
        const std::string action = a.id;
        button.onClick.AddListener(button, [action] { StartWaiting(action); });
    }
    RefreshKeyRows();
}

// The game is set before the rows are built from it, and a pending wait is dropped so that an
// action of the old game cannot be bound in the new one. Refresh then moves the tab's mark.
void ChooseGame(GameKeys game) {
    S().game = game;
    S().waitingFor.clear();
    Say("");
    BuildKeyRows();
    Refresh();
}

// Ends the wait whatever the key turns out to be: after a refused key the player must choose the
// row again. Since Escape cancels here, it cannot be bound from this screen.
void TakeKey(const KeyEvent& key) {
    ScreenState& s = S();
    const std::string action = s.waitingFor;
    s.waitingFor.clear();
    // "pad b" has to be tested before the general pad check, which would otherwise answer it with
    // the refusal message instead of cancelling.
    if (key.name == "escape" || key.name == "pad b") {
        Say("");
    } else if (Input::IsPadKey(key.name)) {
        Say("手柄按键不能更改，请按键盘上的键");
    } else {
        const KeyBindings::BindResult result = KeyBindings::Bind(s.game, action, key.name);
        // On success the message names the new key; on a refusal it gives the reason that Bind
        // returned.
        Say(result.ok ? "已设为「" + KeyBindings::KeyLabel(key.name) + "」" : result.message);
        if (!result.ok) Log::Info("SettingsScreen: " + result.message);
    }
    RefreshKeyRows();
}

void OnKey(const KeyEvent& key) {
    // Releases are dropped, so letting go of the key that chose a row is not taken as that row's
    // new key.
    if (!key.down) return;
    // The wait comes before the focus group, so keys that would move the focus or press a button
    // can be bound too.
    if (!S().waitingFor.empty()) {
        TakeKey(key);
        return;
    }
    if (S().focus) S().focus->HandleKey(key);
}

// ---- Building the screen ----

void BuildSoundAndScreen(Transform& panel) {
    ScreenState& s = S();
    RowLabel(panel, 290, "音乐");
    s.musicSlider = &VolumeSlider("musicVolumeSlider", panel, 290, GameSettings::musicVolume(),
                                  GameSettings::SetMusicVolume);
    s.musicMute = &Caption(
        SmallButton("musicMuteBtn", panel, {{0.5f, 0.5f}, {LEFT_X + 240, 290}, {170, 80}}, "", [] {
            GameSettings::SetMusicOn(!GameSettings::musicOn());
            Refresh();
        }));
    RowLabel(panel, 180, "音效");
    s.effectsSlider = &VolumeSlider("effectsVolumeSlider", panel, 180,
                                    GameSettings::effectsVolume(), GameSettings::SetEffectsVolume);
    s.effectsMute = &Caption(SmallButton(
        "effectsMuteBtn", panel, {{0.5f, 0.5f}, {LEFT_X + 240, 180}, {170, 80}}, "", [] {
            GameSettings::SetEffectsMuted(!GameSettings::effectsMuted());
            Refresh();
        }));
    RowLabel(panel, 70, "文字");
    // A panel built again in another scene would otherwise append to the old entries, and Refresh
    // would index past the end of TEXT_SIZES.
    s.textSizes.clear();
    for (int i = 0; i < 3; ++i) {
        const int32_t size = GameSettings::TEXT_SIZES[i];
        // The centres fall at x -480, -310 and -140; with a width of 160 that leaves 10 between
        // the buttons.
        const Spot spot{{0.5f, 0.5f}, {LEFT_X - 60 + 170.0f * i, 70}, {160, 80}};
        s.textSizes.push_back(&Caption(
            SmallButton("textSize" + std::to_string(size) + "Btn", panel, spot, "", [size] {
                GameSettings::SetTextSize(size);
                Refresh();
            })));
    }
    s.motion = &Caption(
        SmallButton("reduceMotionBtn", panel, {{0.5f, 0.5f}, {LEFT_X, -40}, {500, 80}}, "", [] {
            GameSettings::SetReduceMotion(!GameSettings::reduceMotion());
            Refresh();
        }));
    Button& full =
        SmallButton("fullscreenBtn", panel, {{0.5f, 0.5f}, {LEFT_X, -140}, {500, 80}}, "", [] {
            GameSettings::SetFullscreen(!GameSettings::fullscreen());
            Refresh();
        });
    s.fullscreen = &Caption(full);
    // The button is built even where fullscreen is not available and merely hidden, so
    // `s.fullscreen` is filled in both cases.
    full.gameObject().SetActive(GameSettings::fullscreenAvailable());
    Button& hints = SmallButton("showHintsBtn", panel, {{0.5f, 0.5f}, {LEFT_X, -240}, {500, 80}},
                                "再次显示操作提示", [] {
                                    // Looked up at the press, so an action replaced after the
                                    // panel was built is the one that runs.
                                    if (S().showHints) S().showHints();
                                    Say("进入游戏时会再次显示操作提示");
                                });
    // Whether the button shows is settled here, for as long as this panel lives.
    hints.gameObject().SetActive(static_cast<bool>(s.showHints));
}

void BuildKeys(Transform& panel) {
    ScreenState& s = S();
    GameObject& heading = Box("KeysTitle", panel, {{0.5f, 0.5f}, {RIGHT_X, 330}, {700, 60}});
    Label(heading, "按键（选中一行后按下新键）", 30, INK);
    // Cleared for the same reason as the text sizes: Refresh uses the index into `tabs` to read
    // GAMES.
    s.tabs.clear();
    for (int i = 0; i < 3; ++i) {
        const GameKeys game = GAMES[i];
        // The centres fall at x 165, 400 and 635; with a width of 225 that leaves 10 between the
        // tabs.
        const Spot spot{{0.5f, 0.5f}, {RIGHT_X - 235 + 235.0f * i, 260}, {225, 76}};
        s.tabs.push_back(&Caption(SmallButton(std::string(KeyBindings::SaveName(game)) + "KeysBtn",
                                              panel, spot, "", [game] { ChooseGame(game); })));
    }
    // The list reaches from y 210 down to -290, between the tabs, which end at 222, and the reset
    // button, which starts at -312.
    Transform& rows =
        ScrollList("KeyList", panel, {{0.5f, 0.5f}, {RIGHT_X, -40}, {700, 500}}, {640, 72}, 1, 10);
    s.keyRows = &rows;
    SmallButton("resetKeysBtn", panel, {{0.5f, 0.5f}, {RIGHT_X, -350}, {300, 76}}, "恢复默认", [] {
        // Resets the keys of the chosen game alone. The wait is dropped too, so the next key press
        // is not bound over the restored defaults.
        KeyBindings::Reset(S().game);
        S().waitingFor.clear();
        Say("已恢复默认按键");
        RefreshKeyRows();
    });
}

// Makes the panel and fills the state's refs; the values and marks on the controls are left to
// Refresh.
void Build() {
    ScreenState& s = S();
    Canvas& canvas = UI::CreateCanvas("SettingsCanvas", SORTING_ORDER);
    GameObject& dim = Fill("SettingsDim", canvas.transform());
    Picture(dim, "UI/White", Color{0.02f, 0.02f, 0.08f, 0.6f});
    GameObject& panel =
        Box("SettingsPanel", canvas.transform(), {{0.5f, 0.5f}, {0, 0}, PANEL_SIZE});
    Picture(panel, "UI/Panel", PANEL);
    GameObject& title = Box("SettingsTitle", panel.transform(), {{0.5f, 1}, {0, -60}, {600, 80}});
    Label(title, "设置", 56, INK).bold = true;
    GameObject& close =
        Box("settingsCloseBtn", panel.transform(), {{1, 1}, {-120, -60}, {180, 80}});
    PushButton(close, "UI/Button/Primary", "返回", 34).onClick.AddListener(panel, [] { Close(); });
    BuildSoundAndScreen(panel.transform());
    BuildKeys(panel.transform());
    GameObject& message =
        Box("settingsMessage", panel.transform(), {{0.5f, 0}, {0, 50}, {1500, 60}});
    s.message = &Label(message, "", 30, Color::Hex(0xB3261E));
    auto& focus = panel.AddComponent<FocusGroup>();
    focus.readsKeys = false;  // the modal capture hands it the keys
    focus.onBack = [] { Close(); };
    s.canvas = Ref<GameObject>(canvas.gameObject());
    s.focus = Ref<FocusGroup>(focus);
    // Must follow BuildKeys, which sets `keyRows`; without it this call would return with no rows
    // made.
    BuildKeyRows();
}

}  // namespace

void Open() {
    ScreenState& s = S();
    if (isOpen()) return;
    // Built on the first opening in a scene and reused after that; Close only hides it.
    if (!s.canvas) Build();
    s.canvas->SetActive(true);
    s.canvas->transform().SetAsLastSibling();
    // Close leaves a wait in place, for example when the close button is clicked while a key is
    // awaited. Without this line the first key after reopening would be bound to that old action.
    // It comes before Refresh so that no row still shows "…".
    s.waitingFor.clear();
    Say("");
    Refresh();
    if (s.focus) s.focus->SetFocus(s.musicSlider.get());
    // Taken after the screen is built and refreshed, so OnKey starts with valid state. The
    // returned value is what Close needs to give the capture back.
    s.capture = Input::PushModalCapture(*s.canvas, OnKey);
}

void Close() {
    ScreenState& s = S();
    // Keeps a second call from popping a capture that has already been given back.
    if (!isOpen()) return;
    Input::PopModalCapture(s.capture);
    s.canvas->SetActive(false);
}

// The ref is tested first, so a screen not built yet counts as closed.
bool isOpen() {
    return S().canvas && S().canvas->activeSelf();
}

// Build reads this to decide whether the hints button shows, so it should be set before the screen
// is first opened in a scene.
void SetHintsAction(std::function<void()> showHintsAgain) {
    S().showHints = std::move(showHintsAgain);
}

}  // namespace SettingsScreen
