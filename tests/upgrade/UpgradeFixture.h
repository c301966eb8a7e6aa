// UpgradeTest: the engine headless with an in-memory store, the real data folder and the
// shell's toast manager (without a bar), whose requests are recorded.
#pragma once

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/store/Prefs.h"
#include "shell/MessageManager.h"

class UpgradeTest : public EngineTest {
protected:
    std::vector<std::string> toasts;

    void SetUp() override {
        EngineTest::SetUp();
        Prefs::UseMemory();
        Resources::SetSearchRoots({TRIO_DATA_DIR});
        Resources::ClearCache();
        MessageManager& toastManager = Make<MessageManager>("MessageManager");
        toastManager.onMessageRequested.AddListener(
            [this](const std::string& text) { toasts.push_back(text); });
    }

    /// A new object named `name` carrying a component T (its Awake has run).
    template <class T>
    T& Make(const std::string& name) {
        return GameObject::Create(name).AddComponent<T>();
    }
};
