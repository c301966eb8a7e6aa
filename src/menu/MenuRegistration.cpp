// MenuRegistration: the menu's scene and templates (see MenuRegistration.h).
#include "menu/MenuRegistration.h"

#include <string>

#include "menu/InventoryItemButton.h"
#include "menu/InventoryStashView.h"
#include "menu/MenuScene.h"
#include "menu/WeaponSlotUI.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "raid/BackpackSlotUI.h"

namespace Brindor {

void RegisterMenu(int projectType) {
    // Checked before the cast, so MenuScene::Build receives one of the three known project types.
    if (projectType < 0 || projectType > 2) {
        Log::Warning("Menu: unknown project type " + std::to_string(projectType) +
                     "; featuring the campus game");
        projectType = 1;
    }
    const auto featured = static_cast<ProjectType>(projectType);
    WeaponSlotUI::RegisterTemplate();
    InventoryItemButton::RegisterTemplate();
    BackpackSlotUI::RegisterTemplate();
    // The same slot is registered again under the stash's own path, letting the stash list ask for
    // its slots by a separate name.
    BackpackSlotUI::RegisterTemplate(InventoryStashView::STASH_SLOT_TEMPLATE_PATH);
    // Building is deferred until "Main" loads, so the featured type is captured by value.
    SceneManager::Register("Main", [featured] { MenuScene::Build(featured); });
}

}  // namespace Brindor
