// FirstHints: the controls overlay on a game's first entry (see FirstHints.h).
#include "shell/FirstHints.h"

#include <algorithm>
#include <map>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "shell/ShellUi.h"

namespace FirstHints {

namespace {

using namespace ShellUi;

// Shows a panel of control hints when a game is first entered and removes it on the player's
// input. Register fills a map from scene name to hints, and Install hooks the scene-load listener
// and the after-frame step. A scene load looks up the map, checks the game's stored mark, builds
// the panel and sets the mark; the after-frame step then times the panel and destroys it. All of
// them share the one state behind S(), and a scene must be registered before it loads to get its
// panel.
struct GameHints {
    GameKeys game;
    std::vector<Hint> hints;
};

// The overlay reference doubles as the "showing" flag: AfterFrame returns at once while it is
// empty.
struct HintState {
    bool installed = false;
    std::map<std::string, GameHints, std::less<>> scenes;
    Ref<GameObject> overlay;
    float shownSeconds = 0;  // real time the overlay has stood
};

HintState& S() {
    static HintState state;
    return state;
}

constexpr float SETTLE_SECONDS = 1.0f;
// ShowAgain clears the marks of these games only, so a game newly given hints needs an entry here
// too.
constexpr GameKeys GAMES[] = {GameKeys::Raid, GameKeys::Mining, GameKeys::Crafting};

// The keys as bound now; `action` may name several actions, space-separated (W A S D).
std::string HowByKeys(GameKeys game, const Hint& hint) {
    if (!hint.keys.empty()) return hint.keys;
    std::string how;
    size_t start = 0;
    while (start < hint.action.size()) {
        // A failed find gives npos, which min cuts to the string's size. For "moveUp moveLeft" the
        // first end is 6 and the next start 7; then the end is 15, start becomes 16 and the loop
        // stops.
        const size_t end = std::min(hint.action.find(' ', start), hint.action.size());
        const std::string action = hint.action.substr(start, end - start);
        const std::string key = KeyBindings::Key(game, action);
        if (!key.empty()) how += (how.empty() ? "" : " ") + KeyBindings::KeyLabel(key);
        for (const KeyAction& a : KeyBindings::Actions(game)) {
            // The dereference tests for an empty C string, so fixedKey must not be null.
            if (action == a.id && *a.fixedKey) how += " / " + KeyBindings::KeyLabel(a.fixedKey);
        }
        start = end + 1;
    }
    return how;
}

// The action is compared whole here, not split at spaces as in HowByKeys. A hint naming several
// actions therefore needs its own pad text, or it gives "" and Lines drops it.
std::string HowByPad(GameKeys game, const Hint& hint) {
    if (!hint.pad.empty()) return hint.pad;
    for (const KeyAction& a : KeyBindings::Actions(game)) {
        if (hint.action == a.id && *a.padButton)
            return KeyBindings::PadLabel(a.padButton, Input::padFamily());
    }
    return "";
}

void Build(const GameHints& game) {
    HintState& s = S();
    Canvas& canvas = UI::CreateCanvas("HintsCanvas", SORTING_ORDER);
    GameObject& panel = Box("HintsPanel", canvas.transform(), {{0.5f, 0.5f}, {0, 60}, {1000, 640}});
    Image& back = Picture(panel, "UI/Panel", Color{1, 1, 1, 0.94f});
    back.raycastTarget = false;  // the game under it keeps every tap
    GameObject& title = Box("HintsTitle", panel.transform(), {{0.5f, 1}, {0, -60}, {900, 70}});
    Label(title, "操作提示", 48, INK).bold = true;
    // The wording is fixed here for the device used last; changing device while the panel stands
    // does not rewrite it.
    const std::vector<std::string> lines = Lines(game.game, game.hints);
    std::string body;
    for (const std::string& line : lines)
        body += (body.empty() ? "" : "\n") + line;
    GameObject& text = Box("HintsText", panel.transform(), {{0.5f, 0.5f}, {0, -20}, {900, 440}});
    Text& label = Label(text, body, 34, INK, TextAnchor::MiddleLeft);
    label.lineSpacing = 1.15f;
    GameObject& foot = Box("HintsDismiss", panel.transform(), {{0.5f, 0}, {0, 40}, {900, 44}});
    Label(foot, "按任意键或点击屏幕继续", 26, Color::Hex(0x6B5B45));
    // Runs after every box and label is made, so that it reaches them all.
    for (Graphic* g : canvas.gameObject().GetComponentsInChildren<Graphic>())
        g->raycastTarget = false;
    s.overlay = Ref<GameObject>(canvas.gameObject());
    s.shownSeconds = 0;
}

// Touches and stick tilt are read as they stand, so a stick already pushed when the settling time
// ends dismisses the panel on that frame.
bool AnyInput() {
    return Input::anyKeyDown() || Input::GetMouseButton() || Input::touchCount() > 0 ||
           Input::GetStick("left").magnitude() > 0 || Input::GetStick("right").magnitude() > 0;
}

void AfterFrame() {
    HintState& s = S();
    if (!s.overlay) return;
    // Keys pressed while the curtain still hides the game do not dismiss what was never seen.
    s.shownSeconds += Time::unscaledDeltaTime();
    if (s.shownSeconds < SETTLE_SECONDS) return;
    if (!AnyInput()) return;
    Destroy(*s.overlay);
    // Without this the next frame would go on with an object already destroyed.
    s.overlay = {};
}

void OnSceneLoaded(const std::string& sceneName) {
    HintState& s = S();
    const auto found = s.scenes.find(sceneName);
    if (found == s.scenes.end()) return;
    // The mark belongs to the game, not the scene: two scenes registered for one game show the
    // panel once between them.
    const std::string key = SeenKey(found->second.game);
    if (Prefs::GetInt(key, 0) == 1) return;
    Build(found->second);
    // Marked when built, not when dismissed, so quitting with the panel still up does not bring it
    // back.
    Prefs::SetInt(key, 1);
    Prefs::Save();
    Log::Info("FirstHints: the controls of " + sceneName + " shown");
}

}  // namespace

// Registering a scene name again replaces its earlier hints.
void Register(std::string sceneName, GameKeys game, std::vector<Hint> hints) {
    S().scenes[std::move(sceneName)] = {game, std::move(hints)};
}

void Install() {
    HintState& s = S();
    // A second listener and hook would run the load and frame steps twice.
    if (s.installed) return;
    s.installed = true;
    SceneManager::AddLoadedListener(OnSceneLoaded);
    Engine::AddHook(FramePhase::AfterFrame, AfterFrame);
}

std::string SeenKey(GameKeys game) {
    return std::string("hintsSeen_") + KeyBindings::SaveName(game);
}

void ShowAgain() {
    // With the key gone, OnSceneLoaded reads its default 0 and shows the panel again.
    for (GameKeys game : GAMES)
        Prefs::DeleteKey(SeenKey(game));
    Prefs::Save();
}

std::vector<std::string> Lines(GameKeys game, const std::vector<Hint>& hints) {
    std::vector<std::string> lines;
    const InputDevice device = Input::lastDevice();
    for (const Hint& hint : hints) {
        std::string how;
        switch (device) {
            case InputDevice::Gamepad:
                how = HowByPad(game, hint);
                break;
            case InputDevice::Touch:
                // Touch has no fallback to the action's name: an empty text drops the line.
                how = hint.touch;
                break;
            case InputDevice::Keyboard:
            case InputDevice::Mouse:
                how = HowByKeys(game, hint);
                break;
        }
        if (how == "-")  // a line that is the same for every input
            lines.push_back(hint.what);
        else if (!how.empty())
            lines.push_back(how + "：" + hint.what);
    }
    return lines;
}

}  // namespace FirstHints
