// PageAddress: what the browser build's host bridge learns from the page's address — the
// distribution channel, the rights holder and the featured game, as a platform's page would
// hand them over: "?channel=overseas&rightsHolder=...&projectType=0".
//
// Values are URL-decoded ("%E5%85%AC" and '+' for a space); an unknown name, a malformed
// escape or a projectType other than 0, 1 or 2 is ignored with a warning, so a mistyped link
// still starts the game with its defaults. The last of repeated names wins.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct PageAddressOptions {
    std::optional<std::string> channel;
    std::optional<std::string> rightsHolder;
    std::optional<int> projectType;
};

/// Reads the options out of a query string, with or without its leading '?'.
PageAddressOptions ParsePageQuery(std::string_view query);
/// URL-decodes a query component; none when an escape is malformed.
std::optional<std::string> DecodeQueryComponent(std::string_view text);
