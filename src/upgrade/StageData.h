// StageData: the layout of the weapon-upgrade stage, read from a data file the scene loads.
//
// "Data/WeaponUpgrade/Stage" (JSON) names where the player starts, the ground's extent, the
// platforms and every block with its hit points, look (tier) and drop table:
//   {"playerStart":{"x":0,"y":1},"ground":{"left":-20,"right":60,"top":0},
//    "platforms":[{"x":6,"y":2.5,"width":4}],
//    "blocks":[{"name":"SoftBlock","x":3,"y":0,"maxHP":10,"tier":0,
//               "dropTable":{"dropEntries":[
//                   {"type":"Gold","probability":1,"goldAmount":20},
//                   {"type":"Material","probability":0.5,"minCount":1,"maxCount":2,
//                    "materialName":"银锭"}]}}]}
// Drop types are "Material", "Weapon" and "Gold" (or 0, 1, 2); items go by name text. A
// block stands on the point (x, y): its bottom edge is at y.
// Rows that would break the game are refused with a log line naming them: a block whose
// maxHP is not above 0 (it could never refill), a drop line whose chance is not a number in
// 0..1, whose counts are not 1 <= minCount <= maxCount, or whose gold is negative. The rest
// of the stage still loads. A stage that cannot be played as it says loads as none, with a
// log line naming the file and the field: a ground that is not 0 < right - left <= MAX_EXTENT,
// a place beyond MAX_EXTENT from the origin, a platform not 0 < width <= MAX_EXTENT, or no
// block left to break. A file that is not such a stage loads as none (logged).
//
// Depends on: DropTable, Json (in the .cpp), Resources, Log.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "upgrade/DropTable.h"

namespace WeaponUpgrade {

struct StagePoint {
    float x = 0;
    float y = 0;
};

struct StageGround {
    float left = -20;
    float right = 60;
    float top = 0;
};

struct StagePlatform {
    float x = 0;  // centre
    float y = 0;  // top surface
    float width = 4;
};

struct StageBlock {
    std::string name;
    float x = 0;
    float y = 0;
    float maxHP = 10;
    int32_t tier = 0;  // which block picture: 0 the softest
    BlockDropTable dropTable;
};

struct StageData {
    static constexpr const char* PATH = "Data/WeaponUpgrade/Stage";
    /// The bound of every place and size on the stage, in world units (the ground is made
    /// tile by tile: a wider one would take the machine's memory).
    static constexpr float MAX_EXTENT = 10000;

    StagePoint playerStart;
    StageGround ground;
    std::vector<StagePlatform> platforms;
    std::vector<StageBlock> blocks;

    /// The stage read from JSON text with bad rows refused (logged); none when malformed.
    static std::optional<StageData> Parse(std::string_view text, std::string_view what);
    /// The stage at a resource path; none (logged) when missing or malformed.
    static std::optional<StageData> Load(std::string_view resourcePath = PATH);
};

}  // namespace WeaponUpgrade
