// UIManager: setting up the raid's views (see UIManager.h).
#include "raid/UIManager.h"

#include "raid/BackpackView.h"
#include "raid/HUDView.h"
#include "shell/View.h"

namespace Brindor {

// A repeated call searches for the HUD again but keeps a backpack view that is already assigned.
void UIManager::Init() {
    hudView = FindFirst<HUDView>(true);
    if (hudView) hudView->Init();
    if (!backpackView) backpackView = FindFirst<BackpackView>(true);
    if (backpackView) backpackView->Init();
}

HUDView* UIManager::Hud() {
    UIManager* ui = Find();
    return ui ? ui->hudView.get() : nullptr;
}

// A hidden parent also makes the view count as closed, because activeInHierarchy looks at the
// ancestors too. Outside a raid the answer is false.
bool UIManager::BackpackViewOpen() {
    UIManager* ui = Find();
    return ui && ui->backpackView && ui->backpackView->gameObject().activeInHierarchy();
}

}  // namespace Brindor
