// Input: queued raw events, per-frame key state, finger ids and modal captures.
#include "platform/ui/Input.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace {

// Raw input is queued here as plain records and turned into state once per frame. The Queue
// functions only append, and ProcessQueued later replays the records in order, updating the shared
// State and passing pointers and scrolls on to the EventSystem. The getters read that State, so
// their answers stand until the next ProcessQueued. Modal captures form a stack whose newest live
// entry takes the keys, limits raycasts to its root and makes the key and axis getters answer as
// if nothing were pressed.
struct Queued {
    enum class Kind { Pointer, Key, Scroll, Focus, Axis } kind;
    int pointerId = 0;
    PointerPhase phase = PointerPhase::Move;
    Vector2 position;
    KeyEvent key;
};

struct Capture {
    int id;
    Ref<GameObject> root;
    std::function<void(const KeyEvent&)> onKey;
};

struct State {
    std::vector<Queued> queue;
    // The transparent std::less<> lets these sets be searched with a string_view, without building
    // a std::string.
    std::set<std::string, std::less<>> held, downNow, upNow;
    std::map<int64_t, int> fingers;  // platform finger id -> pointer id
    std::set<int> touchesDown;
    Vector2 mouse;
    bool mouseDown = false;
    bool focusLostNow = false;
    InputDevice lastDevice = InputDevice::Keyboard;
    PadFamily padFamily = PadFamily::Generic;
    std::map<std::string, float, std::less<>> axes;
    std::vector<Capture> captures;
    int nextCapture = 0;
};

State& S() {
    static State s;
    return s;
}

// The cast matters: std::tolower is undefined for negative values, which a plain char can hold for
// non-ASCII bytes.
char LowerChar(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::string Lower(std::string_view name) {
    std::string s(name);
    std::transform(s.begin(), s.end(), s.begin(), LowerChar);
    return s;
}

/// A name in lower case to look keys and axes up by: the usual short names are lowered into
/// a buffer of its own, so asking for a key every frame allocates nothing.
class LowerName {
public:
    explicit LowerName(std::string_view name) {
        // A name of exactly 48 characters still fits, as no terminator is stored; 49 or more go to
        // the heap string.
        if (name.size() > sizeof _short) {
            _long = Lower(name);
            _view = _long;
            return;
        }
        std::transform(name.begin(), name.end(), _short, LowerChar);
        _view = {_short, name.size()};
    }
    // Not copyable, because _view points into this object's own storage and a copy would keep
    // pointing at the original's.
    LowerName(const LowerName&) = delete;
    LowerName& operator=(const LowerName&) = delete;
    std::string_view view() const { return _view; }

private:
    char _short[48];
    std::string _long;
    std::string_view _view;
};

// The newest capture whose root still lives; dead ones are dropped.
const Capture* TopCapture() {
    auto& caps = S().captures;
    std::erase_if(caps, [](const Capture& c) { return !c.root; });
    return caps.empty() ? nullptr : &caps.back();
}

void ApplyCapture() {
    const Capture* top = TopCapture();
    EventSystem::SetRaycastRoot(top ? top->root.get() : nullptr);
}

void DeliverKey(const KeyEvent& e) {
    // Recorded before the capture check, so keys an overlay takes still count as the last device;
    // releases don't.
    if (e.down)
        S().lastDevice = Input::IsPadKey(e.name) ? InputDevice::Gamepad : InputDevice::Keyboard;
    if (const Capture* top = TopCapture()) {
        // A copy: the handler may pop or push captures, which destroys or moves the stored one.
        const auto onKey = top->onKey;
        // Without a handler the key is still swallowed and never reaches the key state.
        if (onKey) onKey(e);
        return;
    }
    State& s = S();
    if (e.down) {
        if (s.held.insert(e.name).second) s.downNow.insert(e.name);  // repeats are not new downs
    } else if (s.held.erase(e.name) > 0) {
        // Reached only if the key was held, so the release of a key whose press went to a capture,
        // or was cleared since, reports nothing.
        s.upNow.insert(e.name);
    }
}

void TrackPointer(int id, PointerPhase phase, Vector2 position) {
    State& s = S();
    // A mouse that only moves still counts: the player has reached for it.
    if (id != 0 || phase != PointerPhase::Move || position != s.mouse)
        s.lastDevice = id == 0 ? InputDevice::Mouse : InputDevice::Touch;
    if (id == 0) {
        s.mouse = position;
        // A Move leaves the button as it was; Down sets it and every other phase clears it.
        if (phase != PointerPhase::Move) s.mouseDown = phase == PointerPhase::Down;
        return;
    }
    if (phase == PointerPhase::Down) s.touchesDown.insert(id);
    if (phase == PointerPhase::Up) s.touchesDown.erase(id);
}

}  // namespace

void Input::QueuePointer(int pointerId, PointerPhase phase, float x, float y) {
    S().queue.push_back({Queued::Kind::Pointer, pointerId, phase, {x, y}, {}});
}

void Input::QueueFinger(int64_t fingerId, PointerPhase phase, float x, float y) {
    auto& fingers = S().fingers;
    auto it = fingers.find(fingerId);
    if (it == fingers.end()) {
        if (phase != PointerPhase::Down) return;  // a finger we never saw go down
        std::set<int> used;
        for (auto& [f, id] : fingers)
            used.insert(id);
        // Takes the lowest free id from 1 up: with 1 and 3 in use, a new finger gets 2. 0 stays
        // the mouse's.
        int id = 1;
        while (used.count(id))
            ++id;
        it = fingers.emplace(fingerId, id).first;
    }
    const int pointerId = it->second;
    // The id was copied out first, since erasing invalidates the iterator. It is free again at
    // once, and queue order keeps this Up ahead of a later Down that reuses it.
    if (phase == PointerPhase::Up) fingers.erase(it);
    QueuePointer(pointerId, phase, x, y);
}

void Input::QueueKey(std::string_view name, bool down) {
    S().queue.push_back({Queued::Kind::Key, 0, PointerPhase::Move, {}, {Lower(name), down}});
}

void Input::QueueScroll(float dx, float dy) {
    S().queue.push_back({Queued::Kind::Scroll, 0, PointerPhase::Move, {dx, dy}, {}});
}

void Input::QueueFocus(bool focused) {
    // A focus record borrows key.down for its flag, as an axis record borrows position.x for its
    // value and key.name for its name.
    Queued e{Queued::Kind::Focus, 0, PointerPhase::Move, {}, {}};
    e.key.down = focused;
    S().queue.push_back(std::move(e));
}

void Input::QueueAxis(std::string_view axis, float value) {
    Queued e{Queued::Kind::Axis, 0, PointerPhase::Move, {value, 0}, {}};
    e.key.name = Lower(axis);
    S().queue.push_back(std::move(e));
}

float Input::GetAxis(std::string_view axis) {
    if (modalCaptureActive()) return 0;
    const auto it = S().axes.find(LowerName(axis).view());
    return it == S().axes.end() ? 0.0f : it->second;
}

Vector2 Input::GetStick(std::string_view stick) {
    const std::string name(stick);
    return {GetAxis(name + "x"), GetAxis(name + "y")};
}

PadFamily Input::padFamily() {
    return S().padFamily;
}

void Input::SetPadFamily(PadFamily family) {
    S().padFamily = family;
}

bool Input::focusLost() {
    return S().focusLostNow;
}

InputDevice Input::lastDevice() {
    return S().lastDevice;
}

bool Input::IsPadKey(std::string_view name) {
    // substr clamps to the name's length, so a name shorter than the prefix simply compares
    // unequal. The match is case-sensitive; queued names are already lowercase.
    return name.substr(0, PAD_KEY_PREFIX.size()) == PAD_KEY_PREFIX;
}

bool Input::GetKey(std::string_view name) {
    return !modalCaptureActive() && S().held.count(LowerName(name).view()) > 0;
}

bool Input::GetKeyDown(std::string_view name) {
    return !modalCaptureActive() && S().downNow.count(LowerName(name).view()) > 0;
}

bool Input::GetKeyUp(std::string_view name) {
    return !modalCaptureActive() && S().upNow.count(LowerName(name).view()) > 0;
}

bool Input::anyKey() {
    return !modalCaptureActive() && !S().held.empty();
}

bool Input::anyKeyDown() {
    return !modalCaptureActive() && !S().downNow.empty();
}

int Input::touchCount() {
    return static_cast<int>(S().touchesDown.size());
}

Vector2 Input::mousePosition() {
    return S().mouse;
}

bool Input::GetMouseButton() {
    return S().mouseDown;
}

int Input::PushModalCapture(GameObject& root, std::function<void(const KeyEvent&)> onKey) {
    State& s = S();
    const int id = ++s.nextCapture;
    // Presses that began before the overlay must not finish on what it covers.
    EventSystem::CancelAllPointers();
    // Clearing adds nothing to upNow, so no key-up is reported for these keys.
    s.held.clear();
    s.captures.push_back({id, &root, std::move(onKey)});
    ApplyCapture();
    return id;
}

void Input::PopModalCapture(int id) {
    // Removes the capture wherever it sits in the stack; popping an older one leaves the newest in
    // force.
    std::erase_if(S().captures, [&](const Capture& c) { return c.id == id; });
    ApplyCapture();
}

bool Input::modalCaptureActive() {
    return TopCapture() != nullptr;
}

void Input::ProcessQueued() {
    State& s = S();
    // A key pressed and released within one batch ends up in both downNow and upNow but not in
    // held, so a quick tap is still seen.
    s.downNow.clear();
    s.upNow.clear();
    s.focusLostNow = false;
    std::vector<Queued> events;
    // Swapping the queue out lets handlers queue events during delivery without disturbing this
    // loop; those wait for the next call.
    events.swap(s.queue);
    for (const Queued& e : events) {
        ApplyCapture();  // a handler may have pushed or lifted one
        switch (e.kind) {
            case Queued::Kind::Key:
                DeliverKey(e.key);
                break;
            case Queued::Kind::Pointer:
                TrackPointer(e.pointerId, e.phase, e.position);
                EventSystem::ProcessPointer(e.pointerId, e.phase, e.position);
                break;
            case Queued::Kind::Scroll:
                // For a scroll, position carries the wheel movement, and the place comes from the
                // last delivered mouse event.
                EventSystem::ProcessScroll(s.mouse, e.position);
                break;
            case Queued::Kind::Axis:
                // Stored even under a capture, where GetAxis answers 0, so a stick still tilted
                // when the overlay lifts reads its current value.
                s.axes[e.key.name] = e.position.x;
                if (e.position.x != 0) s.lastDevice = InputDevice::Gamepad;
                break;
            case Queued::Kind::Focus:
                if (!e.key.down) {
                    s.focusLostNow = true;
                    s.held.clear();  // the key-ups go to whatever window has the focus now
                }
                break;
        }
    }
    // The last event's handler may have changed the captures too, and no further pass of the loop
    // would apply that.
    ApplyCapture();
}

void Input::Reset() {
    State& s = S();
    s = State{};
    // The raycast root is kept by the EventSystem, so replacing State alone would leave it set.
    EventSystem::SetRaycastRoot(nullptr);
}
