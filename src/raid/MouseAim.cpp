// MouseAim: the aim stick driven by the held mouse (see MouseAim.h).
#include "raid/MouseAim.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "raid/GameManager.h"
#include "raid/PlayerController.h"
#include "shell/GameJoysticks.h"

namespace Brindor {

// Aims at once, so the stick already points at the press before the next Update.
void MouseAim::OnPointerDown(PointerEventData& eventData) {
    if (eventData.pointerId != MOUSE_POINTER) return;
    _held = true;
    _pointer = eventData.position;
    Aim();
}

// Only stores the position; the stick itself is turned by Update, which reads the mouse again.
void MouseAim::OnDrag(PointerEventData& eventData) {
    if (eventData.pointerId != MOUSE_POINTER || !_held) return;
    _pointer = eventData.position;
}

void MouseAim::OnPointerUp(PointerEventData& eventData) {
    if (eventData.pointerId != MOUSE_POINTER || !_held) return;
    _held = false;
    // A pointerId of -1 means no finger holds the stick. Resetting it in any other case would take
    // it away from that finger.
    if (aimJoystick && aimJoystick->pointerId == -1) aimJoystick->ResetJoystick();
}

void MouseAim::Update() {
    if (!_held) return;
    if (!Input::GetMouseButton()) {  // released over another element
        _held = false;
        if (aimJoystick && aimJoystick->pointerId == -1) aimJoystick->ResetJoystick();
        return;
    }
    _pointer = Input::mousePosition();
    Aim();  // the player moves under a still pointer, so the aim follows each frame
}

void MouseAim::Aim() {
    DynamicJoystick* stick = aimJoystick.get();
    PlayerController* player = GameManager::Player();
    Camera* camera = Camera::main();
    if (!stick || stick->pointerId != -1 || !player || !camera) return;  // a finger wins
    // Player and pointer are compared in screen pixels. A player at (400, 300) and a pointer at
    // (700, 700) give the offset (300, 400), so the input is (0.6, 0.8) at any distance.
    const Vector2 at = Vector2(camera->WorldToScreenPoint(player->transform().position()));
    const Vector2 offset = _pointer - at;
    // Under one pixel there is no usable direction, so the stick keeps its last one.
    if (offset.sqrMagnitude() < 1) return;
    stick->inputVector = offset.normalized();
    if (stick->handle)
        stick->handle->SetAnchoredPosition(stick->inputVector * stick->joystickRadius);
}

}  // namespace Brindor
