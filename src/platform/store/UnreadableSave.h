// UnreadableSave: keeping a stored save text that a loader cannot read where nothing can
// overwrite it, so the player's data survives the default that replaces it.
//
// Every game's loader does the same when the value under its key does not read (not JSON,
// the wrong shape, the wrong store type, too large, an id the tables do not know):
//
//     if (!parsed) {
//         KeepUnreadableSave(KEY, "is not a backpack save; the backpack starts empty",
//                            "WeaponUpgrade");
//         return {};
//     }
//
// The value is copied, with its store type, to the first free key of "<key>_corrupt",
// "<key>_corrupt_2", "<key>_corrupt_3", ...: an earlier kept copy is never overwritten, so
// two different corruptions in a row keep both texts. A value that one of those copies
// already holds is not copied again (a save that stays unreadable across many starts keeps
// one copy, not one per start). The store is saved at once and one error line names the
// key, the reason and the copy: "<who>: the stored <key> <why>; its text is kept under
// <copy>". The original key is left as it is; the loader's next save replaces it.
//
// Depends on: Prefs, Log.
#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The key a copy of `key`'s value goes to when it is the n-th kept copy (n >= 1):
/// "<key>_corrupt" for 1, "<key>_corrupt_<n>" after that.
std::string UnreadableSaveCopyKey(std::string_view key, int n);

/// Keeps the value stored under `key` aside as described above and answers the key of its
/// copy; none (and nothing logged) when `key` holds no value.
std::optional<std::string> KeepUnreadableSave(std::string_view key, std::string_view why,
                                              std::string_view who);
