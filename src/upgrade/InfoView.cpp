// InfoView: the bonus texts (see InfoView.h).
#include "upgrade/InfoView.h"
#include "upgrade/BigNumber.h"

#include "platform/host/HostBridge.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/PlayerPrefsManager.h"
#include "upgrade/Bonuses.h"

namespace WeaponUpgrade {

// Shows three stored bonuses as labelled texts. Init connects the close button and fills the
// texts, and Refresh then repeats on each late update, comparing every value with the one last
// written.
void InfoView::Init() {
    if (Button* close = closeBtn.get()) close->onClick.AddListener(*this, [this] { Hide(); });
    Refresh();
}

void InfoView::Show() {
    View::Show();
    HostBridge::Instance().NotifyState(HOST_STATE_SHOWN);
}

namespace {

// Rewrites a bonus text when its value changed since it was last written (or never was).
void ShowBonus(Text* text, const char* label, float value, float limit, float& shown) {
    // The empty check matters for the first write: a bonus of -1 equals the starting value of
    // `shown`, yet an empty text is still filled.
    if (!text || (value == shown && !text->text.empty())) return;
    text->text = label + BoundedNumberText(value, limit);
    shown = value;
}

}  // namespace

// Each text owns one slot of _shown, so a change in one bonus does not rewrite the others.
void InfoView::Refresh() {
    const PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    ShowBonus(attackBounsText.get(), "攻击加成：", Bounded(prefs.attackBouns(), ATTACK_BONUS_LIMIT),
              ATTACK_BONUS_LIMIT, _shown[0]);
    ShowBonus(timeGainText.get(), "时间增益：", Bounded(prefs.timeGain(), TIME_GAIN_LIMIT),
              TIME_GAIN_LIMIT, _shown[1]);
    ShowBonus(medalBonusText.get(), "奖章加成：", Bounded(prefs.medalBonus(), ATTACK_BONUS_LIMIT),
              ATTACK_BONUS_LIMIT, _shown[2]);
}

}  // namespace WeaponUpgrade
