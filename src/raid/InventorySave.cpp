// InventorySave: saved form, stacking and unloadable saves (see InventorySave.h).
#include "raid/InventorySave.h"

#include <algorithm>
#include <limits>
#include <map>
#include <variant>

#include "platform/engine/Log.h"
#include "platform/json/Json.h"
#include "platform/store/Prefs.h"
#include "platform/store/UnreadableSave.h"
#include "raid/GoodsDataManager.h"

namespace Brindor::inventory {
namespace {

// The shape is exact: an entry without its name or count, a save without its list or with
// a member we never write is damage, not an empty inventory.
const JsonFields<BackpackItemSave> ITEM_FIELDS =
    JsonFields<BackpackItemSave>{
        {"itemID", &BackpackItemSave::itemID},
        {"isWeapon", &BackpackItemSave::isWeapon},
        {"count", &BackpackItemSave::count},
    }
        .Require({"itemID", "count"});

const JsonFields<BackpackSaveData> SAVE_FIELDS =
    JsonFields<BackpackSaveData>{
        {"items", &BackpackSaveData::items, ITEM_FIELDS},
    }
        .Require({"items"})
        .Closed();

// A stack of a saved entry with a fresh row copy; null when no row has its name.
std::shared_ptr<InventoryItem> ItemFromSave(const BackpackItemSave& saved,
                                            const GoodsDataScriptObject& table) {
    if (saved.isWeapon) {
        std::shared_ptr<WeaponData> row = table.GetWeaponDataByName(saved.itemID);
        return row ? std::make_shared<InventoryItem>(std::move(row), saved.count) : nullptr;
    }
    std::shared_ptr<GoodsData> row = table.GetGoodsDataByName(saved.itemID);
    return row ? std::make_shared<InventoryItem>(std::move(row), saved.count) : nullptr;
}

}  // namespace

bool CanMerge(int32_t held, int32_t added) {
    return held <= std::numeric_limits<int32_t>::max() - added;
}

ItemList Stacked(const ItemList& items) {
    ItemList result;
    std::map<std::string, std::vector<std::shared_ptr<InventoryItem>>> byName;
    for (const std::shared_ptr<InventoryItem>& item : items) {
        if (!item) continue;
        const std::string name = item->Name();
        std::vector<std::shared_ptr<InventoryItem>>& stacks = byName[name];
        // A stack takes the pieces only when the sum fits in 32 bits; otherwise they stay a
        // stack of their own, so no piece is lost to a saturated count.
        auto room = std::find_if(stacks.begin(), stacks.end(), [&](const auto& stack) {
            return CanMerge(stack->count, item->count);
        });
        if (room != stacks.end()) {
            (*room)->count += item->count;
            continue;
        }
        auto stack = item->IsWeapon()
                         ? std::make_shared<InventoryItem>(item->weaponData, item->count)
                         : std::make_shared<InventoryItem>(item->goodsData, item->count);
        stacks.push_back(stack);
        result.push_back(std::move(stack));
    }
    return result;
}

std::string SaveText(const ItemList& items) {
    BackpackSaveData save;
    for (const std::shared_ptr<InventoryItem>& item : items) {
        if (item) save.items.push_back({item->Name(), item->IsWeapon(), item->count});
    }
    return ToJson(save, SAVE_FIELDS);
}

std::optional<BackpackSaveData> ParseSaveText(std::string_view text, std::string_view key) {
    if (!FitsSaveLimit(text, key)) return std::nullopt;
    return FromJson(text, SAVE_FIELDS, key);
}

void KeepAside(const std::string& key, const std::string& why) {
    KeepUnreadableSave(key, why, "Brindor");
}

LoadResult Load(const std::string& key) {
    LoadResult result;
    std::optional<PrefValue> stored = Prefs::Find(key);
    if (!stored) return result;
    const std::string* text = std::get_if<std::string>(&*stored);
    std::optional<BackpackSaveData> save = text ? ParseSaveText(*text, key) : std::nullopt;
    if (!save) {
        KeepAside(key, "is unreadable and loads as empty");
        result.kept = true;
        return result;
    }
    // Without a goods table every entry would be dropped and lost at the next save.
    const GoodsDataManager& holder = GoodsDataManager::Instance();
    if (!holder.loaded && !save->items.empty()) {
        KeepAside(key, "cannot be read without the goods table");
        result.kept = true;
        return result;
    }
    bool dropped = false;
    for (const BackpackItemSave& saved : save->items) {
        if (saved.count < 1) {
            Log::Warning("Brindor: dropped the saved stack " + saved.itemID + " of " +
                         std::to_string(saved.count) + " from " + key);
            dropped = true;
            continue;
        }
        if (auto item = ItemFromSave(saved, holder.goodsDataScriptObject)) {
            result.items.push_back(item);
        } else {
            dropped = true;  // the lookup logged the unknown name
        }
    }
    // The entries that read are loaded; the whole text is kept before a save can drop the rest.
    if (dropped) {
        KeepAside(key, "has entries that cannot be loaded; the others are loaded");
        result.kept = true;
    }
    return result;
}

}  // namespace Brindor::inventory
