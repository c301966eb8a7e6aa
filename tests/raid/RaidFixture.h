// RaidTest: the engine headless with an in-memory store, the real data folder (and the
// generated assets), the shell's persistent objects (toast bar, loading manager) and the
// campus game's goods table.
#pragma once

#include <memory>
#include <string>

#include "EngineFixture.h"
#include "platform/engine/Resources.h"
#include "platform/host/HostBridge.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UI.h"
#include "raid/GoodsDataManager.h"
#include "raid/TableRowsSupport.h"
#include "shell/MessageManager.h"
#include "shell/ShellObjects.h"

class RaidTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Prefs::UseMemory();
        UI::Install();
        UI::ResetState();
        Resources::SetSearchRoots({TRIO_DATA_DIR, TRIO_ASSETS_DIR});
        Resources::ClearCache();
        ShellObjects::Install();
    }

    /// The toast on screen now ("" when none).
    static std::string Toast() {
        MessageManager* toast = MessageManager::Find();
        return toast ? toast->CurrentText() : "";
    }
    static Brindor::GoodsDataScriptObject& Table() { return table_rows::Table(); }
    /// The table's own goods row of that name (must exist).
    static std::shared_ptr<Brindor::GoodsData> GoodsRow(const std::string& name) {
        return table_rows::GoodsRow(name);
    }
    static std::shared_ptr<Brindor::WeaponData> WeaponRow(const std::string& name) {
        return table_rows::WeaponRow(name);
    }
    /// A made-up goods row (not in the table) of that name and price.
    static std::shared_ptr<Brindor::GoodsData> Made(const std::string& name, int32_t price = 1000) {
        auto row = std::make_shared<Brindor::GoodsData>();
        row->name = name;
        row->price = price;
        return row;
    }
};
