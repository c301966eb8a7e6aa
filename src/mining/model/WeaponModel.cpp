// WeaponModel: loading the pickaxe table (see WeaponModel.h).
#include "mining/model/WeaponModel.h"

#include <iterator>

#include "mining/model/CsvTable.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace KovaniWorld {

namespace {

// Turns the pickaxe table into WeaponInfo rows and answers two kinds of lookup by id. OnInit
// passes the text to LoadFromText, which has ReadNumbers convert the five number fields before it
// builds a row. Both public lookups go through Find; GetWeaponInfoFromUuid adds a fallback to the
// first row, while HasWeapon stays strict.
constexpr size_t WEAPON_FIELDS = 8;

/// The number fields of one weapon row.
struct WeaponNumbers {
    float damage = 0, gap = 0;
    int32_t distance = 0, purchase = 0, selling = 0;
};

// Needs a line of at least 8 fields, since it reads up to f[7]; LoadFromText checks that first.
// Either all five numbers come back or none do.
std::optional<WeaponNumbers> ReadNumbers(const CsvLine& line, std::string_view source) {
    const auto& f = line.fields;
    const std::optional<float> damage = ParseCsvFloat(f[3]);
    const std::optional<float> gap = ParseCsvFloat(f[4]);
    const std::optional<int32_t> distance = ParseCsvInt(f[5]);
    const std::optional<int32_t> purchase = ParseCsvInt(f[6]);
    const std::optional<int32_t> selling = ParseCsvInt(f[7]);
    // Fields 3 to 7 in order, so the first bad one is named.
    static constexpr const char* NAMES[] = {"attack damage", "attack gap", "attack distance",
                                            "purchase price", "selling price"};
    const bool parsed[] = {damage.has_value(), gap.has_value(), distance.has_value(),
                           purchase.has_value(), selling.has_value()};
    for (size_t i = 0; i < std::size(parsed); ++i) {
        if (parsed[i]) continue;
        // NAMES and parsed share one order that starts at field 3: i = 2 is "attack distance" and
        // reads f[5]. A new number field must keep all three in step.
        LogBadNumber("WeaponModel", source, line.lineNumber, NAMES[i], f[3 + i]);
        return std::nullopt;
    }
    return WeaponNumbers{*damage, *gap, *distance, *purchase, *selling};
}

}  // namespace

void WeaponModel::OnInit() {
    if (auto text = LoadTableText(WEAPONINFO_PATH, "WeaponModel")) {
        LoadFromText(*text, WEAPONINFO_PATH);
    }
    // Also logged when the table is missing, with a count of 0.
    Log::Info("[WeaponModel]: " + std::to_string(_weaponInfos.size()));
}

void WeaponModel::LoadFromText(std::string_view text, std::string_view source) {
    for (const CsvLine& line : ReadCsvLines(text)) {
        const auto& f = line.fields;
        if (f.size() < WEAPON_FIELDS) continue;
        const std::optional<WeaponNumbers> n = ReadNumbers(line, source);
        if (!n) continue;
        WeaponInfo info;
        info.UUID = f[0];
        info.WeaponName = f[1];
        info.IconPath = ICON_PATH + f[2];
        info.Icon = Resources::Load<Sprite>(info.IconPath);
        info.AttackDamage = n->damage;
        info.AttackGap = n->gap;
        info.AttackDistance = n->distance;
        info.PurchasePrice = n->purchase;
        info.SellingPrice = n->selling;
        _weaponInfos.push_back(std::move(info));
    }
}

const WeaponInfo* WeaponModel::Find(std::string_view uuid) const {
    for (const WeaponInfo& info : _weaponInfos) {
        if (info.UUID == uuid) return &info;
    }
    return nullptr;
}

const WeaponInfo* WeaponModel::GetWeaponInfoFromUuid(std::string_view uuid) const {
    if (const WeaponInfo* info = Find(uuid)) return info;
    if (!_weaponInfos.empty()) return &_weaponInfos.front();
    // The flag is mutable so that this const lookup can still remember having warned.
    if (!_reportedEmpty) {
        _reportedEmpty = true;
        Log::Warning(
            "[WeaponModel]: The weapon table has no rows; no pickaxe can be placed or used");
    }
    return nullptr;
}

// Uses Find because the fallback would answer a row for unknown ids too; PlayerModel relies on a
// strict answer to drop pickaxes the table lacks.
bool WeaponModel::HasWeapon(std::string_view uuid) const {
    return Find(uuid) != nullptr;
}

}  // namespace KovaniWorld
