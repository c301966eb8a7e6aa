// GoodsDataManager: the one holder of the upgrade game's item table, for the whole run.
//
// Reading Instance() when no manager exists makes one on a new persistent object named
// "GoodsDataManager"; the manager loads its table as it is created, so the answer always
// has its table (or none, logged, when the file is missing or malformed). A copy that a
// later scene brings destroys its own object.
//
// Depends on: Singleton, GameObject, GoodsData.
#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/Singleton.h"
#include "upgrade/GoodsData.h"

namespace WeaponUpgrade {

class GoodsDataManager : public Singleton<GoodsDataManager> {
public:
    static constexpr const char* TABLE_PATH = "Data/WeaponUpgrade/WeaponUpgradeGoodsDataManager";

    /// The item table; none when it could not be loaded.
    std::optional<GoodsDataScriptObject> goodsDataScriptObject;

    /// The object Instance() makes when there is none (persistent; its Awake loads).
    static constexpr const char* OBJECT_NAME = "GoodsDataManager";
    /// Loads the item table from TABLE_PATH.
    void Init();

    /// A copy of the material row named `name`; none (logged) without a row or a table.
    std::optional<GoodsData> GetGoodsDataByName(std::string_view name) const;
    /// A copy of the weapon row named `name`; none (logged) without a row or a table.
    std::optional<WeaponData> GetWeaponDataByName(std::string_view name) const;

protected:
    void SingletonAwake() override { Init(); }
};

}  // namespace WeaponUpgrade
