// PauseMenu: the pause panel of the game scenes (see PauseMenu.h).
#include "shell/PauseMenu.h"

#include <map>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/GamePause.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/Input.h"
#include "platform/ui/UI.h"
#include "shell/ShellUi.h"

namespace PauseMenu {

namespace {

using namespace ShellUi;

// One record for the whole run: the homes and the settings action outlive a scene, while `canvas`,
// `focus` and `resume` point at objects of one scene and are tested before the panel is reused.
struct PauseState {
    bool installed = false;
    std::map<std::string, std::function<void()>, std::less<>> homes;  // by scene name
    std::function<void()> openSettings;
    Ref<GameObject> canvas;  // the panel's canvas in this scene, made on the first pause
    Ref<FocusGroup> focus;
    Ref<Button> resume;
    // What PushModalCapture returned. Resume hands it back to PopModalCapture, so it means
    // something only while the pause is open.
    int capture = 0;
};

PauseState& S() {
    static PauseState state;
    return state;
}

// The three callers pass y 110, -20 and -150: steps of 130 with buttons 110 tall leave a gap of
// 20.
Button& MenuButton(const std::string& name, Transform& parent, float y, const std::string& caption,
                   bool primary) {
    GameObject& box = Box(name, parent, {{0.5f, 0.5f}, {0, y}, {440, 110}});
    return PushButton(box, primary ? "UI/Button/Primary" : "UI/Button/Secondary", caption, 44);
}

// Copies the callback out before anything else runs, so it stays valid even if the call changes
// `homes`. A scene without an entry, or with an empty function, is simply resumed.
void GoHome() {
    const auto home = S().homes.find(SceneManager::ActiveSceneName());
    std::function<void()> goHome = home == S().homes.end() ? nullptr : home->second;
    Resume();
    if (goHome) goHome();
}

// Does not resume first: the pause keeps its hold and its capture while the action runs.
void OpenSettings() {
    if (S().openSettings) S().openSettings();
}

// Start is handled on the press alone. Other events, releases included, go on to the focus group,
// whose onBack also ends in Resume.
void OnKey(const KeyEvent& key) {
    if (key.down && (key.name == PAD_START)) {
        Resume();
        return;
    }
    if (S().focus) S().focus->HandleKey(key);
}

void Build() {
    PauseState& s = S();
    Canvas& canvas = UI::CreateCanvas("PauseCanvas", SORTING_ORDER);
    GameObject& dim = Fill("PauseDim", canvas.transform());
    Picture(dim, "UI/White",
            Color{0.02f, 0.02f, 0.08f, 0.6f});  // takes every pointer under the panel
    GameObject& panel = Box("PausePanel", canvas.transform(), {{0.5f, 0.5f}, {0, 0}, {640, 620}});
    Picture(panel, "UI/Panel", PANEL);
    GameObject& title = Box("PauseTitle", panel.transform(), {{0.5f, 1}, {0, -70}, {560, 90}});
    Label(title, "暂停", 60, INK).bold = true;
    Button& resume = MenuButton("pauseResumeBtn", panel.transform(), 110, "继续", true);
    Button& settings = MenuButton("pauseSettingsBtn", panel.transform(), -20, "设置", false);
    Button& home = MenuButton("pauseHomeBtn", panel.transform(), -150, "主页", false);
    resume.onClick.AddListener(resume, [] { Resume(); });
    settings.onClick.AddListener(settings, [] { OpenSettings(); });
    home.onClick.AddListener(home, [] { GoHome(); });
    // Decided once per built panel: an action set later shows its button only when a panel is
    // built again.
    settings.gameObject().SetActive(static_cast<bool>(s.openSettings));
    auto& focus = panel.AddComponent<FocusGroup>();
    focus.readsKeys = false;  // the modal capture hands it the keys
    focus.onBack = [] { Resume(); };
    s.canvas = Ref<GameObject>(canvas.gameObject());
    s.focus = Ref<FocusGroup>(focus);
    s.resume = Ref<Button>(resume);
}

void AfterFrame() {
    if (isOpen()) return;
    if (!S().homes.count(SceneManager::ActiveSceneName())) return;
    if (Input::GetKeyDown(PAD_START) || Input::focusLost()) Open();
}

}  // namespace

// A second call for the same scene replaces its callback. Open looks only for the entry, so even
// an empty function makes the scene pausable.
void SetHome(std::string sceneName, std::function<void()> goHome) {
    S().homes[std::move(sceneName)] = std::move(goHome);
}

void SetSettingsAction(std::function<void()> openSettings) {
    S().openSettings = std::move(openSettings);
}

void Install() {
    // Without this guard a second call would add the hook again.
    if (S().installed) return;
    S().installed = true;
    Engine::AddHook(FramePhase::AfterFrame, AfterFrame);
}

bool Open() {
    PauseState& s = S();
    if (isOpen()) return false;
    if (!s.homes.count(SceneManager::ActiveSceneName())) return false;
    // A canvas kept from an earlier pause in this scene is reused; otherwise the panel is built,
    // which also fills `focus` and `resume`.
    if (!s.canvas) Build();
    s.canvas->SetActive(true);
    if (s.focus) s.focus->SetFocus(s.resume.get());
    s.capture = Input::PushModalCapture(*s.canvas, OnKey);
    GamePause::Hold(PAUSE_REASON);
    Log::Info("PauseMenu: paused in " + SceneManager::ActiveSceneName());
    return true;
}

// The guard pairs each capture and hold taken by Open with one release, so a repeated call cannot
// pop or release twice.
void Resume() {
    PauseState& s = S();
    if (!isOpen()) return;
    Input::PopModalCapture(s.capture);
    s.canvas->SetActive(false);
    GamePause::Release(PAUSE_REASON);
}

bool isOpen() {
    return S().canvas && S().canvas->activeSelf();
}

}  // namespace PauseMenu
