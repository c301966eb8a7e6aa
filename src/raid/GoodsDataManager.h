// GoodsDataManager: the one holder of the campus game's goods table, for the whole run.
//
// Reading Instance() when no holder exists makes one on a new persistent object named
// "GoodsDataManager"; the holder loads its table as it comes to life, so every answer has
// its table, or an empty one (logged) when the file is missing or malformed. A copy that a
// later scene brings destroys its own object.
//
// Depends on: Singleton, GoodsData.
#pragma once

#include "platform/engine/Singleton.h"
#include "raid/GoodsData.h"

namespace Brindor {

class GoodsDataManager : public Singleton<GoodsDataManager> {
public:
    static constexpr const char* TABLE_PATH = "Data/Brindor/GoodsDataManager";

    /// The goods table (empty lists when it could not be loaded).
    GoodsDataScriptObject goodsDataScriptObject;
    /// Whether the table file was read.
    bool loaded = false;

    /// The object Instance() makes when there is none (persistent; its Awake loads).
    static constexpr const char* OBJECT_NAME = "GoodsDataManager";
    /// Loads the goods table from TABLE_PATH.
    void Init();

protected:
    void SingletonAwake() override { Init(); }
};

}  // namespace Brindor
