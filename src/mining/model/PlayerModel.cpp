// PlayerModel: the mining game's saved progress, loaded and saved (see PlayerModel.h).
#include "mining/model/PlayerModel.h"

#include <algorithm>
#include <optional>

#include "mining/container/KovaniEvents.h"
#include "mining/model/WeaponModel.h"
#include "platform/engine/Log.h"
#include "platform/engine/Saturate.h"
#include "platform/json/Json.h"
#include "platform/store/Prefs.h"
#include "platform/store/UnreadableSave.h"

namespace KovaniWorld {

namespace {

/// The stored value read by `parse`, the default when absent, or the default after keeping
/// a copy when it does not read.
template <class T, class Parse>
T LoadValue(const std::string& key, T fallback, Parse parse) {
    const std::optional<std::string> text = Prefs::GetText(key);
    if (!text) return fallback;
    if (FitsSaveLimit(*text, key)) {
        if (std::optional<T> value = parse(*text, key)) return *value;
    }
    KeepUnreadableSave(key, "is not readable and the default is used", "[PlayerModel]");
    return fallback;
}

ItemCounts ToCounts(OrderedIntMap map) {
    return ItemCounts(map.begin(), map.end());
}

/// The stored counts, member by member: a count that does not read (beyond 32 bits, not a
/// number, below zero) is dropped and the others load, after the text is kept aside; the default
/// when absent, or after keeping a copy when the text is not a map at all.
ItemCounts LoadCounts(const std::string& key, ItemCounts fallback) {
    const std::optional<std::string> text = Prefs::GetText(key);
    if (!text) return fallback;
    std::optional<PartialIntMap> read =
        FitsSaveLimit(*text, key) ? FromJsonObjectSkippingBad(*text, key) : std::nullopt;
    if (!read) {
        KeepUnreadableSave(key, "is not readable and the default is used", "[PlayerModel]");
        return fallback;
    }
    // A count below zero never comes from play: it is dropped like one that does not read.
    std::erase_if(read->map, [&](const auto& entry) {
        if (entry.second >= 0) return false;
        read->skipped.push_back(entry.first);
        return true;
    });
    if (!read->skipped.empty()) {
        KeepUnreadableSave(key, "holds counts that cannot be read; the others are loaded",
                           "[PlayerModel]");
    }
    return ToCounts(std::move(read->map));
}

}  // namespace

void PlayerModel::OnInit() {
    // Money below zero never comes from play: it is damage and loads as the default.
    _money = LoadValue<int32_t>(KOVANI_PLAYER_MONEY_KEY, DEFAULT_MONEY,
                                [](const std::string& text, const std::string& key) {
                                    std::optional<int32_t> money = IntFromJson(text, key);
                                    return money && *money >= 0 ? money : std::nullopt;
                                });
    _playerProps = LoadCounts(KOVANI_PLAYER_PROP_KEY, {});
    _playerWeapons = LoadCounts(KOVANI_PLAYER_WEAPON_KEY, {{KOVANI_DEFAULT_WEAPON, 1}});
    _currentWeapon =
        Prefs::GetText(KOVANI_PLAYER_CURRENT_WEAPON_KEY).value_or(KOVANI_DEFAULT_WEAPON);
    if (const WeaponModel* table = GetModel<WeaponModel>(); table && !table->WeaponInfos().empty())
        CheckPickaxes(*table);
}

// A stored pickaxe list or pickaxe in hand that the table cannot back (a prop id, 99999999,
// a megabyte of text, an empty list) is kept aside and replaced, so the player always owns
// the pickaxe they dig with and never digs with one the table does not know.
void PlayerModel::CheckPickaxes(const WeaponModel& table) {
    const size_t owned = _playerWeapons.size();
    std::erase_if(_playerWeapons, [&](const auto& entry) { return !table.HasWeapon(entry.first); });
    const bool ownsOne = std::any_of(_playerWeapons.begin(), _playerWeapons.end(),
                                     [](const auto& entry) { return entry.second > 0; });
    const std::string& first = table.WeaponInfos().front().UUID;
    if (!ownsOne) _playerWeapons.emplace_back(first, 1);
    if (_playerWeapons.size() != owned || !ownsOne) {
        KeepUnreadableSave(KOVANI_PLAYER_WEAPON_KEY,
                           "holds pickaxes the weapon table does not know or none at all; the "
                           "known ones are kept and the first pickaxe is owned",
                           "[PlayerModel]");
    }
    if (table.HasWeapon(_currentWeapon) && HasWeapon(_currentWeapon)) return;
    KeepUnreadableSave(KOVANI_PLAYER_CURRENT_WEAPON_KEY,
                       "is no pickaxe the player owns; the first owned pickaxe is in hand",
                       "[PlayerModel]");
    // The first pickaxe in table order that the list above guarantees is owned.
    for (const WeaponInfo& row : table.WeaponInfos()) {
        if (!HasWeapon(row.UUID)) continue;
        _currentWeapon = row.UUID;
        return;
    }
}

void PlayerModel::AddMoney(int32_t value) {
    SetMoney(SaturatingAdd(_money, value));
}

void PlayerModel::RemoveMoney(int32_t value) {
    SetMoney(SaturatingSub(_money, value));
}

void PlayerModel::SetMoney(int32_t value) {
    _money = value;
    SendEvent<PlayerModelChangedEvent>();
    Save();
}

void PlayerModel::SetCurrentWeapon(std::string uuid) {
    _currentWeapon = std::move(uuid);
    SendEvent<PlayerWeaponChangedEvent>();
    Save();
}

int32_t PlayerModel::GetPropCount(std::string_view uuid) const {
    auto it = std::find_if(_playerProps.begin(), _playerProps.end(),
                           [&](const auto& entry) { return entry.first == uuid; });
    return it == _playerProps.end() ? 0 : it->second;
}

void PlayerModel::AddProp(const std::string& uuid, int32_t count) {
    const int32_t now = AddCount(_playerProps, uuid, count);
    Save();
    SendEvent(PropCountChangedEvent{uuid, now});
}

void PlayerModel::AddProps(const ItemCounts& props) {
    if (props.empty()) return;
    for (const auto& [uuid, count] : props)
        AddCount(_playerProps, uuid, count);
    Save();
    for (const auto& [uuid, count] : props)
        SendEvent(PropCountChangedEvent{uuid, GetPropCount(uuid)});
}

void PlayerModel::RemoveProp(const std::string& uuid, int32_t count) {
    // Negated through the saturating helper: -INT32_MIN does not exist.
    AddProp(uuid, SaturatingSub(0, count));
}

int32_t PlayerModel::GetWeaponCount(std::string_view uuid) const {
    auto it = std::find_if(_playerWeapons.begin(), _playerWeapons.end(),
                           [&](const auto& entry) { return entry.first == uuid; });
    return it == _playerWeapons.end() ? 0 : it->second;
}

void PlayerModel::AddWeapon(const std::string& uuid, int32_t count) {
    const int32_t now = AddCount(_playerWeapons, uuid, count);
    Save();
    SendEvent(WeaponCountChangedEvent{uuid, now});
}

void PlayerModel::RemoveWeapon(const std::string& uuid, int32_t count) {
    AddWeapon(uuid, SaturatingSub(0, count));
}

int32_t PlayerModel::AddCount(ItemCounts& counts, const std::string& uuid, int32_t delta) {
    auto it = std::find_if(counts.begin(), counts.end(),
                           [&](const auto& entry) { return entry.first == uuid; });
    if (it == counts.end()) {
        counts.emplace_back(uuid, delta);
        return delta;
    }
    it->second = SaturatingAdd(it->second, delta);  // counts saturate instead of wrapping
    return it->second;
}

void PlayerModel::Save() const {
    Prefs::SetString(KOVANI_PLAYER_MONEY_KEY, std::to_string(_money));
    Prefs::SetString(KOVANI_PLAYER_PROP_KEY,
                     ToJsonObject(OrderedIntMap(_playerProps.begin(), _playerProps.end())));
    Prefs::SetString(KOVANI_PLAYER_WEAPON_KEY,
                     ToJsonObject(OrderedIntMap(_playerWeapons.begin(), _playerWeapons.end())));
    Prefs::SetString(KOVANI_PLAYER_CURRENT_WEAPON_KEY, _currentWeapon);
    Prefs::Save();
}

}  // namespace KovaniWorld
