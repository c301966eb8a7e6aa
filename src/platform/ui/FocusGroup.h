// FocusGroup: moves a visible focus between the buttons, slots, rows and sliders of one screen
// or panel by keys and pad, and presses what has the focus.
//
// The widgets that can take the focus are the interactable Selectables active under the
// group's object. Arrow keys, the pad's D-pad and its left stick (pushed well over, see
// Gamepads) move the focus to the nearest one in that
// direction (a target straight ahead beats a closer one off to the side, and one further aside
// than twice its distance ahead is not in that direction at all); on a slider, left and
// right move its value by a tenth instead. Enter and the pad's A press a button or flip a
// toggle; Escape and the pad's B run onBack. The first move key only shows the focus where it
// is (the first widget when none has it yet), so a player sees where they start.
// A focused widget inside a scroll view is scrolled into the viewport.
//
// The focus shows as a ring around the widget while the last input was keys or a pad, and
// hides while the mouse or a finger is used (Input::lastDevice).
//
// Several groups may be enabled at once (a menu screen over the hub): only the one enabled
// last reads the keys, so the screen on top answers and the hub under it waits. A group on a
// modal panel leaves reading to its owner (readsKeys = false) and gets keys by HandleKey.
//
// Depends on: engine, ui (Selectable, Button, Toggle, Slider, ScrollRect, Image, Input).
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Selectable;
class RectTransform;
struct KeyEvent;

class FocusGroup : public Component {
public:
    /// Gap between the widget's edge and the ring, canvas units.
    static constexpr float RING_MARGIN = 8;
    /// Thickness of the ring's sides, canvas units.
    static constexpr float RING_WIDTH = 6;

    /// Whether the group reads the keys itself each frame while it is the newest one.
    bool readsKeys = true;
    /// What Escape and the pad's B do (none: nothing).
    std::function<void()> onBack;

    /// The focused widget, or null.
    Selectable* focused() const { return _focused.get(); }
    /// Gives the focus to `target` (null clears it) and scrolls it into view.
    void SetFocus(Selectable* target);
    /// Moves the focus one step; answers whether it moved.
    bool Move(Vector2 direction);
    /// Presses the focused widget; answers whether there was one to press.
    bool Activate();
    /// Handles one key transition; answers whether the key was one of navigation.
    bool HandleKey(const KeyEvent& key);
    /// The widgets that can take the focus now, in tree order.
    std::vector<Selectable*> Candidates() const;
    /// Whether the ring shows now.
    bool ringShown() const;

    /// Among `rects`, the best to go to from `rects[from]` in `direction`; -1 when none lies
    /// that way.
    static int Nearest(const std::vector<Rect>& rects, int from, Vector2 direction);
    /// The group that reads keys now (the newest enabled one), or null.
    static FocusGroup* Current();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void BuildRing();
    void PlaceRing();
    void ScrollIntoView(Selectable& target);
    bool Nudge(Vector2 direction);

    Ref<Selectable> _focused;
    Ref<RectTransform> _ring;
    bool _ringWasShown = false;  // as drawn last frame: a key after a tap first shows the ring
};
