// PageAddress: parsing the page's query string (see PageAddress.h).
#include "platform/host/PageAddress.h"

#include "platform/engine/Log.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void Apply(PageAddressOptions& options, const std::string& name, const std::string& value) {
    if (name == "channel") {
        options.channel = value;
    } else if (name == "rightsHolder") {
        options.rightsHolder = value;
    } else if (name == "projectType") {
        if (value == "0" || value == "1" || value == "2") {
            options.projectType = value[0] - '0';
        } else {
            Log::Warning("PageAddress: projectType \"" + value + "\" is not 0, 1 or 2; ignored");
        }
    } else {
        Log::Warning("PageAddress: unknown parameter \"" + name + "\" ignored");
    }
}

}  // namespace

std::optional<std::string> DecodeQueryComponent(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            decoded += ' ';
        } else if (text[i] != '%') {
            decoded += text[i];
        } else {
            const int high = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
            const int low = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
            if (high < 0 || low < 0) return std::nullopt;
            decoded += static_cast<char>(high * 16 + low);
            i += 2;
        }
    }
    return decoded;
}

PageAddressOptions ParsePageQuery(std::string_view query) {
    PageAddressOptions options;
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (pair.empty()) continue;
        const size_t eq = pair.find('=');
        auto name = DecodeQueryComponent(pair.substr(0, eq));
        auto value = DecodeQueryComponent(eq == std::string_view::npos ? "" : pair.substr(eq + 1));
        if (!name || !value) {
            Log::Warning("PageAddress: malformed parameter \"" + std::string(pair) + "\" ignored");
            continue;
        }
        Apply(options, *name, *value);
    }
    return options;
}
