// Joystick: finger and keyboard handling of the on-screen sticks (see Joystick.h).
#include "shell/Joystick.h"

#include <array>
#include <cmath>

#include <cmath>

#include "platform/engine/Screen.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"

// Turns a finger, a pad's stick or held keys into one input vector and moves the knob to match.
// The derived sticks decide in OnPointerDown whether to Grab a finger; from then on only that
// finger's drag and lift count. While pointerId is -1, Update polls the pad first and the keys
// second. Every path ends in SetInput, which keeps vector and knob in step.
JoystickBase::JoystickBase(GameKeys game, std::string padStick, std::string up, std::string left,
                           std::string down, std::string right)
    : _game(game),
      _padStick(std::move(padStick)),
      _up(std::move(up)),
      _left(std::move(left)),
      _down(std::move(down)),
      _right(std::move(right)) {}

void JoystickBase::SetInput(Vector2 input) {
    inputVector = input;
    if (handle) handle->SetAnchoredPosition(inputVector * joystickRadius);
}

// With a radius of 100 and a finger 300 right and 400 up of the centre, the distance is 500, the
// offset is cut to (60, 80) and the input is (0.6, 0.8).
void JoystickBase::SetHandlePosition(Vector2 inputPos) {
    const float r = joystickRadius;
    Vector2 offset = inputPos - Centre();
    const float squared = offset.x * offset.x + offset.y * offset.y;
    if (squared > r * r) offset = offset / std::sqrt(squared) * r;
    // A radius of 0 gives no input instead of a division by zero.
    SetInput(r > 0 ? offset / r : Vector2{0, 0});
}

void JoystickBase::ResetJoystick() {
    SetInput({0, 0});
}

void JoystickBase::Grab(const PointerEventData& eventData) {
    pointerId = eventData.pointerId;
    _keyboardDriven = false;
    SetHandlePosition(eventData.position);
}

void JoystickBase::OnDrag(PointerEventData& eventData) {
    if (eventData.pointerId == pointerId) SetHandlePosition(eventData.position);
}

void JoystickBase::OnPointerUp(PointerEventData& eventData) {
    if (eventData.pointerId != pointerId) return;
    SetInput({0, 0});
    // Frees the stick, so the next Update listens to pad and keys again.
    pointerId = -1;
}

void JoystickBase::Update() {
    if (pointerId != -1) return;  // a finger always wins over the keyboard
    auto held = [this](const std::string& action) {
        return !action.empty() && KeyBindings::Held(_game, action) ? 1.0f : 0.0f;
    };
    auto axis = [&](const std::string& minus, const std::string& plus) {
        // Opposite keys held together cancel out: 1 - 1 = 0.
        return held(plus) - held(minus);
    };
    const Vector2 pad = Input::GetStick(_padStick);
    const Vector2 keys{axis(_left, _right), axis(_down, _up)};
    if (pad.x != 0 || pad.y != 0) {
        // A half-tilted pad stays at half strength; only lengths above 1 are cut.
        SetInput(pad.magnitude() > 1 ? pad / pad.magnitude() : pad);
        _keyboardDriven = true;
    } else if (keys.x != 0 || keys.y != 0) {
        // Right and up give (1, 1), scaled to about (0.71, 0.71), so a diagonal is no stronger
        // than a straight push.
        SetInput(keys / keys.magnitude());
        _keyboardDriven = true;
    } else if (_keyboardDriven) {
        // Zeroes once after pad or keys are let go; an input set by other means is left alone.
        SetInput({0, 0});
        _keyboardDriven = false;
    }
}

void FixedJoystickBase::OnPointerDown(PointerEventData& eventData) {
    if (pointerId == -1) Grab(eventData);
}

// Measured from the parent because the knob itself moves with the input.
Vector2 FixedJoystickBase::Centre() const {
    const Transform* parent = handle ? handle->parent() : nullptr;
    return parent ? Vector2(parent->position()) : Vector2(transform().position());
}

void DynamicJoystickBase::OnPointerDown(PointerEventData& eventData) {
    const int halfWidth = Screen::width() / 2;  // whole pixels, halved by integer division
    if (eventData.position.x <= static_cast<float>(halfWidth) || pointerId != -1) return;
    if (eventData.pointerId == 0 && onMouseOutsideRing && !InsideRing(eventData.position)) {
        // pointerId stays -1 here, so pad and keys keep steering.
        onMouseOutsideRing(eventData);
        return;
    }
    Grab(eventData);
}

bool DynamicJoystickBase::InsideRing(Vector2 screen) const {
    // Without a ring every point counts as inside, so onMouseOutsideRing is not used.
    if (!background) return true;
    const std::array<Vector3, 4> corners = background->GetWorldCorners();
    // Opposite corners give the ring's width on screen; half of it is the radius.
    const float radius = std::abs(corners[2].x - corners[0].x) / 2;
    return (screen - Centre()).sqrMagnitude() <= radius * radius;
}

Vector2 DynamicJoystickBase::Centre() const {
    return background ? Vector2(background->position()) : Vector2(transform().position());
}
