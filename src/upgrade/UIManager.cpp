// UIManager: the views' start and the backpack's refresh hook (see UIManager.h).
#include "upgrade/UIManager.h"

#include "platform/engine/GameObject.h"
#include "upgrade/BackpackManager.h"
#include "upgrade/BackpackUI.h"
#include "upgrade/BackpackView.h"
#include "upgrade/HUDView.h"
#include "upgrade/InfoView.h"
#include "upgrade/StoreView.h"

namespace WeaponUpgrade {

// The first manager to wake keeps the registration and installs the backpack hook. A later one
// flags itself before it is destroyed, so its OnDestroy leaves the survivor's registration and
// hook alone.
void UIManager::Awake() {
    if (s_instance && s_instance.get() != this) {
        _duplicate = true;
        Destroy(*this);
        return;
    }
    s_instance = Ref<UIManager>(this);
    // The hook captures nothing and looks the manager up at call time, so it does nothing when no
    // manager is registered.
    BackpackManager::Instance().onBackpackChanged = [] {
        if (UIManager* ui = UIManager::Instance()) ui->BackpackChanged();
    };
}

void UIManager::OnDestroy() {
    if (_duplicate || s_instance.get() != this) return;
    s_instance.reset();
    // Find may give null, in which case there is no hook to clear.
    if (BackpackManager* backpack = BackpackManager::Find()) backpack->onBackpackChanged = nullptr;
}

void UIManager::Init() {
    hudView = FindFirst<HUDView>(true);
    storeView = FindFirst<StoreView>(true);
    backpackView = FindFirst<BackpackView>(true);
    infoView = FindFirst<InfoView>(true);
    backpackUI = FindFirst<BackpackUI>(true);
    // The five references are filled before the first Init runs, so a view's Init can already
    // reach the others through this object.
    if (HUDView* hud = hudView.get()) hud->Init();
    if (StoreView* store = storeView.get()) store->Init();
    if (BackpackView* panel = backpackView.get()) panel->Init();
    if (InfoView* info = infoView.get()) info->Init();
}

void UIManager::BackpackChanged() {
    if (BackpackUI* bar = backpackUI.get()) bar->UpdateBackpackUI();
    if (BackpackView* panel = backpackView.get(); panel && panel->isOpen()) panel->RefreshUI();
}

}  // namespace WeaponUpgrade
