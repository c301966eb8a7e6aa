// Selectable: the base of widgets the player presses (Button, Toggle, Slider).
//
// It tints its target graphic by state: normal, pressed (a pointer is down on it), disabled
// (not interactable itself, or under a CanvasGroup with interactable off). The tint multiplies
// the graphic's colour (Graphic::SetTint) and changes at once.
#pragma once

#include "platform/engine/Object.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/Graphic.h"

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    /// Multiplies the chosen colour (1: as given).
    float colorMultiplier = 1;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;

    /// The graphic that is tinted (the Graphic on the same object when not set).
    Graphic* targetGraphic() const { return _target.get(); }
    void SetTargetGraphic(Graphic* graphic);

    /// Whether the widget itself accepts input.
    bool interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    /// Interactable itself, active and enabled, and not under a non-interactable CanvasGroup.
    bool IsInteractable() const;
    /// The state the tint shows now.
    State currentState() const;
    bool isPressed() const { return _pressCount > 0; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    /// Applies the tint of the current state.
    void RefreshTint();

private:
    Ref<Graphic> _target;
    bool _interactable = true;
    int _pressCount = 0;  // pointers down on it
    bool _hovered = false;
};
