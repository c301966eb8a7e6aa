// UpgradeTest: the engine headless with an in-memory store, the real data folder and a
// toast bar that records what it was asked to show.
#pragma once

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/store/Prefs.h"
#include "upgrade/Services.h"

class UpgradeTest : public EngineTest {
protected:
    std::vector<std::string> toasts;

    void SetUp() override {
        EngineTest::SetUp();
        Prefs::UseMemory();
        Resources::SetSearchRoots({TRIO_DATA_DIR});
        Resources::ClearCache();
        WeaponUpgrade::ResetServices();
        WeaponUpgrade::CurrentServices().showToast = [this](const std::string& text) {
            toasts.push_back(text);
        };
    }
    void TearDown() override {
        WeaponUpgrade::ResetServices();
        EngineTest::TearDown();
    }

    /// A new object named `name` carrying a component T (its Awake has run).
    template <class T>
    T& Make(const std::string& name) {
        return GameObject::Create(name).AddComponent<T>();
    }
};
