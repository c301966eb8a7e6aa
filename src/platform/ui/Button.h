// Button: calls onClick when a pointer goes down and up on it (a drag that scrolls a list
// cancels the click). Disabled buttons stay silent.
#pragma once

#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    /// Clicks the button from code if it is interactable (as a tap would).
    void Press();
};
