// Fuzz target: every save loader's reading of a stored text. The first byte picks the save
// (mining money, props, pickaxes, raid backpack or stash, upgrade backpack), the rest is the
// stored text. A text over the size limit is never read; a text the reader refuses is kept
// aside byte for byte and never over an earlier copy; what the writer writes reads back.
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "platform/json/Json.h"
#include "platform/store/Prefs.h"
#include "platform/store/UnreadableSave.h"
#include "raid/InventorySave.h"
#include "upgrade/BackpackManager.h"

namespace {

constexpr const char* KEYS[] = {"Kovani_Money",    "Kovani_Prop",  "Kovani_Weapon",
                                "Player_Backpack", "Player_Stash", "Player_Backpack_WeaponUpgrade"};
constexpr size_t SAVES = sizeof KEYS / sizeof KEYS[0];

// Whether the save's own reader takes the text (and, where the writer is at hand, whether
// what it writes reads back).
bool Reads(size_t save, std::string_view text, const std::string& key) {
    if (!FitsSaveLimit(text, key)) return false;
    switch (save) {
        case 0: {
            auto money = IntFromJson(text, key);
            if (money) FUZZ_CHECK(IntFromJson(std::to_string(*money), key) == money, "money");
            return money.has_value();
        }
        case 1:
        case 2: {
            auto counts = FromJsonObject(text, key);
            if (counts) FUZZ_CHECK(FromJsonObject(ToJsonObject(*counts), key) == counts, "counts");
            return counts.has_value();
        }
        case 3:
        case 4:
            return Brindor::inventory::ParseSaveText(text, key).has_value();
        default:
            return WeaponUpgrade::BackpackManager::ParseSaveText(text).has_value();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    QuietFuzzLog quiet;
    const size_t save = data[0] % SAVES;
    const std::string key = KEYS[save];
    const std::string text(AsText(data + 1, size - 1));
    if (Reads(save, text, key)) return 0;

    // Refused: kept aside as it is, twice in a row without a second copy, and an earlier
    // copy of another text is never overwritten.
    Prefs::UseMemory();
    Prefs::SetString(key + "_corrupt", "an earlier damaged save");
    Prefs::SetString(key, text);
    const auto copy = KeepUnreadableSave(key, "is unreadable", "fuzz");
    FUZZ_CHECK(copy && Prefs::GetString(*copy) == text, "the text is kept byte for byte");
    FUZZ_CHECK(KeepUnreadableSave(key, "is unreadable", "fuzz") == copy, "kept once");
    FUZZ_CHECK(Prefs::GetString(key + "_corrupt") == "an earlier damaged save" ||
                   text == "an earlier damaged save",
               "an earlier copy stays");
    Prefs::UseMemory();
    return 0;
}
