// CsvTable: the comma-separated text form shared by the mining game's tables.
//
// Lines end at "\n", "\r" or "\r\n". The first line is a header and is skipped whatever it
// holds. Every other line is split at every comma: no quoting, no escaping, no trimming, empty
// fields count. Numbers use "." as the decimal point and must fill their whole field.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KovaniWorld {

/// One line of a table after the header.
struct CsvLine {
    int lineNumber = 0;  // 1-based line number in the file (the header is line 1)
    std::vector<std::string> fields;
};

/// Every line after the header, split at commas, in file order (blank lines included).
std::vector<CsvLine> ReadCsvLines(std::string_view text);

/// A decimal float that fills the whole field; none for anything else (NaN, inf included).
std::optional<float> ParseCsvFloat(std::string_view field);

/// A decimal 32-bit signed integer that fills the whole field; none otherwise.
std::optional<int32_t> ParseCsvInt(std::string_view field);

/// Loads the table text at a resource path; none (logged with `owner` as prefix) if missing.
std::optional<std::string> LoadTableText(std::string_view path, std::string_view owner);

/// Logs that a row was skipped: "[owner]: path line N: <field> "<text>" is not a number; ...".
void LogBadNumber(std::string_view owner, std::string_view path, int lineNumber,
                  std::string_view field, std::string_view text);

}  // namespace KovaniWorld
