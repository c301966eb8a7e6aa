// InfoView: the bonus texts (see InfoView.h).
#include "upgrade/InfoView.h"

#include "platform/engine/NumberText.h"
#include "platform/host/HostBridge.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/PlayerPrefsManager.h"
#include "upgrade/Bonuses.h"

namespace WeaponUpgrade {

void InfoView::Init() {
    if (Button* close = closeBtn.get()) close->onClick.AddListener(*this, [this] { Hide(); });
    Refresh();
}

void InfoView::Show() {
    View::Show();
    HostBridge::Instance().NotifyState(HOST_STATE_SHOWN);
}

void InfoView::Refresh() {
    const PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    if (Text* t = attackBounsText.get())
        t->text = "攻击加成：" + FormatFixed(Bounded(prefs.attackBouns(), ATTACK_BONUS_LIMIT), 0);
    if (Text* t = timeGainText.get())
        t->text = "时间增益：" + FormatFixed(Bounded(prefs.timeGain(), TIME_GAIN_LIMIT), 0);
    if (Text* t = medalBonusText.get())
        t->text = "奖章加成：" + FormatFixed(Bounded(prefs.medalBonus(), ATTACK_BONUS_LIMIT), 0);
}

}  // namespace WeaponUpgrade
