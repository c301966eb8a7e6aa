// Gamepads: polling SDL's game controllers into Input, and the virtual pad (see Gamepads.h).
//
// Index: state; opening and closing pads; reading a frame; the virtual pad.
#include "platform/render/Gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace Gamepads {

namespace {

// ---- State ----

struct Pad {
    // Owned by the entry in PadState's map: OpenNew opens it, and CloseGone or Shutdown must close
    // it before the entry goes.
    SDL_GameController* controller = nullptr;
    PadFamily family = PadFamily::Generic;
};

// ReadSticks fills its values in this same order, so the index links name, value and last queued
// value.
constexpr const char* AXES[] = {"leftx", "lefty", "rightx", "righty"};

// The left stick also steps through menus: pushed past PUSHED it holds one of these keys,
// let back under RELEASED it lets go (the gap keeps a wobbling stick from stepping twice).
constexpr float PUSHED = 0.6f, RELEASED = 0.4f;
// StepOf returns indexes into this array (0 up, 1 down, 2 left, 3 right), so the order must match
// its returns.
constexpr const char* STICK_STEPS[] = {"pad stickup", "pad stickdown", "pad stickleft",
                                       "pad stickright"};

// held, axes and step remember what Input was last told, so a poll queues only changes. installed
// outlives Shutdown because the frame hook stays registered.
struct PadState {
    bool installed = false;
    bool started = false;
    bool onlyVirtual = false;
    std::map<SDL_JoystickID, Pad> pads;
    std::array<bool, SDL_CONTROLLER_BUTTON_MAX> held{};  // as last queued
    std::array<float, 4> axes{};                         // as last queued, AXES order
    int step = -1;                                       // STICK_STEPS held, -1 none
    int virtualIndex = -1;                               // device index of the virtual pad
    SDL_Joystick* virtualJoystick = nullptr;             // our handle to set its state
};

PadState& S() {
    static PadState state;
    return state;
}

// Sint16 reaches -32768, which divides to just below -1, hence the clamp.
float Unit(Sint16 value) {
    return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
}

PadFamily FamilyOf(SDL_GameController* controller) {
    switch (SDL_GameControllerGetType(controller)) {
        case SDL_CONTROLLER_TYPE_XBOX360:
        case SDL_CONTROLLER_TYPE_XBOXONE:
            return PadFamily::Xbox;
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5:
            return PadFamily::PlayStation;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
            return PadFamily::Nintendo;
        default:
            return PadFamily::Generic;
    }
}

const char* FamilyName(PadFamily family) {
    switch (family) {
        case PadFamily::Xbox:
            return "Xbox";
        case PadFamily::PlayStation:
            return "PlayStation";
        case PadFamily::Nintendo:
            return "Nintendo";
        case PadFamily::Generic:
            break;
    }
    return "generic";
}

// ---- Opening and closing pads ----

void OpenNew() {
    PadState& s = S();
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (s.onlyVirtual && !SDL_JoystickIsVirtual(i)) continue;
        // Device indexes shift as pads come and go, so the map is keyed by the instance id, which
        // stays with a pad while it is connected.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        if (s.pads.count(id)) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (!controller) {
            Log::Warning(std::string("Gamepad: could not open pad ") + std::to_string(i) + ": " +
                         SDL_GetError());
            continue;
        }
        const PadFamily family = FamilyOf(controller);
        s.pads[id] = {controller, family};
        const char* name = SDL_GameControllerName(controller);
        Log::Info(std::string("Gamepad: connected ") + (name ? name : "a pad") + " (" +
                  FamilyName(family) + ")");
    }
}

// Queues no releases itself: once a pad has left the map, ReadButtons and ReadSticks no longer
// count it, and what only it held reads as released in the same poll.
void CloseGone() {
    PadState& s = S();
    for (auto it = s.pads.begin(); it != s.pads.end();) {
        if (SDL_GameControllerGetAttached(it->second.controller)) {
            ++it;
            continue;
        }
        Log::Info("Gamepad: disconnected");
        SDL_GameControllerClose(it->second.controller);
        it = s.pads.erase(it);
    }
}

// ---- Reading a frame ----

void ReadButtons() {
    PadState& s = S();
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        const auto button = static_cast<SDL_GameControllerButton>(b);
        // Starts false and is ORed over the pads, so with two pads holding a button, letting go of
        // one queues nothing. With no pads left, each held button is released.
        bool down = false;
        for (const auto& [id, pad] : s.pads)
            down = down || SDL_GameControllerGetButton(pad.controller, button) != 0;
        if (down == s.held[b]) continue;
        s.held[b] = down;
        const char* name = SDL_GameControllerGetStringForButton(button);
        if (name) Input::QueueKey(std::string(PAD_KEY_PREFIX) + name, down);
    }
}

// The stick of the pad pushed furthest, dead zone applied.
Vector2 ReadStick(SDL_GameControllerAxis xAxis, SDL_GameControllerAxis yAxis) {
    Vector2 best{0, 0};
    for (const auto& [id, pad] : S().pads) {
        // SDL's stick y grows downwards, so it is negated to make up positive.
        const Vector2 raw{Unit(SDL_GameControllerGetAxis(pad.controller, xAxis)),
                          -Unit(SDL_GameControllerGetAxis(pad.controller, yAxis))};
        const Vector2 v = ApplyDeadZone(raw);
        // Strictly greater, so on a tie the pad with the lower instance id wins.
        if (v.sqrMagnitude() > best.sqrMagnitude()) best = v;
    }
    return best;
}

// Works on the length after the dead zone: 0.6 here is about 0.7 of raw travel and 0.4 about 0.55.
// At 0.5 a held step stays held, but a stick with no step starts none.
int StepOf(Vector2 stick, int held) {
    const float length = stick.magnitude();
    // The held direction is not looked at again, so rolling the stick from up to right keeps "up"
    // until it falls below RELEASED.
    if (held >= 0 && length >= RELEASED) return held;
    if (length < PUSHED) return -1;
    // An exact diagonal counts as vertical.
    if (std::fabs(stick.y) >= std::fabs(stick.x)) return stick.y > 0 ? 0 : 1;
    return stick.x < 0 ? 2 : 3;
}

void StepWithStick(Vector2 left) {
    PadState& s = S();
    const int step = StepOf(left, s.step);
    if (step == s.step) return;
    // StepOf goes from one direction to another only through -1, so a single poll either releases
    // a step or presses one.
    if (s.step >= 0) Input::QueueKey(STICK_STEPS[s.step], false);
    if (step >= 0) Input::QueueKey(STICK_STEPS[step], true);
    s.step = step;
}

void ReadSticks() {
    PadState& s = S();
    const Vector2 left = ReadStick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY);
    const Vector2 right = ReadStick(SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY);
    const float values[4] = {left.x, left.y, right.x, right.y};
    for (size_t i = 0; i < 4; ++i) {
        // Exact comparison works at rest because the dead zone returns exactly zero, so a
        // jittering centred stick queues nothing.
        if (values[i] == s.axes[i]) continue;
        s.axes[i] = values[i];
        Input::QueueAxis(AXES[i], values[i]);
    }
    StepWithStick(left);
}

// The order matters: SDL's state is refreshed first, gone pads are dropped before anything reads
// them, and new pads are opened in time to be read in this same frame.
void Poll() {
    PadState& s = S();
    // The hook still runs after Shutdown, when the layer is closed.
    if (!s.started) return;
    SDL_GameControllerUpdate();
    CloseGone();
    OpenNew();
    // With several pads the lowest instance id decides; with none, the last family set is left
    // alone.
    if (!s.pads.empty()) Input::SetPadFamily(s.pads.begin()->second.family);
    ReadButtons();
    ReadSticks();
}

// Shared by Install and AttachVirtual, whichever comes first; started keeps the subsystem from
// being initialised twice.
bool Start() {
    PadState& s = S();
    if (s.started) return true;
    // SDL reads SDL_GAMECONTROLLERCONFIG itself as the layer starts.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("Gamepad: no game controller support: ") + SDL_GetError());
        return false;
    }
    if (const char* extra = std::getenv("SDL_GAMECONTROLLERCONFIG"); extra && *extra)
        Log::Info("Gamepad: mappings from SDL_GAMECONTROLLERCONFIG read");
    s.started = true;
    return true;
}

SDL_GameControllerButton ButtonNamed(std::string_view name) {
    // A string_view need not end in a null byte, so it is copied to give SDL a C string.
    return SDL_GameControllerGetButtonFromString(std::string(name).c_str());
}

}  // namespace

void Install(bool onlyVirtual) {
    PadState& s = S();
    // Set before the early returns, so a repeated call can change it. It affects only pads opened
    // later.
    s.onlyVirtual = onlyVirtual;
    if (!Start()) return;
    if (s.installed) return;
    s.installed = true;
    Engine::AddHook(FramePhase::BeforeFrame, Poll);
}

void Shutdown() {
    PadState& s = S();
    DetachVirtual();
    for (auto& [id, pad] : s.pads)
        SDL_GameControllerClose(pad.controller);
    s.pads.clear();
    s.held = {};
    s.axes = {};
    s.step = -1;
    // Balances the one successful SDL_InitSubSystem in Start.
    if (s.started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    s.started = false;
}

int connectedCount() {
    return static_cast<int>(S().pads.size());
}

// The dead zone is round, measured on the stick's length and not per axis, so the direction is
// kept. Raw (0.5, 0) gives (0.5 - 0.25) / 0.75, about 0.33; a corner at (1, 1) has length 1.41 and
// is cut to length 1.
Vector2 ApplyDeadZone(Vector2 raw) {
    const float length = raw.magnitude();
    if (!std::isfinite(length) || length <= DEAD_ZONE) return {0, 0};
    const float stretched = std::min(1.0f, (length - DEAD_ZONE) / (1 - DEAD_ZONE));
    return raw / length * stretched;
}

// ---- The virtual pad ----

bool AttachVirtual(PadFamily family) {
    PadState& s = S();
    if (!Start()) return false;
    DetachVirtual();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // One bit per button, the lowest SDL_CONTROLLER_BUTTON_MAX bits set, declaring them all
    // present; the axes likewise.
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    // The maker's ids are what SDL tells the family by.
    switch (family) {
        case PadFamily::Xbox:
            desc.vendor_id = 0x045e, desc.product_id = 0x02ea;
            break;
        case PadFamily::PlayStation:
            desc.vendor_id = 0x054c, desc.product_id = 0x09cc;
            break;
        case PadFamily::Nintendo:
            desc.vendor_id = 0x057e, desc.product_id = 0x2009;
            break;
        case PadFamily::Generic:
            break;
    }
    desc.name = "Virtual pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) {
        Log::Warning(std::string("Gamepad: no virtual pad: ") + SDL_GetError());
        return false;
    }
    s.virtualIndex = index;
    // This handle only sets the pad's state. Poll opens the same device as a controller through
    // OpenNew, so its input reaches the game like a real pad's.
    s.virtualJoystick = SDL_JoystickOpen(index);
    return s.virtualJoystick != nullptr;
}

void DetachVirtual() {
    PadState& s = S();
    if (s.virtualJoystick) SDL_JoystickClose(s.virtualJoystick);
    s.virtualJoystick = nullptr;
    if (s.virtualIndex >= 0) {
        // The index may have moved if other pads came or went; find the virtual one.
        for (int i = SDL_NumJoysticks() - 1; i >= 0; --i) {
            if (SDL_JoystickIsVirtual(i)) {
                SDL_JoystickDetachVirtual(i);
                break;
            }
        }
    }
    s.virtualIndex = -1;
}

// The new state reaches Input at the next Poll, after SDL's update; false for an unknown name or
// when no virtual pad is attached.
bool SetVirtualButton(std::string_view button, bool down) {
    PadState& s = S();
    const SDL_GameControllerButton b = ButtonNamed(button);
    if (!s.virtualJoystick || b == SDL_CONTROLLER_BUTTON_INVALID) return false;
    return SDL_JoystickSetVirtualButton(s.virtualJoystick, b, down ? 1 : 0) == 0;
}

bool SetVirtualStick(std::string_view stick, Vector2 position) {
    PadState& s = S();
    if (!s.virtualJoystick) return false;
    SDL_GameControllerAxis x = SDL_CONTROLLER_AXIS_LEFTX, y = SDL_CONTROLLER_AXIS_LEFTY;
    if (stick == "right") {
        x = SDL_CONTROLLER_AXIS_RIGHTX;
        y = SDL_CONTROLLER_AXIS_RIGHTY;
    } else if (stick != "left") {
        return false;
    }
    auto raw = [](float v) {
        // Clamped before the cast so it cannot overflow Sint16: 1 becomes 32767, -1 becomes
        // -32767.
        return static_cast<Sint16>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    };
    // y is flipped to SDL's downward axis, and ReadStick flips it back. If x fails, y is not sent.
    return SDL_JoystickSetVirtualAxis(s.virtualJoystick, x, raw(position.x)) == 0 &&
           SDL_JoystickSetVirtualAxis(s.virtualJoystick, y, raw(-position.y)) == 0;
}

}  // namespace Gamepads
