// Selectable, Button, Toggle: press state, colour tint and clicks.
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Toggle.h"

// ---------------------------------------------------------------- selectable

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // A graphic that is let go gets white, the neutral tint, so it doesn't keep the last state's
    // colour. Setting the same graphic again skips this reset.
    if (_target && _target.get() != graphic) _target->SetTint(Color::white());
    _target = graphic;
    RefreshTint();
}

void Selectable::SetInteractable(bool interactable) {
    _interactable = interactable;
    // Drops the held presses, so a widget switched back on under a held pointer doesn't return as
    // Pressed.
    if (!interactable) _pressCount = 0;
    RefreshTint();
}

bool Selectable::IsInteractable() const {
    return _interactable && isActiveAndEnabled() && CanvasGroup::InteractableOf(gameObject());
}

Selectable::State Selectable::currentState() const {
    // The order is the priority: Disabled hides a press, and a press hides hovering. A press stays
    // Pressed after the pointer slides off, since leaving clears only _hovered.
    if (!IsInteractable()) return State::Disabled;
    if (_pressCount > 0) return State::Pressed;
    if (_hovered) return State::Highlighted;
    return State::Normal;
}

void Selectable::RefreshTint() {
    Graphic* g = _target.get();
    if (!g || transition != Transition::ColorTint) return;
    Color c = colors.normalColor;
    switch (currentState()) {
        case State::Normal:
            c = colors.normalColor;
            break;
        case State::Highlighted:
            c = colors.highlightedColor;
            break;
        case State::Pressed:
            c = colors.pressedColor;
            break;
        case State::Disabled:
            c = colors.disabledColor;
            break;
    }
    const float k = colors.colorMultiplier;
    // Alpha is scaled along with the colour and each channel is capped at 1. With a multiplier of
    // 1.5, the default disabled alpha 0.5 becomes 0.75, while a highlighted 0.96 stops at 1.
    g->SetTint({std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k),
                std::min(1.0f, c.a * k)});
}

void Selectable::Awake() {
    if (!_target) _target = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    RefreshTint();
}

void Selectable::OnDisable() {
    _pressCount = 0;
    _hovered = false;
    // Sets the normal colour directly, because currentState() yields Disabled for a component that
    // isn't active and enabled.
    if (Graphic* g = _target.get(); g && transition == Transition::ColorTint)
        g->SetTint(colors.normalColor);
}

// A CanvasGroup above may switch interactable at any time; the tint follows within the frame.
void Selectable::LateUpdate() {
    RefreshTint();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    ++_pressCount;
    RefreshTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // A release can arrive without a counted press, when the press came while not interactable or
    // the count was cleared meanwhile. The test keeps the count from going negative.
    if (_pressCount > 0) --_pressCount;
    RefreshTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    // Recorded even when not interactable, so the highlight shows as soon as the widget is enabled
    // under a resting pointer.
    _hovered = true;
    RefreshTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    _hovered = false;
    RefreshTint();
}

// ---------------------------------------------------------------- button

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

// ---------------------------------------------------------------- toggle

void Toggle::SetIsOn(bool on) {
    if (_isOn == on) return;
    // Stored and shown before listeners run, so a listener that sets the same value again returns
    // at the test above instead of recursing.
    _isOn = on;
    ShowGraphic();
    onValueChanged.Invoke(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    ShowGraphic();
}

void Toggle::SetGraphic(Graphic* graphic) {
    _graphic = graphic;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = _graphic.get()) g->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}
