// PageAddress: parsing the page's query string (see PageAddress.h).
#include "platform/host/PageAddress.h"

#include <utf8.h>
#include <cstdint>
#include <iterator>

#include "platform/engine/Log.h"

namespace {

/// Characters that draw nothing but can hide or reorder what is shown.
bool IsInvisibleControl(uint32_t c) {
    // Tab and line breaks fall in the first range, so shown text stays on one line. The zero-width
    // joiner U+200D is in the third, so a joined emoji comes apart into its separate signs.
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF;
}

/// The value as the game may use it; a warning names what had to change.
std::string Showable(const std::string& name, const std::string& value, size_t maxChars) {
    std::string shown = ShowablePageText(value, maxChars);
    // Comparing the result with the input catches every kind of change at once. Only the cleaned
    // text goes into the log, never the raw value.
    if (shown != value) {
        Log::Warning("PageAddress: " + name + " was cut or cleaned to \"" + shown +
                     "\" for showing");
    }
    return shown;
}

// Returns -1 for a non-digit because 0 is a valid digit; the decoder uses the same -1 for a digit
// past the end of the text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Names match exactly, case included. A rejected value leaves its option untouched, so
// "projectType=1&projectType=9" keeps 1.
void Apply(PageAddressOptions& options, const std::string& name, const std::string& value) {
    if (name == "channel") {
        options.channel = Showable(name, value, PAGE_CHANNEL_MAX_CHARS);
    } else if (name == "rightsHolder") {
        options.rightsHolder = Showable(name, value, PAGE_RIGHTS_HOLDER_MAX_CHARS);
    } else if (name == "projectType") {
        // Comparing the whole string turns away "", "01" and "1x", and leaves exactly one digit to
        // convert below.
        if (value == "0" || value == "1" || value == "2") {
            options.projectType = value[0] - '0';
        } else {
            Log::Warning("PageAddress: projectType \"" + ShowablePageText(value, 8) +
                         "\" is not 0, 1 or 2; ignored");
        }
    } else if (name == "log") {
        if (Log::ParseLevel(value)) {
            options.logLevel = value;
        } else {
            Log::Warning("PageAddress: log \"" + ShowablePageText(value, 16) +
                         "\" is not debug, info, warning or error; ignored");
        }
    } else {
        Log::Warning("PageAddress: unknown parameter \"" + ShowablePageText(name, 32) +
                     "\" ignored");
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
            // The bounds are tested before each read, so an escape cut off by the end, as in "%4",
            // counts as malformed.
            const int high = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
            const int low = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
            if (high < 0 || low < 0) return std::nullopt;
            // Yields one raw byte: "%E5" gives 14 * 16 + 5 = 229. A multi-byte character builds up
            // over several escapes, so the result may not be valid UTF-8.
            decoded += static_cast<char>(high * 16 + low);
            i += 2;
        }
    }
    return decoded;
}

std::string ShowablePageText(std::string_view text, size_t maxChars) {
    std::string valid;
    // Must run before the loop: the unchecked iterator below trusts its input and could step past
    // the end on a truncated sequence.
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid),
                          static_cast<uint32_t>('?'));
    std::string shown;
    size_t chars = 0;
    size_t lastStart = 0;  // where the last character kept begins in `shown`
    for (auto it = valid.begin(); it != valid.end();) {
        const auto start = it;
        const uint32_t c = utf8::unchecked::next(it);
        if (IsInvisibleControl(c)) continue;
        // Tested only once a further visible character turns up, so text of exactly maxChars stays
        // whole. With maxChars 3, "abcd" stops at "d" with lastStart 2 and becomes "ab…".
        if (chars == maxChars) {
            // Full, and more to come: the last character gives way to the mark that it goes on.
            if (maxChars > 0) {
                shown.resize(lastStart);
                shown += "…";
            }
            break;
        }
        lastStart = shown.size();
        shown.append(start, it);
        ++chars;
    }
    return shown;
}

PageAddressOptions ParsePageQuery(std::string_view query) {
    PageAddressOptions options;
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    while (!query.empty()) {
        const size_t amp = query.find('&');
        // Pairs are split before decoding, so an escaped "%26" or "%3D" stays part of its value.
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (pair.empty()) continue;
        const size_t eq = pair.find('=');
        auto name = DecodeQueryComponent(pair.substr(0, eq));
        // Only the first '=' separates, so "a=b=c" has the value "b=c". A name without '=' gets an
        // empty value, which still sets a text option.
        auto value = DecodeQueryComponent(eq == std::string_view::npos ? "" : pair.substr(eq + 1));
        if (!name || !value) {
            Log::Warning("PageAddress: malformed parameter \"" + ShowablePageText(pair, 64) +
                         "\" ignored");
            continue;
        }
        Apply(options, *name, *value);
    }
    return options;
}
