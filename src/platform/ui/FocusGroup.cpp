// FocusGroup: key and pad focus over one screen (see FocusGroup.h).
//
// Index: the stack of enabled groups; choosing the next widget; keys; the ring; scrolling.
#include "platform/ui/FocusGroup.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UI.h"

namespace {

// ---- The stack of enabled groups: the newest reads the keys ----

std::vector<Ref<FocusGroup>>& Stack() {
    // Refs go empty when their group is destroyed, so a dead group can sit here until the next
    // prune. The back of the vector is the group enabled last.
    static std::vector<Ref<FocusGroup>> stack;
    return stack;
}

// Also drops entries whose group is gone; `!g` is tested first, so the pointers compared belong to
// live groups.
void Forget(const FocusGroup* group) {
    std::erase_if(Stack(), [&](const Ref<FocusGroup>& g) { return !g || g.get() == group; });
}

// ---- Keys ----

struct KeyDirection {
    std::string_view key;
    Vector2 direction;
};

// Directions have y up. HandleKey stops at the first row that matches, while Update tests each
// row, so two different move keys pressed in one frame make two moves.
constexpr KeyDirection MOVE_KEYS[] = {
    {"up", {0, 1}},
    {"down", {0, -1}},
    {"left", {-1, 0}},
    {"right", {1, 0}},
    {"pad dpup", {0, 1}},
    {"pad dpdown", {0, -1}},
    {"pad dpleft", {-1, 0}},
    {"pad dpright", {1, 0}},
    {"pad stickup", {0, 1}},
    {"pad stickdown", {0, -1}},
    {"pad stickleft", {-1, 0}},
    {"pad stickright", {1, 0}},
};
constexpr std::string_view ACTIVATE_KEYS[] = {"return", "keypad enter", "pad a"};
constexpr std::string_view BACK_KEYS[] = {"escape", "pad b"};

template <class List>
bool Listed(const List& list, std::string_view key) {
    return std::find(std::begin(list), std::end(list), key) != std::end(list);
}

// A widget without a RectTransform gives an empty rect. Candidates() leaves such widgets out, so
// Move never measures one.
Rect RectOf(const Selectable& s) {
    const RectTransform* rect = UI::RectOf(s.gameObject());
    return rect ? rect->WorldRect() : Rect{};
}

constexpr float SLIDER_STEP = 0.1f;  // share of the range one key press moves a slider

}  // namespace

// ---- Choosing the next widget ----

int FocusGroup::Nearest(const std::vector<Rect>& rects, int from, Vector2 direction) {
    // An index outside the list has no origin to measure from, so it answers "none that way".
    if (from < 0 || from >= static_cast<int>(rects.size())) return -1;
    const Vector2 origin = rects[from].center();
    // Unit vector, so the distances below are in the rects' own units. A zero direction stays
    // zero, which makes `ahead` 0 for every rect and the result -1.
    const Vector2 along = direction / std::max(direction.magnitude(), 1e-6f);
    int best = -1;
    float bestScore = 0;
    for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
        if (i == from) continue;
        const Vector2 offset = rects[i].center() - origin;
        // The dot product gives the distance along the direction; the cross product below gives
        // the distance off that line.
        const float ahead = offset.x * along.x + offset.y * along.y;
        if (ahead <= 1) continue;  // beside or behind
        const float aside = std::fabs(offset.x * along.y - offset.y * along.x);
        if (aside > 2 * ahead) continue;  // far off to the side: not that way at all
        // Going sideways costs more than going ahead: a row straight below wins over a closer
        // button diagonally off.
        const float score = ahead + 2 * aside;
        // For example, a row 100 straight ahead scores 100, while a button 60 ahead and 40 aside
        // scores 140 and loses though it is closer. On a tie the earlier rect stays, because the
        // comparison is strict.
        if (best < 0 || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

FocusGroup* FocusGroup::Current() {
    auto& stack = Stack();
    std::erase_if(stack, [](const Ref<FocusGroup>& g) { return !g; });
    return stack.empty() ? nullptr : stack.back().get();
}

// Collected afresh on each call, because widgets come, go and change their interactable state
// between key presses.
std::vector<Selectable*> FocusGroup::Candidates() const {
    std::vector<Selectable*> out;
    for (Selectable* s : GetComponentsInChildren<Selectable>()) {
        if (s->IsInteractable() && UI::RectOf(s->gameObject())) out.push_back(s);
    }
    return out;
}

void FocusGroup::SetFocus(Selectable* target) {
    _focused = target;
    if (target) ScrollIntoView(*target);
}

bool FocusGroup::Move(Vector2 direction) {
    const std::vector<Selectable*> candidates = Candidates();
    if (candidates.empty()) return false;
    // A cleared or destroyed focus reads as null, which matches no candidate; so does a focused
    // widget that is no longer interactable.
    const auto at = std::find(candidates.begin(), candidates.end(), _focused.get());
    // The first press (or one after the focused widget went away) shows where the focus is.
    if (at == candidates.end() || !_ringWasShown) {
        // Setting the same widget again keeps the focus but scrolls it back into view if it had
        // been scrolled away.
        SetFocus(at == candidates.end() ? candidates.front() : *at);
        return true;
    }
    // Asked before the search, so a horizontal slider keeps left and right even at the end of its
    // range; up and down leave it.
    if (Nudge(direction)) return true;
    // Built in the same order as `candidates`, so an index from Nearest picks the matching widget.
    std::vector<Rect> rects;
    rects.reserve(candidates.size());
    for (Selectable* s : candidates)
        rects.push_back(RectOf(*s));
    const int next = Nearest(rects, static_cast<int>(at - candidates.begin()), direction);
    if (next < 0) return false;
    SetFocus(candidates[next]);
    return true;
}

// A focused slider takes left and right as changes of its value.
bool FocusGroup::Nudge(Vector2 direction) {
    auto* slider = dynamic_cast<Slider*>(_focused.get());
    if (!slider || direction.x == 0 || direction.y != 0) return false;
    const bool vertical = slider->direction == Slider::Direction::BottomToTop ||
                          slider->direction == Slider::Direction::TopToBottom;
    if (vertical) return false;
    const float span = slider->maxValue() - slider->minValue();
    // A whole-number range of 50 steps by 5. A range of 3 would round 0.3 to 0 and never move, so
    // the step is at least 1.
    const float step = slider->wholeNumbers() ? std::max(1.0f, std::round(span * SLIDER_STEP))
                                              : span * SLIDER_STEP;
    // On a right-to-left slider the value grows leftwards, so the right key lowers it and the
    // handle still follows the key.
    const float sign = slider->direction == Slider::Direction::RightToLeft ? -1.0f : 1.0f;
    slider->SetValue(slider->value() + (direction.x > 0 ? step : -step) * sign);
    return true;
}

bool FocusGroup::Activate() {
    Selectable* target = _focused.get();
    // Checked again here because the widget may have been disabled since it took the focus.
    if (!target || !target->IsInteractable()) return false;
    if (auto* button = dynamic_cast<Button*>(target)) {
        button->Press();
        return true;
    }
    if (auto* toggle = dynamic_cast<Toggle*>(target)) {
        toggle->SetIsOn(!toggle->isOn());
        return true;
    }
    return false;
}

// A listed key counts as handled even when nothing came of it, such as a move with no widget that
// way or a back key without onBack. Key releases are not handled.
bool FocusGroup::HandleKey(const KeyEvent& key) {
    if (!key.down) return false;
    for (const KeyDirection& k : MOVE_KEYS) {
        if (key.name == k.key) {
            Move(k.direction);
            return true;
        }
    }
    if (Listed(ACTIVATE_KEYS, key.name)) {
        Activate();
        return true;
    }
    if (Listed(BACK_KEYS, key.name)) {
        if (onBack) onBack();
        return true;
    }
    return false;
}

void FocusGroup::OnEnable() {
    // Removing the old entry first keeps each group in the stack once, with this one on top.
    Forget(this);
    Stack().push_back(Ref<FocusGroup>(*this));
}

void FocusGroup::OnDisable() {
    Forget(this);
}

// Moves run before activation, so an arrow and Enter in the same frame press the newly focused
// widget.
void FocusGroup::Update() {
    if (!readsKeys || Current() != this) return;
    for (const KeyDirection& k : MOVE_KEYS) {
        if (Input::GetKeyDown(k.key)) Move(k.direction);
    }
    for (std::string_view key : ACTIVATE_KEYS) {
        if (Input::GetKeyDown(key)) Activate();
    }
    for (std::string_view key : BACK_KEYS) {
        if (Input::GetKeyDown(key) && onBack) onBack();
    }
}

// ---- The ring ----

bool FocusGroup::ringShown() const {
    const InputDevice device = Input::lastDevice();
    return _focused && _focused->IsInteractable() &&
           (device == InputDevice::Keyboard || device == InputDevice::Gamepad);
}

// Each bar is anchored along one edge of the ring and centred on it. With a margin of 8 and a
// width of 6, a bar covers 5 to 11 units outside the widget.
void FocusGroup::BuildRing() {
    GameObject& ring = UI::Create("FocusRing", &transform());
    _ring = UI::RectOf(ring);
    struct Side {
        const char* name;
        Vector2 anchorMin, anchorMax, size;
    };
    const Side sides[] = {
        {"Top", {0, 1}, {1, 1}, {0, RING_WIDTH}},
        {"Bottom", {0, 0}, {1, 0}, {0, RING_WIDTH}},
        {"Left", {0, 0}, {0, 1}, {RING_WIDTH, 0}},
        {"Right", {1, 0}, {1, 1}, {RING_WIDTH, 0}},
    };
    for (const Side& side : sides) {
        GameObject& bar = UI::Create(side.name, &ring.transform());
        UI::RectOf(bar)->Set(side.anchorMin, side.anchorMax, {0.5f, 0.5f}, {0, 0}, side.size);
        Image& image = bar.AddComponent<Image>();
        image.color = Color::Hex(0xFFD24A);  // the gold of the shared look, clear on every panel
        // The ring lies over the widgets, so its bars must let pointer hits through.
        image.raycastTarget = false;
    }
    ring.SetActive(false);
}

void FocusGroup::PlaceRing() {
    const bool shown = ringShown();
    // Stored before the early return, so Move also learns that the ring was hidden.
    _ringWasShown = shown;
    if (!shown) {
        if (_ring && _ring->gameObject().activeSelf()) _ring->gameObject().SetActive(false);
        return;
    }
    // Built on first need, and again if the ring object was destroyed.
    if (!_ring) BuildRing();
    RectTransform& ring = *_ring;
    const Rect target = RectOf(*_focused);
    // Turns world size into the group's units: a widget 200 wide at scale 2 gives 100, plus 16 of
    // margin. The floor avoids dividing by zero.
    const float scale = std::max(transform().lossyScale().x, 1e-6f);
    ring.SetAsLastSibling();  // drawn over the group's widgets
    ring.SetSizeDelta(
        {target.width / scale + 2 * RING_MARGIN, target.height / scale + 2 * RING_MARGIN});
    const Vector2 centre = target.center();
    ring.SetPosition({centre.x, centre.y, 0});
    if (!ring.gameObject().activeSelf()) ring.gameObject().SetActive(true);
}

void FocusGroup::LateUpdate() {
    PlaceRing();
}

// ---- Scrolling ----

void FocusGroup::ScrollIntoView(Selectable& target) {
    ScrollRect* scroll = target.GetComponentInParent<ScrollRect>();
    RectTransform* content = scroll ? scroll->content() : nullptr;
    RectTransform* view = scroll ? scroll->viewport() : nullptr;
    // Widgets of the scroll view outside its content, such as a scrollbar, would not move with it.
    if (!content || !view || !target.transform().IsChildOf(*content)) return;
    const Rect shown = view->WorldRect();
    const Rect wanted = RectOf(target);
    Vector2 shift{0, 0};  // world units the content must move
    if (scroll->vertical) {
        // With a view from 0 to 100, a widget from -30 to 10 needs a shift of 30. If a widget
        // overhangs both ends, the second test wins and its bottom edge is aligned.
        if (wanted.yMax() > shown.yMax()) shift.y = shown.yMax() - wanted.yMax();
        if (wanted.yMin() < shown.yMin()) shift.y = shown.yMin() - wanted.yMin();
    }
    if (scroll->horizontal) {
        if (wanted.xMax() > shown.xMax()) shift.x = shown.xMax() - wanted.xMax();
        if (wanted.xMin() < shown.xMin()) shift.x = shown.xMin() - wanted.xMin();
    }
    // Leaves before StopMovement, so a widget already in view does not interrupt a running scroll.
    if (shift.x == 0 && shift.y == 0) return;
    const float scale = std::max(content->lossyScale().x, 1e-6f);
    // Leftover scroll velocity would otherwise carry the content on from the position set below.
    scroll->StopMovement();
    content->SetAnchoredPosition(content->anchoredPosition() + shift / scale);
}
