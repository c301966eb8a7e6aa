// ButtonHide: hides its own object when the game runs on the Honor platform (the loading
// manager's currentPlatform), for buttons that platform must not show.
//
// Depends on: shell LoadingManager.
#pragma once

#include "platform/engine/Component.h"

class ButtonHide : public Component {
protected:
    void Start() override;
};
