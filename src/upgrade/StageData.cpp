// StageData: reading and checking the stage file (see StageData.h).
#include "upgrade/StageData.h"

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/NumberText.h"
#include "platform/engine/Resources.h"
#include "upgrade/UpgradeJson.h"

// Turns the stage file's JSON into a StageData that can be played, or into nothing plus a log
// line. Parse reads the text through the field tables, drops single blocks and drop lines that
// cannot be used, then checks what is left as a whole. Small faults thus cost one line or one
// block, while bad ground, start, platforms or block positions cost the stage. This codec maps
// drop types to words and has to be declared before the field table that uses it.
template <>
struct JsonCodec<WeaponUpgrade::DropType> {
    static void Write(JsonWriter& w, WeaponUpgrade::DropType value) {
        // The enum value is the index, so this order must follow DropType's numbering; a new type
        // needs a name here and a case in Read.
        constexpr const char* NAMES[] = {"Material", "Weapon", "Gold"};
        w.String(NAMES[static_cast<int>(value)]);
    }
    static bool Read(JsonView v, WeaponUpgrade::DropType& out, JsonError& e) {
        auto fromText = [](std::string_view text) -> std::optional<WeaponUpgrade::DropType> {
            if (text == "Material") return WeaponUpgrade::DropType::Material;
            if (text == "Weapon") return WeaponUpgrade::DropType::Weapon;
            if (text == "Gold") return WeaponUpgrade::DropType::Gold;
            return std::nullopt;
        };
        return WeaponUpgrade::json_names::ReadName(v, out, e, 3, fromText);
    }
};

namespace WeaponUpgrade {
namespace {

// Namespace objects are built in the order they are defined, so a nested table has to stand above
// the table that takes it as an argument.
const JsonFields<StagePoint> POINT_FIELDS{{"x", &StagePoint::x}, {"y", &StagePoint::y}};

const JsonFields<StageGround> GROUND_FIELDS{
    {"left", &StageGround::left}, {"right", &StageGround::right}, {"top", &StageGround::top}};

const JsonFields<StagePlatform> PLATFORM_FIELDS{
    {"x", &StagePlatform::x}, {"y", &StagePlatform::y}, {"width", &StagePlatform::width}};

const JsonFields<DropEntry> DROP_FIELDS{
    {"type", &DropEntry::type},
    {"probability", &DropEntry::probability},
    {"minCount", &DropEntry::minCount},
    {"maxCount", &DropEntry::maxCount},
    {"materialName", &DropEntry::materialName},
    {"weaponName", &DropEntry::weaponName},
    {"goldAmount", &DropEntry::goldAmount},
};

const JsonFields<BlockDropTable> TABLE_FIELDS{
    {"dropEntries", &BlockDropTable::dropEntries, DROP_FIELDS}};

const JsonFields<StageBlock> BLOCK_FIELDS{
    {"name", &StageBlock::name}, {"x", &StageBlock::x},
    {"y", &StageBlock::y},       {"maxHP", &StageBlock::maxHP},
    {"tier", &StageBlock::tier}, {"dropTable", &StageBlock::dropTable, TABLE_FIELDS},
};

const JsonFields<StageData> STAGE_FIELDS{
    {"playerStart", &StageData::playerStart, POINT_FIELDS},
    {"ground", &StageData::ground, GROUND_FIELDS},
    {"platforms", &StageData::platforms, PLATFORM_FIELDS},
    {"blocks", &StageData::blocks, BLOCK_FIELDS},
};

/// Why a drop line cannot be used, or "" when it can.
std::string DropLineProblem(const DropEntry& entry) {
    // Written as a negated range so that NaN, which fails every comparison, is refused too; 0 and
    // 1 themselves pass.
    if (!(entry.probability >= 0 && entry.probability <= 1)) return "a chance outside 0..1";
    // Counts of 2 to 5 pass, 3 to 2 and 0 to 4 do not. Only Material lines are held to this; a
    // Weapon line is checked for its chance alone.
    if (entry.type == DropType::Material && (entry.minCount < 1 || entry.maxCount < entry.minCount))
        return "counts that are not 1 <= minCount <= maxCount";
    if (entry.type == DropType::Gold && entry.goldAmount < 0) return "negative gold";
    return "";
}

/// Removes the unusable drop lines of a block, naming each.
void RefuseBadLines(StageBlock& block, std::string_view what) {
    std::vector<DropEntry> kept;
    // Survivors go to a second list, so i stays the line's position in the file and the log names
    // the right one even after earlier lines were refused.
    for (size_t i = 0; i < block.dropTable.dropEntries.size(); ++i) {
        const DropEntry& entry = block.dropTable.dropEntries[i];
        const std::string problem = DropLineProblem(entry);
        if (problem.empty()) {
            kept.push_back(entry);
            continue;
        }
        Log::Warning("WeaponUpgrade: " + std::string(what) + ": block " + block.name +
                     " drop line " + std::to_string(i) + " has " + problem + "; it is left out");
    }
    block.dropTable.dropEntries = std::move(kept);
}

/// Keeps the blocks that can be broken and refilled, naming each one refused.
void RefuseBadBlocks(StageData& stage, std::string_view what) {
    std::vector<StageBlock> kept;
    for (StageBlock& block : stage.blocks) {
        // The negated test catches zero, negatives and NaN; infinity passes it and needs the
        // second test.
        if (!(block.maxHP > 0) || !std::isfinite(block.maxHP)) {
            Log::Warning("WeaponUpgrade: " + std::string(what) + ": block " + block.name +
                         " has maxHP " + std::to_string(block.maxHP) +
                         " (it must be above 0); it is left out");
            continue;
        }
        // A block that loses all its drop lines is still kept, with an empty table.
        RefuseBadLines(block, what);
        // Moved only after the last use of block; the emptied originals go away when stage.blocks
        // is replaced below.
        kept.push_back(std::move(block));
    }
    stage.blocks = std::move(kept);
}

bool InBounds(float value) {
    // The limit itself is allowed, on both sides of the origin.
    return std::isfinite(value) && std::fabs(value) <= StageData::MAX_EXTENT;
}

bool PositiveExtent(float size) {
    // NaN fails both comparisons, so no separate finite check is needed.
    return size > 0 && size <= StageData::MAX_EXTENT;
}

std::string Number(float value) {
    return FormatFloat(value);
}

/// The field that makes the stage unplayable and why, or "" when it can be played.
std::string StageProblem(const StageData& stage) {
    const StageGround& g = stage.ground;
    const std::string bound = " (within " + Number(StageData::MAX_EXTENT) + " of the origin)";
    if (!InBounds(g.left) || !InBounds(g.right) || !InBounds(g.top)) return "ground is not" + bound;
    // Two edges in bounds can still be too far apart: from -MAX_EXTENT to MAX_EXTENT is twice the
    // limit. Equal or swapped edges give a width of 0 or less and are refused too.
    if (!PositiveExtent(g.right - g.left))
        return "ground is " + Number(g.right - g.left) + " wide (it must be above 0 and at most " +
               Number(StageData::MAX_EXTENT) + ")";
    if (!InBounds(stage.playerStart.x) || !InBounds(stage.playerStart.y))
        return "playerStart is not" + bound;
    for (size_t i = 0; i < stage.platforms.size(); ++i) {
        const StagePlatform& p = stage.platforms[i];
        const std::string field = "platforms[" + std::to_string(i) + "]";
        if (!InBounds(p.x) || !InBounds(p.y)) return field + " is not" + bound;
        if (!PositiveExtent(p.width))
            return field + ".width is " + Number(p.width) + " (it must be above 0 and at most " +
                   Number(StageData::MAX_EXTENT) + ")";
    }
    // Unlike a bad maxHP, one block out of bounds refuses the whole stage.
    for (const StageBlock& block : stage.blocks) {
        if (!InBounds(block.x) || !InBounds(block.y))
            return "block " + block.name + " is not" + bound;
    }
    // Also reached when the file had blocks but RefuseBadBlocks took out every one.
    if (stage.blocks.empty()) return "blocks holds no block that can be broken";
    return "";
}

}  // namespace

std::optional<StageData> StageData::Parse(std::string_view text, std::string_view what) {
    std::optional<StageData> stage = FromJson(text, STAGE_FIELDS, what);
    if (!stage) return stage;
    // Must come before StageProblem: a block refused for its maxHP then cannot fail the stage by
    // its position, and the empty check counts only usable blocks.
    RefuseBadBlocks(*stage, what);
    // Only the first problem found is reported, so a file with several shows them one load at a
    // time.
    if (const std::string problem = StageProblem(*stage); !problem.empty()) {
        Log::Error("WeaponUpgrade: " + std::string(what) + ": " + problem +
                   "; the stage is not loaded");
        return std::nullopt;
    }
    return stage;
}

std::optional<StageData> StageData::Load(std::string_view resourcePath) {
    std::shared_ptr<TextAsset> asset = Resources::Load<TextAsset>(resourcePath);
    if (!asset) {
        Log::Error("WeaponUpgrade: no stage file at " + std::string(resourcePath));
        return std::nullopt;
    }
    // The path doubles as the name that Parse puts in its log lines.
    return Parse(asset->text, resourcePath);
}

}  // namespace WeaponUpgrade
