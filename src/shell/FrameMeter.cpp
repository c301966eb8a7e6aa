// FrameMeter: the F3 overlay of frame times (see FrameMeter.h).
#include "shell/FrameMeter.h"

#include <cstdio>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"

namespace FrameMeter {

namespace {

constexpr const char* TOGGLE_KEY = "f3";

// The meter's whole state. The overlay and text references stay empty until the first Show(true),
// and lastText outlives the times the overlay is hidden.
struct MeterState {
    bool installed = false;
    bool shown = false;
    FrameStatsWindow window;
    Ref<GameObject> overlay;
    Ref<Text> text;
    std::string lastText = "…";
};

// A static inside the function is built on first use, so callers do not depend on the order in
// which globals are set up.
MeterState& State() {
    static MeterState state;
    return state;
}

/// The overlay: a dark band in the top-left corner with one line of small white text.
void BuildOverlay() {
    MeterState& s = State();
    Canvas& canvas = UI::CreateCanvas("FrameMeterCanvas", SORTING_ORDER);
    // The canvas has to outlive scene changes, since the hook and the shown flag do.
    MarkPersistent(canvas.gameObject());
    GameObject& band = UI::Create("FrameMeterBand", &canvas.transform());
    UI::RectOf(band)->Set({0, 1}, {0, 1}, {0, 1}, {12, -12}, {700, 40});
    Image& background = band.AddComponent<Image>();
    background.color = Color{0, 0, 0, 0.6f};
    background.raycastTarget = false;  // never takes a tap
    GameObject& label = UI::Create("FrameMeterText", &band.transform());
    RectTransform& rect = *UI::RectOf(label);
    rect.StretchToParent();
    rect.SetOffsetMin({12, 0});
    Text& text = label.AddComponent<Text>();
    text.fontSize = 22;
    text.wrap = false;
    text.alignment = TextAnchor::MiddleLeft;
    text.color = Color::white();
    text.text = s.lastText;
    s.overlay = Ref<GameObject>(canvas.gameObject());
    s.text = Ref<Text>(text);
}

// Runs after each frame once installed. The window is fed even while the overlay is hidden, so its
// samples have no gap when the overlay opens. Add returns a summary only on some calls, and the
// text stays as it is in between.
void AfterFrame() {
    MeterState& s = State();
    if (Input::GetKeyDown(TOGGLE_KEY)) Show(!s.shown);
    const auto summary = s.window.Add(Engine::lastFrameTimes(), Time::unscaledDeltaTime());
    if (!summary || !s.shown) return;  // hidden, the meter writes no text
    s.lastText = Describe(*summary);
    if (s.text) s.text->text = s.lastText;
}

}  // namespace

void Install() {
    MeterState& s = State();
    // A second hook would handle the same key press again and undo the toggle within one frame,
    // besides counting each frame twice.
    if (s.installed) return;
    s.installed = true;
    Engine::AddHook(FramePhase::AfterFrame, AfterFrame);
}

bool shown() {
    return State().shown;
}

// The overlay is built on the first showing, so a session that never opens it creates no objects.
// Hiding it before then only records the flag.
void Show(bool show) {
    MeterState& s = State();
    s.shown = show;
    if (show && !s.overlay) BuildOverlay();
    if (s.overlay) s.overlay->SetActive(show);
    // lastText is not updated while hidden, so the overlay reopens with the line it last showed,
    // or the initial "…", until the next summary arrives.
    if (show && s.text) s.text->text = s.lastText;
}

std::string Describe(const FrameSummary& summary) {
    const FrameTimes& a = summary.average;
    char line[160];
    // snprintf never writes past the buffer. A line longer than 159 characters would be cut off,
    // not overflow.
    std::snprintf(line, sizeof line,
                  "%.0f fps  %.2f ms  logic %.2f  physics %.2f  layout %.2f  draw %.2f",
                  summary.fps, a.totalMs, a.logicMs, a.physicsMs, a.layoutMs, a.drawMs);
    return line;
}

}  // namespace FrameMeter
