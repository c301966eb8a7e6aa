// CsvTable: reading the mining tables' comma-separated text (see CsvTable.h).
#include "mining/model/CsvTable.h"

#include <cmath>
#include <memory>

#include "platform/engine/FloatChars.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace KovaniWorld {

namespace {

// Quotes have no special meaning here, so a comma inside them still splits. There is always at
// least one field: an empty line gives one empty field, and "a,,b," gives four, the second and
// last of them empty.
std::vector<std::string> SplitFields(std::string_view line) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            fields.emplace_back(line.substr(start));
            return fields;
        }
        fields.emplace_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

}  // namespace

// Blank lines are kept as rows with one empty field, so text that ends in a line break yields such
// a row last. Callers must expect rows shorter than the header.
std::vector<CsvLine> ReadCsvLines(std::string_view text) {
    std::vector<CsvLine> lines;
    int lineNumber = 1;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find_first_of("\r\n", start);
        const std::string_view line = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (lineNumber > 1) lines.push_back({lineNumber, SplitFields(line)});
        // Must come before the step below, which indexes text at end and adds to it; npos is no
        // valid position.
        if (end == std::string_view::npos) break;
        // "\r\n" is one line end, a lone "\r" or "\n" another.
        start =
            end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
        ++lineNumber;
    }
    return lines;
}

// Spaces and tabs around a number are not part of it (spreadsheets often write " 2").
std::string_view TrimBlanks(std::string_view field) {
    const size_t first = field.find_first_not_of(" \t");
    // An all-blank field has to leave here, since substr from npos would throw.
    if (first == std::string_view::npos) return {};
    const size_t last = field.find_last_not_of(" \t");
    return field.substr(first, last - first + 1);
}

std::optional<float> ParseCsvFloat(std::string_view field) {
    const std::optional<float> value = ParseFloatChars(TrimBlanks(field));
    // NaN and infinity are refused like malformed text, so callers only get finite values.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::optional<int32_t> ParseCsvInt(std::string_view field) {
    return ParseInt32Chars(TrimBlanks(field));
}

// An empty result means the asset did not load; a table that loads but is empty returns an empty
// string instead.
std::optional<std::string> LoadTableText(std::string_view path, std::string_view owner) {
    std::shared_ptr<TextAsset> asset = Resources::Load<TextAsset>(path);
    if (!asset) {
        Log::Warning("[" + std::string(owner) + "]: Can't load table " + std::string(path) +
                     "; it holds no rows");
        return std::nullopt;
    }
    return asset->text;
}

// Only writes the message; leaving the row out is up to the caller.
void LogBadNumber(std::string_view owner, std::string_view path, int lineNumber,
                  std::string_view field, std::string_view text) {
    Log::Warning("[" + std::string(owner) + "]: " + std::string(path) + " line " +
                 std::to_string(lineNumber) + ": " + std::string(field) + " \"" +
                 std::string(text) + "\" is not a number; the row is skipped");
}

}  // namespace KovaniWorld
