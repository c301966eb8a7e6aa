// ButtonHide: platform-dependent hiding (see ButtonHide.h).
#include "shell/ButtonHide.h"

#include "platform/engine/GameObject.h"
#include "shell/LoadingManager.h"

// The platform is read once, at start, so a later change has no effect. Without a loading manager
// the object stays visible.
void ButtonHide::Start() {
    const LoadingManager* loading = LoadingManager::Find();
    if (loading && loading->currentPlatform == CurrentPlatform::Honor)
        gameObject().SetActive(false);
}
