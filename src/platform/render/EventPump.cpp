// EventPump: SDL event translation and the per-frame pump (see EventPump.h).
#include "platform/render/EventPump.h"

#include <SDL.h>

#include <cctype>

#include "platform/engine/Screen.h"
#include "platform/render/Window.h"
#include "platform/ui/Input.h"

namespace {

// Drains SDL's event queue and hands the results to Input, the window and a quit flag. For each
// SDL event, PumpEvents refreshes the translator's sizes, lets InputTranslator turn the event into
// zero or more PumpedEvents, and passes these to Deliver in order. The translator lives as long as
// the program, so a press in one frame can be matched with its release in a later one. This flag
// is set by a Quit event and stays set until ClearQuitRequest.
bool s_quitRequested = false;

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// bytes of non-ASCII key names can be. "Left" becomes "left".
std::string LowerKeyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// Uses the key code rather than the scan code, so the name follows the keyboard layout and not the
// physical position.
PumpedEvent KeyTransition(const SDL_KeyboardEvent& key, bool down) {
    PumpedEvent e;
    e.kind = PumpedEvent::Kind::Key;
    e.key = LowerKeyName(key.keysym.sym);
    e.down = down;
    return e;
}

PumpedEvent SimpleEvent(PumpedEvent::Kind kind) {
    PumpedEvent e;
    e.kind = kind;
    return e;
}

PumpedEvent FocusChange(bool focused) {
    PumpedEvent e = SimpleEvent(PumpedEvent::Kind::Focus);
    e.down = focused;
    return e;
}

// Each change is translated on its own, with no memory of the last one: if SDL reports both lost
// focus and minimised, two Focus events with down = false come out.
std::vector<PumpedEvent> WindowChange(uint8_t change) {
    switch (change) {
        // SDL sends SIZE_CHANGED for resizes by the program as well as by the user, so the
        // separate RESIZED event needs no case.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            return {SimpleEvent(PumpedEvent::Kind::Resize)};
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            return {FocusChange(false)};
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            return {FocusChange(true)};
        default:
            return {};
    }
}

InputTranslator& Translator() {
    static InputTranslator translator;
    return translator;
}

// Up leaves the switch for the final return, so every path gives a value.
PointerPhase ToInputPhase(PumpedEvent::Phase phase) {
    switch (phase) {
        case PumpedEvent::Phase::Down:
            return PointerPhase::Down;
        case PumpedEvent::Phase::Move:
            return PointerPhase::Move;
        case PumpedEvent::Phase::Up:
            break;
    }
    return PointerPhase::Up;
}

// The window may be null; only Resize needs it, and is then dropped.
void Deliver(const PumpedEvent& e, Window* window) {
    switch (e.kind) {
        case PumpedEvent::Kind::Pointer:
            Input::QueuePointer(e.pointerId, ToInputPhase(e.phase), e.x, e.y);
            break;
        case PumpedEvent::Kind::Key:
            Input::QueueKey(e.key, e.down);
            break;
        case PumpedEvent::Kind::Scroll:
            Input::QueueScroll(e.x, e.y);
            break;
        case PumpedEvent::Kind::Resize:
            if (window) window->UpdateScreenSize();
            break;
        case PumpedEvent::Kind::Focus:
            Input::QueueFocus(e.down);
            break;
        case PumpedEvent::Kind::Quit:
            s_quitRequested = true;
            break;
    }
}

}  // namespace

// Sizes of zero or less become 1, because the window size is a divisor in MousePointer.
void InputTranslator::SetSizes(int windowWidth, int windowHeight, int drawableWidth,
                               int drawableHeight) {
    _windowWidth = windowWidth > 0 ? windowWidth : 1;
    _windowHeight = windowHeight > 0 ? windowHeight : 1;
    _drawableWidth = drawableWidth > 0 ? drawableWidth : 1;
    _drawableHeight = drawableHeight > 0 ? drawableHeight : 1;
}

// Afterwards a release of the mouse button, or a move or lift of a finger pressed earlier, yields
// nothing, since its press is no longer known.
void InputTranslator::Reset() {
    _mouseDown = false;
    _fingers.clear();
}

PumpedEvent InputTranslator::MousePointer(PumpedEvent::Phase phase, int x, int y) const {
    PumpedEvent e;
    e.pointerId = 0;
    e.phase = phase;
    // Window coordinates are y-down screen points; the engine wants y-up drawable pixels.
    e.x = static_cast<float>(x) * _drawableWidth / _windowWidth;
    // With an 800x600 window and a 1600x1200 drawable, the mouse at (100, 150) becomes x = 200 and
    // y = 1200 - 300 = 900. The cast to float keeps the division from dropping fractions.
    e.y = _drawableHeight - static_cast<float>(y) * _drawableHeight / _windowHeight;
    return e;
}

// SDL gives touch positions as fractions of the window, so only the drawable size matters: (0.25,
// 0.2) on 1000x500 becomes (250, 400).
PumpedEvent InputTranslator::FingerPointer(PumpedEvent::Phase phase, int id, float nx,
                                           float ny) const {
    PumpedEvent e;
    e.pointerId = id;
    e.phase = phase;
    e.x = nx * _drawableWidth;
    e.y = _drawableHeight - ny * _drawableHeight;
    return e;
}

// Tries ids from 1 upwards against those in use. With 1 and 3 held, 1 is taken and 2 is free, so
// the new finger gets 2. The break leaves before the loop's increment, which would otherwise skip
// past the free id.
int InputTranslator::AssignFingerId(int64_t finger) {
    int id = 1;
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (auto& [f, used] : _fingers)
            taken = taken || used == id;
        if (!taken) break;
    }
    _fingers[finger] = id;
    return id;
}

std::vector<PumpedEvent> InputTranslator::Translate(const SDL_Event& event) {
    using Phase = PumpedEvent::Phase;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            _mouseDown = true;
            return {MousePointer(Phase::Down, event.button.x, event.button.y)};
        case SDL_MOUSEMOTION:
            // Moves without a button held are forwarded too: the pointer's place decides what
            // is under it (hover) and where the wheel scrolls.
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            return {MousePointer(Phase::Move, event.motion.x, event.motion.y)};
        case SDL_MOUSEBUTTONUP:
            // A release counts only after a press seen here, so a button pressed elsewhere, or
            // before Reset, gives no stray Up.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !_mouseDown)
                break;
            _mouseDown = false;
            return {MousePointer(Phase::Up, event.button.x, event.button.y)};
        case SDL_FINGERDOWN: {
            const int id = AssignFingerId(event.tfinger.fingerId);
            return {FingerPointer(Phase::Down, id, event.tfinger.x, event.tfinger.y)};
        }
        case SDL_FINGERMOTION: {
            auto it = _fingers.find(event.tfinger.fingerId);
            // Fingers without a recorded press have no pointer id to report, so their moves are
            // ignored.
            if (it == _fingers.end()) break;
            return {FingerPointer(Phase::Move, it->second, event.tfinger.x, event.tfinger.y)};
        }
        case SDL_FINGERUP: {
            auto it = _fingers.find(event.tfinger.fingerId);
            if (it == _fingers.end()) break;
            // The id is copied before the erase, which invalidates the iterator. Erasing frees the
            // id for the next finger.
            const int id = it->second;
            _fingers.erase(it);
            return {FingerPointer(Phase::Up, id, event.tfinger.x, event.tfinger.y)};
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            PumpedEvent e = SimpleEvent(PumpedEvent::Kind::Scroll);
            // SDL marks reversed wheels as flipped and leaves the values reversed, so multiplying
            // by -1 restores the usual direction: a reported 1 becomes -1.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            e.x = event.wheel.preciseX * flip;
            e.y = event.wheel.preciseY * flip;
            // The wheel scrolls what is under the pointer now: its place comes first, in case
            // no motion was reported since it got there.
            return {MousePointer(Phase::Move, event.wheel.mouseX, event.wheel.mouseY), e};
        }
        case SDL_KEYDOWN:
            if (event.key.repeat) break;  // held keys report one down, not a stream
            return {KeyTransition(event.key, true)};
        case SDL_KEYUP:
            // Releases need no repeat check, as only held keys repeat.
            return {KeyTransition(event.key, false)};
        case SDL_WINDOWEVENT:
            return WindowChange(event.window.event);
        case SDL_QUIT:
            return {SimpleEvent(PumpedEvent::Kind::Quit)};
        default:
            break;
    }
    return {};
}

bool PumpEvents() {
    Window* window = Window::current();
    InputTranslator& translator = Translator();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Sizes are read per event: a resize earlier in the same batch changes the mapping.
        if (window) {
            translator.SetSizes(window->windowWidth(), window->windowHeight(),
                                window->drawableWidth(), window->drawableHeight());
        } else {
            // Without a window both pairs are equal, so mouse positions keep their scale and only
            // y is turned over.
            translator.SetSizes(Screen::width(), Screen::height(), Screen::width(),
                                Screen::height());
        }
        for (const PumpedEvent& e : translator.Translate(event))
            Deliver(e, window);
    }
    // A quit does not stop the loop: events queued behind it are still delivered, and later calls
    // keep returning false until the request is cleared.
    return !s_quitRequested;
}

// Reads the flag without pumping, so it knows only about quits that PumpEvents has already
// delivered.
bool QuitRequested() {
    return s_quitRequested;
}

void ClearQuitRequest() {
    s_quitRequested = false;
}
