// UnreadableSave: finding a free copy key and keeping the unreadable value there.
#include "platform/store/UnreadableSave.h"

#include "platform/engine/Log.h"
#include "platform/store/Prefs.h"

namespace {

// Same type and same text: unlike ==, a NaN float counts as the NaN kept before.
bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const auto* text = std::get_if<std::string>(&a)) return *text == std::get<std::string>(b);
    return PrefValueText(a) == PrefValueText(b);
}

}  // namespace

std::string UnreadableSaveCopyKey(std::string_view key, int n) {
    std::string copy = std::string(key) + "_corrupt";
    if (n > 1) copy += "_" + std::to_string(n);
    return copy;
}

std::optional<std::string> KeepUnreadableSave(std::string_view key, std::string_view why,
                                              std::string_view who) {
    std::optional<PrefValue> stored = Prefs::Find(std::string(key));
    if (!stored) return std::nullopt;
    // Copies are numbered without gaps, so the first free number ends the search; on the
    // way, a copy holding this very value means it is kept already.
    std::string copy;
    bool keptAlready = false;
    for (int n = 1;; ++n) {
        copy = UnreadableSaveCopyKey(key, n);
        std::optional<PrefValue> earlier = Prefs::Find(copy);
        if (!earlier) break;
        if (SameValue(*earlier, *stored)) {
            keptAlready = true;
            break;
        }
    }
    if (!keptAlready) {
        Prefs::Set(copy, std::move(*stored));
        Prefs::Save();
    }
    Log::Error(std::string(who) + ": the stored " + std::string(key) + " " + std::string(why) +
               "; its text is kept under " + copy);
    return copy;
}
