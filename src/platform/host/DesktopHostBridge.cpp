// DesktopHostBridge: command-line values and the simulated rewarded-video overlay.
#include "platform/host/DesktopHostBridge.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"

namespace {

// Above every canvas the games make, the curtain and the toasts included.
constexpr int OVERLAY_SORTING_ORDER = 32000;

// Leading blank lines are skipped along with spaces, so the result is the first line that holds
// any text, cut at the first CR or LF: "\n  Acme \r\nnotes" gives "Acme". Text with nothing but
// whitespace gives "".
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const auto end = text.find_first_of("\r\n", first);
    std::string line =
        text.substr(first, end == std::string::npos ? std::string::npos : end - first);
    // The line starts with a non-blank character, so the search always finds one and the erase
    // removes only the blanks after the last one.
    line.erase(line.find_last_not_of(" \t") + 1);
    return line;
}

// ---- Small builders: a layout reads as anchors, size and content ---------------------------

RectTransform& Place(GameObject& object, Vector2 anchorMin, Vector2 anchorMax, Vector2 position,
                     Vector2 size) {
    auto& rect = *UI::RectOf(object);
    rect.Set(anchorMin, anchorMax, {0.5f, 0.5f}, position, size);
    return rect;
}

// Passes one anchor point as both minimum and maximum, which keeps the box at a fixed size however
// large its parent is.
GameObject& Box(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
                Vector2 size) {
    GameObject& object = UI::Create(name, &parent);
    Place(object, anchor, anchor, position, size);
    return object;
}

Image& Picture(GameObject& object, const char* spritePath, Color color,
               Image::Type type = Image::Type::Sliced) {
    auto& image = object.AddComponent<Image>();
    image.sprite = Resources::Load<Sprite>(spritePath);
    image.color = color;
    // Slicing needs a sprite with a border; a missing or borderless one falls back to Simple
    // whatever type the caller asked for.
    image.type = image.sprite && image.sprite->hasBorder() ? type : Image::Type::Simple;
    return image;
}

Text& Label(GameObject& object, std::string text, float size, Color color) {
    auto& label = object.AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = size;
    label.color = color;
    label.alignment = TextAnchor::MiddleCenter;
    return label;
}

// ---- The overlay -----------------------------------------------------------------------------

// Plays the simulated video of the oldest pending request and answers it.
class RewardedVideoOverlay : public Component {
public:
    Ref<GameObject> screen;
    Ref<RectTransform> fill;  // the countdown bar's fill
    Ref<Text> seconds;

protected:
    // Polls the bridge each frame instead of being told about requests, so an answer from the
    // button, Escape or a script is noticed the same way: the oldest id changes. Zero means
    // nothing is pending.
    void Update() override {
        HostBridge& bridge = HostBridge::Instance();
        const uint64_t id = bridge.oldestPendingId();
        if (id == 0) return Hide();
        // A new id restarts the countdown at zero without adding this frame's delta, so a long
        // frame before the video appears does not shorten it. Queued requests each get a full
        // countdown.
        if (id != _shownId) {
            _shownId = id;
            _elapsedSeconds = 0;
            Show();
        } else {
            // Unscaled time keeps the video running while the game's time scale is zero.
            _elapsedSeconds += Time::unscaledDeltaTime();
        }
        Refresh();
        // Comes after Refresh, so the bar has been set to empty before the reward is granted. The
        // next Update then hides the screen or moves on to the next request.
        if (_elapsedSeconds >= DesktopHostBridge::VIDEO_SECONDS) bridge.GrantOldest();
    }
    // Releases the capture when the overlay is destroyed in the middle of a video, before Hide
    // could do it.
    void OnDestroy() override { Input::PopModalCapture(_capture); }

private:
    void Show() {
        if (!screen) return;
        screen->SetActive(true);
        // With requests back to back, Show runs again without a Hide in between; the check keeps a
        // single capture for both.
        if (_capture == 0) {
            _capture = Input::PushModalCapture(*screen, [](const KeyEvent& key) {
                if (key.down && key.name == "escape") HostBridge::Instance().CancelOldest();
            });
        }
    }
    // Runs on every frame without a request, so it must stay harmless when repeated. Clearing the
    // capture id lets the next Show push a new one.
    void Hide() {
        _shownId = 0;
        if (screen && screen->activeSelf()) screen->SetActive(false);
        Input::PopModalCapture(_capture);
        _capture = 0;
    }
    void Refresh() {
        // The last frame usually overshoots, so the remainder is clamped at zero. After 1.25
        // seconds, 3.75 remain: the fill's right anchor is 0.75 and the label, rounded up, reads
        // 4.
        const float remaining = std::max(0.0f, DesktopHostBridge::VIDEO_SECONDS - _elapsedSeconds);
        if (fill) fill->SetAnchorMax({remaining / DesktopHostBridge::VIDEO_SECONDS, 1});
        if (seconds) seconds->text = std::to_string(static_cast<int>(std::ceil(remaining))) + " 秒";
    }

    // Request being shown; 0 when the overlay is hidden, matching the bridge's value for no
    // request.
    uint64_t _shownId = 0;
    float _elapsedSeconds = 0;  // real seconds the current video has played
    int _capture = 0;
};

// The bar empties from the right as the video plays: the fill's right anchor is the share
// of time left, so its rounded ends keep their shape.
void BuildCountdown(RewardedVideoOverlay& overlay, Transform& video) {
    GameObject& bar = Box("Countdown", video, {0.5f, 0}, {-60, 70}, {900, 32});
    Picture(bar, "UI/Bar/Background", Color::Hex(0x141833));
    GameObject& fillObject = UI::Create("Fill", &bar.transform());
    // Starts as a full bar; afterwards Refresh moves only the maximum anchor.
    UI::RectOf(fillObject)->StretchToParent();
    Picture(fillObject, "UI/Bar/Fill", Color::Hex(0xFFB53A));
    overlay.fill = UI::RectOf(fillObject);
    GameObject& seconds = Box("Seconds", video, {0.5f, 0}, {500, 70}, {140, 60});
    overlay.seconds = &Label(seconds, "5 秒", 36, Color::white());
}

void BuildVideo(RewardedVideoOverlay& overlay, Transform& screen) {
    GameObject& video = Box("Video", screen, {0.5f, 0.5f}, {0, 0}, {1280, 720});
    Picture(video, "UI/Panel", Color::Hex(0x2E3563));
    Label(Box("Title", video.transform(), {0.5f, 0.5f}, {0, 80}, {1100, 90}), "奖励视频播放中…", 56,
          Color::white());
    Label(Box("Hint", video.transform(), {0.5f, 0.5f}, {0, -20}, {1100, 60}),
          "看完视频即可获得奖励，提前关闭没有奖励", 32, Color::Hex(0xC9CED6));
    BuildCountdown(overlay, video.transform());
}

void BuildCloseButton(Transform& screen) {
    GameObject& close = Box(DesktopHostBridge::CLOSE_NAME, screen, {1, 1}, {-90, -90}, {96, 96});
    Image& image = Picture(close, "UI/Button/Close", Color::Hex(0xF7F4EE), Image::Type::Simple);
    auto& button = close.AddComponent<Button>();
    // Only cancels the request and leaves the screen alone; the overlay's next Update reacts to
    // the changed id.
    button.onClick.AddListener([] { HostBridge::Instance().CancelOldest(); });
    // Without the sprite the button would have no visible cross, so a text one stands in.
    if (!image.sprite)
        Label(Box("Label", close.transform(), {0.5f, 0.5f}, {0, 0}, {96, 96}), "×", 56,
              Color::Hex(0x3A2A12));
}

// The overlay component sits on the root, not on the screen it switches: components on inactive
// objects get no Update, so on the screen it could never show itself again.
GameObject& BuildOverlay() {
    Canvas& canvas = UI::CreateCanvas(DesktopHostBridge::OVERLAY_NAME, OVERLAY_SORTING_ORDER);
    GameObject& root = canvas.gameObject();
    auto& overlay = root.AddComponent<RewardedVideoOverlay>();
    GameObject& screen = UI::Create(DesktopHostBridge::SCREEN_NAME, &root.transform());
    UI::RectOf(screen)->StretchToParent();
    screen.AddComponent<Image>().color = Color{0, 0, 0, 0.88f};  // takes every pointer
    BuildVideo(overlay, screen.transform());
    BuildCloseButton(screen.transform());
    overlay.screen = &screen;
    screen.SetActive(false);
    // Keeps the overlay alive when a scene's objects are destroyed, so a video can outlast a scene
    // change.
    MarkPersistent(root);
    return root;
}

}  // namespace

DesktopHostBridge::DesktopHostBridge(DesktopHostOptions options)
    : _channel(std::move(options.channel)), _rightsHolder(std::move(options.rightsHolder)) {
    // An empty option selects the data file's holder, which may be empty too; the log line then
    // shows empty quotes.
    if (_rightsHolder.empty()) _rightsHolder = DefaultRightsHolder();
    Log::Info("HostBridge: channel \"" + _channel + "\", rights holder \"" + _rightsHolder + "\"");
}

std::string DesktopHostBridge::DefaultRightsHolder() {
    auto file = Resources::Load<TextAsset>(RIGHTS_HOLDER_PATH);
    const std::string holder = file ? Trim(file->text) : "";
    if (holder.empty()) {
        Log::Warning(std::string("HostBridge: no rights holder in ") + RIGHTS_HOLDER_PATH +
                     ".txt; showing none");
    }
    return holder;
}

// Builds the overlay on the first request and reuses it later. The reference reads as null once
// the object is destroyed, so a later request builds a fresh one. The request itself is not passed
// on, since the overlay asks the bridge for the oldest id.
void DesktopHostBridge::OnRewardRequested() {
    if (!_overlay) _overlay = &BuildOverlay();
}
