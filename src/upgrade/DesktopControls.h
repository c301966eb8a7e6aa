// DesktopControls: the keyboard and mouse of a desktop player in the weapon-upgrade scene.
//
// A/D run (through the move stick's keys), W or Space jump, J or the left mouse button held
// on the stage swing, Tab opens or closes the backpack panel, S the store, I the info panel,
// Escape goes home. The sticks and buttons keep working with touch. `AttackArea` is the
// stage behind the HUD: the left mouse button held down on it counts as the attack button; a
// finger on it does nothing (on a phone the thumbs rest there).
//
// Depends on: PlayerController, HUDView, UIManager, the views, ui Input and pointer events.
#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/EventInterfaces.h"

class View;

namespace WeaponUpgrade {

/// The empty stage behind the HUD: holding a pointer on it swings.
class AttackArea : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool held() const { return _pointer != NONE; }
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    void OnDisable() override { _pointer = NONE; }

private:
    static constexpr int NONE = -100;
    static constexpr int MOUSE_POINTER = 0;  // touch fingers are 1, 2, ...
    int _pointer = NONE;
};

class DesktopControls : public Component {
public:
    Ref<AttackArea> attackArea;

protected:
    void Update() override;

private:
    static void TogglePanel(::View* view);
};

}  // namespace WeaponUpgrade
