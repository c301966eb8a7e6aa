// MouseAim: aiming and firing with the mouse for desktop players.
//
// A transparent area under every other element of the HUD takes the mouse's presses that no
// button or stick takes. While the left button is held there, the aim stick points from the
// player towards the pointer at full length, so the player aims and fires at the pointer;
// releasing it centres the stick. Touch fingers never drive it: they use the sticks. A press
// in the aim stick's square but outside its ring comes here too (the stick hands it over):
// the pointer, not the ring, is what the player aims at. While held, the aim follows the
// mouse's position and ends when its button is up, whichever element saw the press.
//
// Depends on: ui pointer events, engine Camera, shell joysticks, GameManager.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/EventInterfaces.h"

namespace Brindor {

class DynamicJoystick;

class MouseAim : public Component,
                 public IPointerDownHandler,
                 public IDragHandler,
                 public IPointerUpHandler {
public:
    static constexpr int MOUSE_POINTER = 0;

    Ref<DynamicJoystick> aimJoystick;

    /// Whether the mouse is aiming now.
    bool aiming() const { return _held; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    void Update() override;

private:
    void Aim();

    bool _held = false;
    Vector2 _pointer;  // screen pixels
};

}  // namespace Brindor
