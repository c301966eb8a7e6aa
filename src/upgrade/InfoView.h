// InfoView: the panel of the three bonuses, following them every frame after all updates
// (a text is rebuilt only when its value changed).
//
// Depends on: View, shell PlayerPrefsManager, host bridge, ui.
#pragma once

#include "shell/View.h"

class Button;
class Text;

namespace WeaponUpgrade {

class InfoView : public View {
public:
    static constexpr int HOST_STATE_SHOWN = 12;

    Ref<Text> attackBounsText;
    Ref<Text> timeGainText;
    Ref<Text> medalBonusText;
    Ref<Button> closeBtn;

    void Init() override;
    void Show() override;

protected:
    void LateUpdate() override { Refresh(); }

private:
    void Refresh();

    float _shown[3] = {-1, -1, -1};  // the bonuses the texts show now
};

}  // namespace WeaponUpgrade
