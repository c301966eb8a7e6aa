// Toggle: an on/off switch; a click flips isOn, shows or hides its check graphic and calls
// onValueChanged with the new value.
#pragma once

#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    /// Sets the value; calls onValueChanged when it changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    /// The check mark, enabled while on.
    Graphic* graphic() const { return _graphic.get(); }
    void SetGraphic(Graphic* graphic);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    void ShowGraphic();
    bool _isOn = false;
    Ref<Graphic> _graphic;
};
