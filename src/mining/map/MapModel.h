// MapModel: the level maps of the mining game, parsed from text files.
//
// Loads every text asset of "KovaniWorld/Map/" whose name begins with "Map_" (in file name
// order; the level uses the first) and parses each into a KovaniMapData.
//
// Map format, in short: lines split at "\n" or "\r\n" lose trailing white space (Unicode
// spaces such as U+3000 included); empty lines are dropped. A line starting with ">" opens
// a block named by the rest of the line (trimmed); a later block of the same name replaces
// an earlier one, except that an empty block at the very end is not recorded. Only the
// block "MineMap" draws cells: its horizon line is the first line starting with "---" (else
// its first line) and is removed. With W the longest remaining line in characters and H the
// horizon's index among the block's lines, row r lies at y = H - r and column c at
// x = c - floor(W / 2). Space and "-" are empty; every other character is a cell with that
// character as its symbol. Widths and columns count UTF-8 characters, not bytes; text that
// is not valid UTF-8 has its bad bytes read as U+FFFD (logged). A leading byte order mark
// is skipped.
//
// Depends on: Architecture (ArchModel), Resources, Log, utfcpp (in the .cpp only).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "mining/map/KovaniMapData.h"
#include "platform/arch/Architecture.h"

namespace KovaniWorld {

class MapModel final : public ArchModel {
public:
    static constexpr const char* CONFIG_PATH = "KovaniWorld/Map/";
    static constexpr const char* MAP_FILE_PREFIX = "Map_";

    /// Every parsed map, in file name order.
    const std::vector<KovaniMapData>& Maps() const { return _maps; }

    /// One map file's text as cells; `source` names it in log lines.
    static KovaniMapData ParseKovaniMap(std::string_view text, std::string_view source = "map");

protected:
    void OnInit() override { LoadMaps(); }

private:
    using Blocks = std::map<std::string, std::vector<std::string>>;

    void LoadMaps();
    static Blocks SplitBlock(std::string_view text);
    static std::vector<KovaniMapCell> ParseKovaniBlock(const Blocks& blocks,
                                                       const std::string& name);
    static std::vector<KovaniMapCell> ParseKovaniMineMap(std::vector<std::string> lines);
    static int GetHorizontalIndex(const std::vector<std::string>& lines);

    std::vector<KovaniMapData> _maps;
};

}  // namespace KovaniWorld
