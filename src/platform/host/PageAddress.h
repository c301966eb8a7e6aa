// PageAddress: what the browser build's host bridge learns from the page's address — the
// distribution channel, the rights holder and the featured game, as a platform's page would
// hand them over: "?channel=overseas&rightsHolder=...&projectType=0", and the lowest log level
// the console shows ("&log=debug").
//
// Values are URL-decoded ("%E5%85%AC" and '+' for a space); an unknown name, a malformed
// escape or a projectType other than 0, 1 or 2 is ignored with a warning, so a mistyped link
// still starts the game with its defaults. The last of repeated names wins.
//
// The address is anyone's to write, and its values only ever name things: the rights holder
// is text to show and the channel a name to compare. So both are cut to a bounded length,
// bytes that are not UTF-8 become '?', and control and direction-changing characters are
// dropped (each logged), before the game sees them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The most characters of the rights holder the notice shows (what fits its one line after
/// "著作权人："); a longer one ends in "…".
inline constexpr size_t PAGE_RIGHTS_HOLDER_MAX_CHARS = 32;
/// The most characters of a channel name.
inline constexpr size_t PAGE_CHANNEL_MAX_CHARS = 32;

struct PageAddressOptions {
    std::optional<std::string> channel;
    std::optional<std::string> rightsHolder;
    std::optional<int> projectType;
    std::optional<std::string> logLevel;  // "debug", "info", "warning" or "error"
};

/// Reads the options out of a query string, with or without its leading '?'.
PageAddressOptions ParsePageQuery(std::string_view query);
/// URL-decodes a query component; none when an escape is malformed.
std::optional<std::string> DecodeQueryComponent(std::string_view text);
/// Makes decoded address text safe to show: well-formed UTF-8 ('?' for each byte that is
/// not), no control, zero-width or direction characters, at most maxChars characters (the
/// last of them "…" when cut).
std::string ShowablePageText(std::string_view text, size_t maxChars);
