// MedalPanel: the 奖章 button of the bonus panel and the question it asks first.
//
// The button's caption says what a medal adds, what is kept and what starts again (Medal.h),
// and the button stays off until a medal can be taken. Pressing it only asks: the question
// box repeats what goes and what stays, and nothing is reset until 确定 is pressed; 取消 closes
// the box. After 确定 the medal is taken, a toast says what it added, and the stage loads
// again so blocks, the weapon in hand and the views all start from the new ladder.
//
// Children looked up by name under the component's object: "MedalBtn" (with "Text"),
// "MedalConfirm" with "Question", "YesBtn" and "NoBtn".
//
// Depends on: Medal, ui (Button, Text), shell (LoadingManager, toasts).
#pragma once

#include <string>

#include "platform/engine/Component.h"

class Button;
class Text;

namespace WeaponUpgrade {

class MedalPanel final : public Component {
public:
    /// The question the box asks before a medal is taken.
    static std::string Question();
    /// Opens the question box (when a medal can be taken).
    void Ask();
    /// Takes the medal (the box's 确定).
    void Take();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Ref<Button> _medalBtn, _yesBtn, _noBtn;
    Ref<Text> _caption, _question;
    Ref<GameObject> _confirm;
    std::string _shown;
};

}  // namespace WeaponUpgrade
