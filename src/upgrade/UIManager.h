// UIManager: finds and starts the four views of the weapon-upgrade scene.
//
// One per scene: a second one removes itself (its object stays). Init starts the HUD, the
// store, the backpack panel and the info panel in that order. While it exists, every backpack
// change refreshes the quick bar, and the backpack panel too while that is open.
//
// Depends on: HUDView, StoreView, BackpackView, InfoView, BackpackUI, BackpackManager.
#pragma once

#include "platform/engine/Component.h"

namespace WeaponUpgrade {

class HUDView;
class StoreView;
class BackpackView;
class InfoView;
class BackpackUI;

class UIManager : public Component {
public:
    Ref<HUDView> hudView;
    Ref<StoreView> storeView;
    Ref<BackpackView> backpackView;
    Ref<InfoView> infoView;
    Ref<BackpackUI> backpackUI;  // the HUD's quick bar

    /// The scene's manager, or null.
    static UIManager* Instance() { return s_instance.get(); }
    void Init();
    /// What a backpack change refreshes: the quick bar, and the open backpack panel.
    void BackpackChanged();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline Ref<UIManager> s_instance;
    bool _duplicate = false;
};

}  // namespace WeaponUpgrade
