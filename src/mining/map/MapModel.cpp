// MapModel: parsing the mining game's level maps (see MapModel.h).
#include "mining/map/MapModel.h"

#include <utf8.h>

#include <algorithm>
#include <memory>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace KovaniWorld {

namespace {

constexpr const char* MINE_MAP_BLOCK = "MineMap";

// White space as text editors and input methods produce it: the ASCII kinds and the Unicode
// spaces (no-break, ideographic and the rest of the White_Space property).
bool IsSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// The text is valid UTF-8 here (ParseKovaniMap made it so), so code points decode safely.
std::string_view TrimEnd(std::string_view s) {
    while (!s.empty()) {
        size_t start = s.size() - 1;
        while (start > 0 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80)
            --start;
        auto it = s.begin() + static_cast<std::ptrdiff_t>(start);
        if (!IsSpace(utf8::unchecked::next(it))) break;
        s.remove_suffix(s.size() - start);
    }
    return s;
}

std::string_view Trim(std::string_view s) {
    s = TrimEnd(s);
    while (!s.empty()) {
        auto it = s.begin();
        if (!IsSpace(utf8::unchecked::next(it))) break;
        s.remove_prefix(static_cast<size_t>(it - s.begin()));
    }
    return s;
}

/// Lines split at "\n" (a "\r" before it goes with the trailing white space), trimmed at the
/// end, empty ones dropped.
std::vector<std::string> ContentLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = TrimEnd(text.substr(start, end - start));
        if (!line.empty()) lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

/// The characters of a valid UTF-8 line, each as its own UTF-8 string.
std::vector<std::string> Characters(const std::string& line) {
    std::vector<std::string> chars;
    auto it = line.begin();
    while (it != line.end()) {
        auto from = it;
        utf8::unchecked::next(it);  // the text was made valid before parsing
        chars.emplace_back(from, it);
    }
    return chars;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

void MapModel::LoadMaps() {
    std::vector<std::shared_ptr<TextAsset>> files;
    for (auto& asset : Resources::LoadAll<TextAsset>(CONFIG_PATH)) {
        if (asset && StartsWith(asset->name, MAP_FILE_PREFIX)) files.push_back(asset);
    }
    if (files.empty()) {
        Log::Warning(std::string("[MapModel]: No MapConfig files found in ") + CONFIG_PATH);
        return;
    }
    for (const auto& file : files)
        _maps.push_back(ParseKovaniMap(file->text, file->name));
}

KovaniMapData MapModel::ParseKovaniMap(std::string_view text, std::string_view source) {
    // A byte order mark (Windows editors write one) would keep the first "> MineMap" from
    // opening its block and leave the level empty.
    if (utf8::starts_with_bom(text.begin(), text.end())) text.remove_prefix(3);
    std::string valid(text);
    if (utf8::find_invalid(valid.begin(), valid.end()) != valid.end()) {
        Log::Warning("[MapModel]: " + std::string(source) +
                     " is not valid UTF-8; its bad bytes read as U+FFFD");
        valid = utf8::replace_invalid(std::string(text));
    }
    return KovaniMapData{ParseKovaniBlock(SplitBlock(valid), MINE_MAP_BLOCK)};
}

MapModel::Blocks MapModel::SplitBlock(std::string_view text) {
    Blocks blocks;
    bool inBlock = false;
    std::string name;
    std::vector<std::string> lines;
    for (std::string& line : ContentLines(text)) {
        if (line.front() == '>') {
            if (inBlock) blocks[name] = std::move(lines);  // replaces an earlier block of the name
            inBlock = true;
            name = std::string(Trim(std::string_view(line).substr(1)));
            lines.clear();
        } else if (inBlock) {
            lines.push_back(std::move(line));
        }
    }
    // An empty block that stands last is not recorded at all.
    if (inBlock && !lines.empty()) blocks[name] = std::move(lines);
    return blocks;
}

std::vector<KovaniMapCell> MapModel::ParseKovaniBlock(const Blocks& blocks,
                                                      const std::string& name) {
    auto it = blocks.find(name);
    if (it == blocks.end()) return {};
    return ParseKovaniMineMap(it->second);
}

std::vector<KovaniMapCell> MapModel::ParseKovaniMineMap(std::vector<std::string> lines) {
    if (lines.empty()) return {};
    const int horizon = GetHorizontalIndex(lines);
    lines.erase(lines.begin() + horizon);

    std::vector<std::vector<std::string>> rows;
    size_t width = 0;
    for (const std::string& line : lines) {
        rows.push_back(Characters(line));
        width = std::max(width, rows.back().size());
    }
    const int left = static_cast<int>(width / 2);  // an even width puts the extra column right

    std::vector<KovaniMapCell> cells;
    for (size_t r = 0; r < rows.size(); ++r) {
        const int y = horizon - static_cast<int>(r);
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const std::string& symbol = rows[r][c];
            if (symbol == " " || symbol == "-") continue;
            cells.push_back({Vector3Int{static_cast<int>(c) - left, y, 0}, symbol});
        }
    }
    return cells;
}

int MapModel::GetHorizontalIndex(const std::vector<std::string>& lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (StartsWith(lines[i], "---")) return static_cast<int>(i);
    }
    return 0;
}

}  // namespace KovaniWorld
