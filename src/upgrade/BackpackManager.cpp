// BackpackManager: the upgrade game's backpack (see BackpackManager.h).
#include "upgrade/BackpackManager.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <variant>

#include "platform/engine/Log.h"
#include "platform/json/Json.h"
#include "platform/store/Prefs.h"
#include "platform/store/UnreadableSave.h"
#include "shell/MessageManager.h"
#include "upgrade/GoodsDataManager.h"

namespace WeaponUpgrade {
namespace {

constexpr const char* FULL_TOAST = "背包已满!";

// The shape is exact: an entry without its name or count, a save without its list or with
// a member we never write is damage, not an empty backpack.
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

// Whether a stack of `held` pieces can take `added` more within the 32-bit limit.
bool CanMerge(int32_t held, int32_t added) {
    return held <= std::numeric_limits<int32_t>::max() - added;
}

// Additions of zero or fewer pieces would leave empty or negative stacks behind.
bool IsAddableCount(int32_t count, std::string_view name) {
    if (count >= 1) return true;
    if (count < 0) {
        Log::Warning("WeaponUpgrade: refused to add " + std::to_string(count) + " of " +
                     std::string(name) + " to the backpack");
    }
    return false;
}

// Keeps a stored backpack that cannot be loaded where no later save can overwrite it.
void KeepUnloadableSave(const std::string& why) {
    KeepUnreadableSave(BackpackManager::SAVE_KEY, why, "WeaponUpgrade");
}

// The entry a saved item stands for, from a fresh copy of its table row; none when the
// table lacks the name (the lookup logs it) or the count is not a stack.
std::optional<InventoryItem> EntryFromSave(const BackpackItemSave& saved,
                                           const GoodsDataManager& table) {
    if (saved.count < 1) {
        Log::Warning("WeaponUpgrade: dropped saved backpack item " + saved.itemID + " with count " +
                     std::to_string(saved.count));
        return std::nullopt;
    }
    if (saved.isWeapon) {
        std::optional<WeaponData> row = table.GetWeaponDataByName(saved.itemID);
        if (row) return InventoryItem(std::move(*row), saved.count);
        return std::nullopt;
    }
    std::optional<GoodsData> row = table.GetGoodsDataByName(saved.itemID);
    if (row) return InventoryItem(std::move(*row), saved.count);
    return std::nullopt;
}

}  // namespace

InventoryItem* BackpackManager::FindEntry(std::string_view itemID) {
    for (InventoryItem& entry : backpack) {
        if (entry.Name() == itemID) return &entry;
    }
    return nullptr;
}

const InventoryItem* BackpackManager::FindEntry(std::string_view itemID) const {
    return const_cast<BackpackManager*>(this)->FindEntry(itemID);
}

bool BackpackManager::HasSpace() const {
    return static_cast<int64_t>(backpack.size()) < static_cast<int64_t>(capacity);
}

bool BackpackManager::HasItem(std::string_view itemID, int32_t count) const {
    const InventoryItem* entry = FindEntry(itemID);
    return entry && entry->count >= count;
}

bool BackpackManager::RemoveItem(std::string_view itemID, int32_t count, bool autoSave) {
    if (count < 0) {
        Log::Warning("WeaponUpgrade: refused to remove " + std::to_string(count) + " of " +
                     std::string(itemID) + " from the backpack");
        return false;
    }
    InventoryItem* entry = FindEntry(itemID);
    if (!entry || entry->count < count) return false;
    entry->count -= count;
    if (entry->count < 1) backpack.erase(backpack.begin() + (entry - backpack.data()));
    if (autoSave) SaveBackpack();
    TellChanged();
    return true;
}

bool BackpackManager::AddItem(const GoodsData& goods, int32_t count, bool autoSave) {
    const std::string name = NameText(goods.name);
    if (!IsAddableCount(count, name)) return false;
    // Pieces join a stack that can take them within the limit, else they start a new stack.
    auto held = std::find_if(backpack.begin(), backpack.end(), [&](const InventoryItem& entry) {
        return entry.goodsData && entry.goodsData->name == goods.name &&
               CanMerge(entry.count, count);
    });
    if (held != backpack.end()) {
        held->count += count;
    } else if (!HasSpace()) {
        ShowToast(FULL_TOAST);
        return false;
    } else {
        backpack.emplace_back(goods, count);
    }
    Changed(autoSave);
    return true;
}

bool BackpackManager::AddWeapon(const WeaponData& weapon, int32_t count, bool autoSave) {
    if (!IsAddableCount(count, NameText(weapon.name))) return false;
    // Weapons test the room even when their stack exists, so a full backpack refuses them.
    if (!HasSpace()) {
        ShowToast(FULL_TOAST);
        return false;
    }
    backpack.emplace_back(weapon, count);
    Changed(autoSave);
    return true;
}

const InventoryItem* BackpackManager::EntryOf(const InventoryItem& item) const {
    for (const InventoryItem& entry : backpack) {
        if (entry.SameRecord(item)) return &entry;
    }
    return nullptr;
}

bool BackpackManager::RemoveItemAll(const InventoryItem& item, bool autoSave) {
    const InventoryItem* entry = EntryOf(item);
    const bool held = entry != nullptr;
    if (held) {
        backpack.erase(backpack.begin() + (entry - backpack.data()));
        Changed(autoSave);
    } else {
        TellChanged();
    }
    return held;
}

std::vector<InventoryItem> BackpackManager::GetStackedItems(
    const std::vector<InventoryItem>& items) {
    std::vector<InventoryItem> stacked;
    for (const InventoryItem& item : items) {
        const std::string key = item.Name();
        // Two stacks whose sum would pass the 32-bit limit stay two stacks.
        auto first = std::find_if(stacked.begin(), stacked.end(), [&](const InventoryItem& entry) {
            return entry.Name() == key && CanMerge(entry.count, item.count);
        });
        if (first == stacked.end()) {
            stacked.push_back(item);
        } else {
            first->count += item.count;
        }
    }
    return stacked;
}

void BackpackManager::TellChanged() {
    if (onBackpackChanged) onBackpackChanged();
}

void BackpackManager::Changed(bool autoSave) {
    backpack = GetStackedItems(backpack);
    if (autoSave) SaveBackpack();
    TellChanged();
}

std::string BackpackManager::SaveText(const std::vector<InventoryItem>& items) {
    BackpackSaveData save;
    for (const InventoryItem& item : items)
        save.items.push_back({item.Name(), item.IsWeapon(), item.count});
    return ToJson(save, SAVE_FIELDS);
}

std::optional<BackpackSaveData> BackpackManager::ParseSaveText(std::string_view text) {
    if (!FitsSaveLimit(text, SAVE_KEY)) return std::nullopt;
    return FromJson(text, SAVE_FIELDS, SAVE_KEY);
}

void BackpackManager::WriteBackpack() {
    Prefs::SetString(SAVE_KEY, SaveText(backpack));
}

bool BackpackManager::SaveBackpack() {
    WriteBackpack();
    return Prefs::Save();
}

void BackpackManager::LoadBackpack() {
    backpack.clear();
    std::optional<PrefValue> stored = Prefs::Find(SAVE_KEY);
    if (!stored) return;
    const std::string* text = std::get_if<std::string>(&*stored);
    std::optional<BackpackSaveData> save = text ? ParseSaveText(*text) : std::nullopt;
    if (!save) {
        KeepUnloadableSave("is unreadable and the backpack starts empty");
        return;
    }
    // Without an item table every saved item would be dropped and lost at the next save.
    const GoodsDataManager& table = GoodsDataManager::Instance();
    if (!table.goodsDataScriptObject) {
        if (!save->items.empty())
            KeepUnloadableSave(
                "cannot be read without the item table and the backpack starts empty");
        return;
    }
    bool dropped = false;
    for (const BackpackItemSave& saved : save->items) {
        std::optional<InventoryItem> entry = EntryFromSave(saved, table);
        if (entry) {
            backpack.push_back(std::move(*entry));
        } else {
            dropped = true;  // logged by the lookup or the count check
        }
    }
    // The entries that read are loaded; the whole text is kept before a save can drop the rest.
    if (dropped) KeepUnloadableSave("has entries that cannot be loaded; the others are loaded");
    backpack = GetStackedItems(backpack);
}

}  // namespace WeaponUpgrade
