// UpgradeJson: how the upgrade game's enumerations appear in its JSON files.
//
// Tables and saves name materials and weapons by their name texts, so a designer reads
// "红物质" rather than 1; the reader also takes the number. Recipe kinds are the words
// "Material" and "Money" (or 0 and 1). Values outside the declared ranges are read errors.
// Internal to the upgrade module: include it from .cpp files only.
//
// Depends on: Json, ItemNames, GoodsData.
#pragma once

#include "platform/json/Json.h"
#include "upgrade/GoodsData.h"
#include "upgrade/ItemNames.h"

namespace WeaponUpgrade::json_names {

/// Reads a name text or a number in [0, count) into `value`.
template <class E, class FromText>
bool ReadName(JsonView v, E& out, JsonError& e, int32_t count, FromText fromText) {
    if (const std::string* text = v.AsString()) {
        std::optional<E> found = fromText(*text);
        if (!found) {
            e.problem = "unknown name \"" + *text + "\"";
            return false;
        }
        out = *found;
        return true;
    }
    std::optional<int64_t> number = v.IsInteger() ? v.AsInt() : std::nullopt;
    if (!number) return json_detail::Mismatch(e, "a name or a number", v);
    if (*number < 0 || *number >= count) {
        e.problem = "number " + std::to_string(*number) + " names no item";
        return false;
    }
    out = static_cast<E>(static_cast<int32_t>(*number));
    return true;
}

}  // namespace WeaponUpgrade::json_names

template <>
struct JsonCodec<WeaponUpgrade::MaterialName> {
    static void Write(JsonWriter& w, WeaponUpgrade::MaterialName value) {
        w.String(WeaponUpgrade::NameText(value));
    }
    static bool Read(JsonView v, WeaponUpgrade::MaterialName& out, JsonError& e) {
        return WeaponUpgrade::json_names::ReadName(v, out, e, WeaponUpgrade::MATERIAL_COUNT,
                                                   WeaponUpgrade::MaterialFromNameText);
    }
};

template <>
struct JsonCodec<WeaponUpgrade::WeaponName> {
    static void Write(JsonWriter& w, WeaponUpgrade::WeaponName value) {
        w.String(WeaponUpgrade::NameText(value));
    }
    static bool Read(JsonView v, WeaponUpgrade::WeaponName& out, JsonError& e) {
        return WeaponUpgrade::json_names::ReadName(v, out, e, WeaponUpgrade::WEAPON_COUNT,
                                                   WeaponUpgrade::WeaponFromNameText);
    }
};

template <>
struct JsonCodec<WeaponUpgrade::ResourceType> {
    static void Write(JsonWriter& w, WeaponUpgrade::ResourceType value) {
        w.String(value == WeaponUpgrade::ResourceType::Money ? "Money" : "Material");
    }
    static bool Read(JsonView v, WeaponUpgrade::ResourceType& out, JsonError& e) {
        auto fromText = [](std::string_view text) -> std::optional<WeaponUpgrade::ResourceType> {
            if (text == "Material") return WeaponUpgrade::ResourceType::Material;
            if (text == "Money") return WeaponUpgrade::ResourceType::Money;
            return std::nullopt;
        };
        return WeaponUpgrade::json_names::ReadName(v, out, e, 2, fromText);
    }
};
