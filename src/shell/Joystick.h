// Joystick: the on-screen move and aim sticks of the campus raid and the upgrade game, written
// once here; each game names its own pair (GameJoysticks.h).
//
// A stick follows one finger at a time: the finger's offset from the stick's centre, cut to
// `joystickRadius` pixels, becomes an input vector of length at most 1 and moves the knob.
// Other fingers are ignored until the holding one lifts. ResetJoystick zeroes input and knob
// but keeps the owner, so its next drag moves the knob again. The aim stick only takes fingers
// that go down on the right half of the screen (x > width / 2, the width halved by integer
// division) and measures from its fixed ring, which does not move to the finger.
// For desktop players a free stick also follows its game's keys (by default move: W/A/S/D,
// aim: the arrow keys; the player may rebind them, see KeyBindings), with the knob showing the
// direction; a pad's stick (left for moving, right for aiming) does the same, and a finger
// always wins over pad and keyboard.
//
// Positions are screen pixels: the sticks sit on an overlay canvas where an element's world
// position is its screen position.
//
// Depends on: engine, ui (RectTransform, pointer events, Input keys, Image).
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/EventInterfaces.h"
#include "shell/KeyBindings.h"

class RectTransform;
class Image;

/// What both sticks share: the finger, the vector, the knob and the keys.
class JoystickBase : public Component,
                     public IPointerDownHandler,
                     public IDragHandler,
                     public IPointerUpHandler {
public:
    Ref<RectTransform> handle;   // the knob; anchored at r * inputVector
    float joystickRadius = 100;  // the knob's travel, pixels
    Vector2 inputVector;         // length at most 1; zero at rest
    int pointerId = -1;          // the finger holding the stick, -1 when free

    /// The current input.
    Vector2 GetInput() const { return inputVector; }
    /// Takes a screen position (pixels) and updates the input and the knob.
    void SetHandlePosition(Vector2 inputPos);
    /// Centres the knob and zeroes the input; the holding finger stays the owner.
    void ResetJoystick();

    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    /// The game's actions that steer the stick while no finger holds it: up, left, down,
    /// right ("" for a direction no key steers); `padStick` is the pad's "left" or "right".
    JoystickBase(GameKeys game, std::string padStick, std::string up, std::string left,
                 std::string down, std::string right);
    /// The screen position the input is measured from, pixels.
    virtual Vector2 Centre() const = 0;
    /// Takes the finger of a down event and follows it.
    void Grab(const PointerEventData& eventData);
    void Update() override;

private:
    void SetInput(Vector2 input);

    GameKeys _game;
    std::string _padStick;
    std::string _up, _left, _down, _right;
    bool _keyboardDriven = false;  // the keys set the current input
};

/// The move stick: measured from the knob's parent.
class FixedJoystickBase : public JoystickBase {
public:
    void OnPointerDown(PointerEventData& eventData) override;

protected:
    FixedJoystickBase(GameKeys game, std::string up, std::string down)
        : JoystickBase(game, "left", std::move(up), "moveLeft", std::move(down), "moveRight") {}
    Vector2 Centre() const override;
};

/// The aim stick: right half of the screen only, measured from its ring.
class DynamicJoystickBase : public JoystickBase {
public:
    Ref<RectTransform> background;  // the ring; its position is the centre
    Ref<Image> weaponIcon;          // shows the equipped weapon's icon

    /// Takes a mouse press outside the ring instead of the stick (the raid aims at the
    /// pointer: grabbed there, the stick would aim from its ring, the other way); without it
    /// such a press grabs the stick like any other.
    std::function<void(PointerEventData&)> onMouseOutsideRing;

    /// True while a finger holds the stick.
    bool IsActive() const { return pointerId != -1; }
    /// Whether a screen point (pixels) lies inside the ring.
    bool InsideRing(Vector2 screen) const;
    void OnPointerDown(PointerEventData& eventData) override;

protected:
    explicit DynamicJoystickBase(GameKeys game)
        : JoystickBase(game, "right", "aimUp", "aimLeft", "aimDown", "aimRight") {}
    Vector2 Centre() const override;
};
