// MenuTest: the real menu scene "Main", headless, with an in-memory store, the real data
// folder and generated assets, the shell's persistent objects and a fresh host bridge.
// Buttons are pressed by their path under the menu canvas, as a tap would press them.
#pragma once

#include <memory>
#include <string>

#include "EngineFixture.h"
#include "menu/MenuRegistration.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/host/DesktopHostBridge.h"
#include "platform/host/HostBridge.h"
#include "platform/render/RenderResources.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "raid/BackpackManager.h"
#include "raid/GoodsDataManager.h"
#include "raid/StashManager.h"
#include "raid/TableRowsSupport.h"
#include "shell/MessageManager.h"
#include "shell/PlayerPrefsManager.h"
#include "shell/ShellObjects.h"

class MenuTest : public EngineTest {
protected:
    /// Starts the engine and loads "Main" featuring `projectType`, with `money` stored first.
    void Open(int projectType = 1, int32_t money = 0) {
        Prefs::SetInt("moneyNum", money);
        ShellObjects::Install();
        Brindor::RegisterMenu(projectType);
        ASSERT_TRUE(SceneManager::LoadNow("Main"));
        Step(2);  // the hub starts
    }

    void SetUp() override {
        EngineTest::SetUp();
        Prefs::UseMemory();
        UI::Install();
        UI::ResetState();
        Resources::SetSearchRoots({TRIO_DATA_DIR, TRIO_ASSETS_DIR});
        Resources::ClearCache();
        RenderResources::Install();  // sprites load headless too
        HostBridge::Install(std::make_unique<DesktopHostBridge>(DesktopHostOptions{}));
    }

    /// The object at a path under the menu canvas (fails the test when there is none).
    static GameObject& At(const std::string& path) {
        GameObject* canvas = GameObject::Find("MenuCanvas");
        Transform* found = canvas ? canvas->transform().Find(path) : nullptr;
        if (!found) {
            ADD_FAILURE() << "no object at " << path;
            static GameObject* none = &GameObject::Create("Missing");
            return *none;
        }
        return found->gameObject();
    }
    /// Presses the button at a path and runs a frame.
    void Press(const std::string& path) {
        Button* button = At(path).GetComponent<Button>();
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->IsInteractable()) << path;
        button->Press();
        Step();
    }
    static std::string TextAt(const std::string& path) {
        Text* text = At(path).GetComponentInChildren<Text>(true);
        return text ? text->text : "<no text>";
    }
    static std::string Toast() { return MessageManager::Find()->CurrentText(); }
    static int32_t Money() { return PlayerPrefsManager::Instance().moneyNum(); }
    static Brindor::BackpackManager& Bag() { return Brindor::BackpackManager::Instance(); }
    static Brindor::StashManager& Stash() { return Brindor::StashManager::Instance(); }
    static Brindor::GoodsDataScriptObject& Table() { return table_rows::Table(); }
    static std::shared_ptr<Brindor::GoodsData> Goods(const std::string& name) {
        return table_rows::GoodsRow(name);
    }
    static std::shared_ptr<Brindor::WeaponData> Weapon(const std::string& name) {
        return table_rows::WeaponRow(name);
    }
    /// Fills the backpack to its capacity with made-up goods.
    static void FillBackpack() {
        while (Bag().HasSpace()) {
            auto row = std::make_shared<Brindor::GoodsData>();
            row->name = "填充" + std::to_string(Bag().backpack.size());
            Bag().AddItem(row, 1, false);
        }
    }
    static std::vector<int> States() { return HostBridge::Instance().states(); }
};
