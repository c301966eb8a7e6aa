// KeyBindings: the keys and pad buttons of each game's actions, with the keys the player can
// change.
//
// Every action of a game has one key the player may rebind, sometimes a second fixed key (W
// and Space both jump), and a fixed pad button. A key already used in the same game — by
// another action's key or fixed key, or one the game keeps for itself (Escape pauses, F3
// shows the frame meter, the raid's 1-9 equip) — is refused with a message naming its user.
// Bindings are saved at once as one JSON text under "keyBindings" ({"raid":{"search":"g"}},
// only what differs from the defaults). Read at start: a text that is not such a record is
// kept aside (KeepUnreadableSave) and the defaults are used; an unknown game or action is
// skipped and a key that is not a key name or is taken is replaced by the default, each logged.
//
// Down / Held answer for the rebindable key, the fixed key and the pad button alike, so game
// code asks for an action, never for a key. Prompt names what to press for the device used
// last: the key ("F", "Tab"), the pad's button by its family ("X" on an Xbox-style pad, "□"
// on a PlayStation one, see PadFamily), nothing on touch.
//
// Depends on: store Prefs and UnreadableSave, json, engine Log, ui Input.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/ui/Input.h"

/// The games whose keys can be changed.
enum class GameKeys { Raid, Mining, Crafting };

/// One action of a game.
struct KeyAction {
    const char* id;         // saved name ("search")
    const char* label;      // shown in the settings ("搜索")
    const char* key;        // default key, SDL key name lowercased
    const char* fixedKey;   // a second key that is not rebound, or ""
    const char* padButton;  // pad key name ("pad x"), or ""
};

namespace KeyBindings {

inline constexpr const char* STORE_KEY = "keyBindings";

/// The actions of a game, in the order the settings list them.
std::span<const KeyAction> Actions(GameKeys game);
/// The game's name in the settings and in the saved text ("raid", "mining", "crafting").
const char* SaveName(GameKeys game);
const char* Title(GameKeys game);

/// The key bound to `action` now (its default when never changed).
std::string Key(GameKeys game, std::string_view action);

struct BindResult {
    bool ok = false;
    std::string message;  // why it was refused ("「F」已用于「搜索」")
};
/// Binds `key` to `action` and saves; refused (nothing changes) when the key is used.
BindResult Bind(GameKeys game, std::string_view action, std::string_view key);
/// Every action of the game back to its default key, saved.
void Reset(GameKeys game);
/// Reads the saved bindings (see above).
void Load();

/// Whether the action's key, fixed key or pad button went down this frame.
bool Down(GameKeys game, std::string_view action);
/// Whether any of them is held.
bool Held(GameKeys game, std::string_view action);

/// A key name as shown: "F", "Tab", "Space", "↑".
std::string KeyLabel(std::string_view key);
/// A pad button as shown for a family: "A", "✕", "LB", "Start".
std::string PadLabel(std::string_view padKey, PadFamily family);
/// What to press for `action` on the device used last ("" on touch, or when a pad has no
/// button for it).
std::string Prompt(GameKeys game, std::string_view action);

}  // namespace KeyBindings
