// The rows of the mining game's three tables: mines, props and pickaxes.
//
// Images and tiles are loaded by resource path while a table is read; a missing one leaves
// its field empty and the row is still used. The paths are kept beside the assets so other
// modules (the tile map, the asset generator) can load their own kinds from them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Sprite.h"

namespace KovaniWorld {

/// One kind of tile that can be dug.
struct MineInfo {
    std::string Uuid;
    std::string Symbol;                // the one character that stands for it in a map file
    std::shared_ptr<Sprite> Tile;      // from "KovaniWorld/Tile/" + tile name
    std::string TilePath;              // that resource path
    std::shared_ptr<Sprite> MineIcon;  // from "KovaniWorld/Mine/" + icon name
    std::string MineIconPath;
    std::string MineName;
    float Health = 0;      // hit points of one tile; negative: unbreakable
    std::string PropUuid;  // what one destroyed tile yields
    std::string Description;
};

/// What a destroyed tile yields and what the trader pays for it.
struct PropInfo {
    std::string Uuid;  // begins with "2"
    std::string PropName;
    std::shared_ptr<Sprite> PropIcon;  // from "KovaniWorld/Prop/" + icon name
    std::string PropIconPath;
    int32_t SellPrice = 0;  // money per piece
    std::string Description;
};

/// One pickaxe.
struct WeaponInfo {
    std::string UUID;              // begins with "3"; "30000001" to "30000010"
    std::shared_ptr<Sprite> Icon;  // from "KovaniWorld/WeaponIcon/" + icon name
    std::string IconPath;
    std::string WeaponName;      // display name and template name under "KovaniWorld/Weapon/"
    float AttackDamage = 0;      // hit points per tile hit
    float AttackGap = 0;         // seconds between two attacks
    int32_t AttackDistance = 0;  // reach, cells
    int32_t PurchasePrice = 0;   // money in the weapon shop
    int32_t SellingPrice = 0;    // money paid when the player sells it back in the shop
};

}  // namespace KovaniWorld
