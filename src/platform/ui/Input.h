// Input: the queue of raw pointer and key events, and the key state of the frame.
//
// The platform layer (the SDL event pump, the automation driver, tests) queues events at any
// time; they are delivered in FramePhase::Input in the order they were queued: keys update the
// key state, pointers go to the EventSystem. Key names are SDL key names lowercased ("a",
// "space", "left", "escape", "return"). Pointer positions are drawable pixels, origin bottom
// left; the mouse is pointer 0 (left button), touch fingers are 1, 2, ... (QueueFinger assigns
// them from SDL finger ids, lowest free id first).
//
// Modal capture: an overlay that must take every pointer and key (the rewarded-video screen)
// calls PushModalCapture(root, onKey). While the newest live capture stands, pointers hit only
// elements inside `root`'s subtree, keys go to `onKey` instead of the key state (GetKey*,
// anyKey answer false for the game), and pointers that were down when it was pushed are
// cancelled (no click). PopModalCapture(id) lifts it; a capture whose root is destroyed lifts by
// itself. Captures nest: the newest one wins. onKey may push or pop captures, its own included.
//
// Focus: the platform reports the window losing or regaining focus (the page hidden, in the
// browser); focusLost() answers true in the frame the loss was delivered, so a game can pause.
// Last device: every delivered event records what the player used last (keys, a gamepad's
// buttons, the mouse or a finger), so prompts can show the matching glyphs. Gamepad buttons
// arrive as keys named "pad " + the button's name ("pad a", "pad start", "pad dpup"), its
// sticks as axes ("leftx", "lefty", "rightx", "righty": -1..1, y up, dead zone applied).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/ui/EventSystem.h"

class GameObject;

/// What the player used last.
enum class InputDevice { Keyboard, Gamepad, Mouse, Touch };

/// The family of a pad, which names its buttons.
enum class PadFamily { Generic, Xbox, PlayStation, Nintendo };

/// Key names of gamepad buttons start with this.
inline constexpr std::string_view PAD_KEY_PREFIX = "pad ";

/// One key transition as queued.
struct KeyEvent {
    std::string name;  // SDL key name, lowercased
    bool down = false;
};

class Input {
public:
    // Queueing (any time; delivered in the next FramePhase::Input).
    /// A pointer event at drawable pixels (x, y), origin bottom left.
    static void QueuePointer(int pointerId, PointerPhase phase, float x, float y);
    /// A touch finger event; maps the platform's finger id to pointer ids 1, 2, ...
    static void QueueFinger(int64_t fingerId, PointerPhase phase, float x, float y);
    /// A key going down or up; the name is lowercased.
    static void QueueKey(std::string_view name, bool down);
    /// A mouse wheel movement at the mouse position, in wheel steps.
    static void QueueScroll(float dx, float dy);
    /// The window gaining (true) or losing (false) focus.
    static void QueueFocus(bool focused);
    /// A pad axis taking a new value (-1..1).
    static void QueueAxis(std::string_view axis, float value);

    // Key state of this frame.
    /// Whether the key is held.
    static bool GetKey(std::string_view name);
    /// Whether the key went down during this frame's input.
    static bool GetKeyDown(std::string_view name);
    /// Whether the key went up during this frame's input.
    static bool GetKeyUp(std::string_view name);
    /// Whether any key is held.
    static bool anyKey();
    /// Whether any key went down this frame.
    static bool anyKeyDown();

    /// Whether the window lost focus during this frame's input.
    static bool focusLost();
    /// The device of the last key, button or pointer event delivered (Keyboard at start).
    static InputDevice lastDevice();
    /// Whether `name` is a gamepad button's key name.
    static bool IsPadKey(std::string_view name);
    /// A pad axis now (0 when never moved or the modal capture stands).
    static float GetAxis(std::string_view axis);
    /// A pad stick ("left" or "right") as a vector, y up.
    static Vector2 GetStick(std::string_view stick);
    /// The family of the pad in use (the gamepad module sets it).
    static PadFamily padFamily();
    static void SetPadFamily(PadFamily family);

    // Pointer state.
    /// Number of touch fingers down (the mouse does not count).
    static int touchCount();
    /// Last position of the mouse (pointer 0), pixels.
    static Vector2 mousePosition();
    /// Whether the left mouse button (pointer 0) is down.
    static bool GetMouseButton();

    // Modal capture.
    /// Routes every pointer to `root`'s subtree and every key to `onKey`; returns its id.
    static int PushModalCapture(GameObject& root, std::function<void(const KeyEvent&)> onKey = {});
    /// Lifts a capture (nothing happens for an unknown id).
    static void PopModalCapture(int id);
    /// Whether a live capture stands now.
    static bool modalCaptureActive();

    // Frame.
    /// Delivers everything queued (called by the UI's FramePhase::Input hook).
    static void ProcessQueued();
    /// Forgets queued events, key state, finger ids and captures (tests, shutdown).
    static void Reset();
};
