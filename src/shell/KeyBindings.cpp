// KeyBindings: actions, their keys and pad buttons, and the saved changes (see KeyBindings.h).
//
// Index: the action tables; the bound keys (read from the saved text when it changes);
// binding; asking for actions; labels and prompts.
#include "shell/KeyBindings.h"

#include <algorithm>
#include <array>
#include <map>

#include "platform/engine/Log.h"
#include "platform/json/Json.h"
#include "platform/store/Prefs.h"
#include "platform/store/UnreadableSave.h"
#include "platform/ui/Input.h"

namespace KeyBindings {

namespace {

// ---- The action tables ----

constexpr KeyAction RAID[] = {
    {"search", "搜索 / 全部拾取", "f", "", "pad a"},
    {"backpack", "背包", "tab", "", "pad y"},
    {"map", "地图", "m", "", "pad back"},
    {"equipPrevious", "上一件武器", "q", "", "pad leftshoulder"},
    {"equipNext", "下一件武器", "e", "", "pad rightshoulder"},
    {"moveUp", "向上走", "w", "", ""},
    {"moveLeft", "向左走", "a", "", ""},
    {"moveDown", "向下走", "s", "", ""},
    {"moveRight", "向右走", "d", "", ""},
    {"aimUp", "向上瞄准", "up", "", ""},
    {"aimLeft", "向左瞄准", "left", "", ""},
    {"aimDown", "向下瞄准", "down", "", ""},
    {"aimRight", "向右瞄准", "right", "", ""},
};

// A fixed key such as "space" counts as taken for the other mining actions, so trade cannot be
// bound to it; jump itself could be, which would free "w".
constexpr KeyAction MINING[] = {
    {"jump", "跳", "w", "space", "pad a"}, {"trade", "交易", "e", "", "pad x"},
    {"bag", "背包", "b", "", "pad y"},     {"town", "回城", "h", "", "pad back"},
    {"moveLeft", "向左走", "a", "", ""},   {"moveRight", "向右走", "d", "", ""},
    {"digUp", "向上挖", "up", "", ""},     {"digLeft", "向左挖", "left", "", ""},
    {"digDown", "向下挖", "down", "", ""}, {"digRight", "向右挖", "right", "", ""},
};

constexpr KeyAction CRAFTING[] = {
    {"jump", "跳", "w", "space", "pad a"},
    {"attack", "攻击", "j", "", "pad x"},
    {"backpack", "背包", "tab", "", "pad y"},
    {"store", "商店", "s", "", "pad back"},
    {"info", "信息", "i", "", "pad leftstick"},
    {"equipPrevious", "上一件武器", "q", "", "pad leftshoulder"},
    {"equipNext", "下一件武器", "e", "", "pad rightshoulder"},
    {"moveLeft", "向左走", "a", "", ""},
    {"moveRight", "向右走", "d", "", ""},
    {"aimUp", "向上挥", "up", "", ""},
    {"aimLeft", "向左挥", "left", "", ""},
    {"aimDown", "向下挥", "down", "", ""},
    {"aimRight", "向右挥", "right", "", ""},
};

// Keys a game keeps for itself: never rebound to an action.
constexpr std::string_view COMMON_RESERVED[] = {"escape", "f3", "return"};
// Checked for the raid alone, so "1" is still a free key in the other two games.
constexpr std::string_view RAID_RESERVED[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};

// Parse looks up saved names through this list and Save writes from it. A game left out here would
// have its saved keys skipped, and the next Save would drop them.
constexpr GameKeys GAMES[] = {GameKeys::Raid, GameKeys::Mining, GameKeys::Crafting};

// The lambda is generic because the two lists are arrays of different lengths and so of different
// types.
bool Reserved(GameKeys game, std::string_view key) {
    auto in = [&](const auto& list) {
        return std::find(std::begin(list), std::end(list), key) != std::end(list);
    };
    return in(COMMON_RESERVED) || (game == GameKeys::Raid && in(RAID_RESERVED));
}

// The pointer leads into a constant table that lives as long as the program. Callers can keep it,
// and UserOf can tell actions apart by address.
const KeyAction* Find(GameKeys game, std::string_view action) {
    for (const KeyAction& a : Actions(game)) {
        if (action == a.id) return &a;
    }
    return nullptr;
}

// ---- The bound keys ----

using Bound = std::array<std::map<std::string, std::string, std::less<>>, 3>;  // by game

struct BindingState {
    std::string text = "\x01";  // the saved text the keys were read from (never a real one)
    Bound keys;
};

// Built on first use, so no other static object can reach it before it exists.
BindingState& S() {
    static BindingState state;
    return state;
}

std::map<std::string, std::string, std::less<>>& KeysOf(Bound& bound, GameKeys game) {
    return bound[static_cast<size_t>(game)];
}

// The map holds overrides only: an action without an entry has its default key. That is why
// clearing a game's map is enough to reset it.
std::string BoundKey(const Bound& bound, GameKeys game, const KeyAction& a) {
    const auto& keys = bound[static_cast<size_t>(game)];
    const auto it = keys.find(a.id);
    return it == keys.end() ? a.key : it->second;
}

// Who uses `key` in the game other than `except` (null: nobody).
const KeyAction* UserOf(const Bound& bound, GameKeys game, std::string_view key,
                        const KeyAction* except) {
    // Looks at the keys in force, not the defaults: with the raid's search moved to "g", "f" is
    // free. Skipping `except` lets an action be bound again to the key it already has.
    for (const KeyAction& a : Actions(game)) {
        if (&a == except) continue;
        // Most actions have "" as fixed key, which an empty `key` would match. Callers therefore
        // run IsKeyName first, which refuses an empty name.
        if (BoundKey(bound, game, a) == key || key == a.fixedKey) return &a;
    }
    return nullptr;
}

// Names must already be lowercase, as in the tables: "f" passes and "F" does not. Pad keys are
// refused because pad buttons are fixed.
bool IsKeyName(std::string_view key) {
    return !key.empty() && key.size() <= 32 && !Input::IsPadKey(key) &&
           std::none_of(key.begin(), key.end(), [](char c) {
               // Without the cast, a byte of a non-ASCII letter could be negative where char is
               // signed and would be taken for a control character.
               return static_cast<unsigned char>(c) < 0x20 || (c >= 'A' && c <= 'Z');
           });
}

// Reads the saved changes over the defaults; `log` says what was skipped or replaced.
Bound Parse(const std::string& text, bool log) {
    // Starts with no overrides, so whatever is skipped below leaves its action on the default key.
    // Nothing is written back here: skipped entries stay in the stored text until Save next
    // rewrites it.
    Bound bound;
    if (text.empty()) return bound;
    const auto doc = JsonDocument::ParseObject(text, STORE_KEY);
    // Setting the bad text aside is tied to `log`, so it happens on Load and not when Current
    // reads the same text.
    if (!doc) {
        if (log)
            KeepUnreadableSave(STORE_KEY, "is not a record of keys; the default keys are used",
                               "KeyBindings");
        return bound;
    }
    const JsonView root = doc->Root();
    for (size_t g = 0; g < root.Size(); ++g) {
        const auto [gameName, actions] = root.MemberAt(g);
        const std::string name = *gameName;  // a lambda may not capture a structured binding
        const auto game = std::find_if(std::begin(GAMES), std::end(GAMES),
                                       [&name](GameKeys k) { return name == SaveName(k); });
        // One unknown name, or a value that is not an object, costs only that game's group; the
        // loop goes on with the others.
        if (game == std::end(GAMES) || !actions.IsObject()) {
            if (log)
                Log::Warning("KeyBindings: no game \"" + *gameName + "\"; its keys are skipped");
            continue;
        }
        for (size_t i = 0; i < actions.Size(); ++i) {
            const auto [id, value] = actions.MemberAt(i);
            const KeyAction* action = Find(*game, *id);
            const std::string* key = value.AsString();
            if (!action) {
                if (log)
                    Log::Warning("KeyBindings: " + *gameName + " has no action \"" + *id + "\"");
                continue;
            }
            // The order matters: the null test guards the dereferences after it, and the name
            // check keeps an empty key away from UserOf.
            if (!key || !IsKeyName(*key) || Reserved(*game, *key) ||
                UserOf(bound, *game, *key, action)) {
                if (log)
                    Log::Warning("KeyBindings: the saved key of " + *gameName + "." + *id +
                                 " is not a free key; it is " + action->key + " again");
                continue;
            }
            KeysOf(bound, *game)[*id] = *key;
        }
    }
    return bound;
}

// The stored text is fetched on each call but parsed only when it differs from the text behind the
// cached keys. Save therefore need not touch the cache: the next call notices the new text. The
// result refers to the shared cache, so a caller that wants to edit the keys must copy them first.
const Bound& Current() {
    BindingState& s = S();
    const std::string text = Prefs::GetString(STORE_KEY, "");
    if (text != s.text) {
        s.keys = Parse(text, false);
        s.text = text;
    }
    return s.keys;
}

// Walks the action tables rather than the map, so only known games and actions reach the text, in
// table order.
void Save(const Bound& bound) {
    JsonWriter w;
    w.BeginObject();
    for (GameKeys game : GAMES) {
        bool opened = false;
        for (const KeyAction& a : Actions(game)) {
            const std::string key = BoundKey(bound, game, a);
            // An action bound back to its default leaves no entry, so it would follow a later
            // change of that default.
            if (key == a.key) continue;
            // The game's object is opened at its first changed key, so an unchanged game leaves no
            // empty group. With nothing changed at all the text is "{}", which Parse reads as all
            // defaults.
            if (!opened) {
                w.Key(SaveName(game));
                w.BeginObject();
                opened = true;
            }
            w.Key(a.id);
            w.String(key);
        }
        if (opened) w.EndObject();
    }
    w.EndObject();
    Prefs::SetString(STORE_KEY, w.Text());
    Prefs::Save();
}

}  // namespace

// The span views a static array and stays valid. Crafting leaves the switch so that each path ends
// in a return.
std::span<const KeyAction> Actions(GameKeys game) {
    switch (game) {
        case GameKeys::Raid:
            return RAID;
        case GameKeys::Mining:
            return MINING;
        case GameKeys::Crafting:
            break;
    }
    return CRAFTING;
}

// Save writes these names and Parse matches them, so changing one would make keys already stored
// under the old name be skipped.
const char* SaveName(GameKeys game) {
    switch (game) {
        case GameKeys::Raid:
            return "raid";
        case GameKeys::Mining:
            return "mining";
        case GameKeys::Crafting:
            break;
    }
    return "crafting";
}

// For display only; the saved text uses SaveName instead.
const char* Title(GameKeys game) {
    switch (game) {
        case GameKeys::Raid:
            return "校园淘珑";
        case GameKeys::Mining:
            return "柯瓦尼挖矿";
        case GameKeys::Crafting:
            break;
    }
    return "丹锋纪";
}

// An unknown action gives an empty string, which no bound key can be.
std::string Key(GameKeys game, std::string_view action) {
    const KeyAction* a = Find(game, action);
    return a ? BoundKey(Current(), game, *a) : std::string();
}

// ---- Binding ----

BindResult Bind(GameKeys game, std::string_view action, std::string_view key) {
    // Each refusal returns before anything is stored. With default keys, binding the raid's map to
    // "f" finds search as its user and returns 「F」已用于「搜索 / 全部拾取」.
    const KeyAction* a = Find(game, action);
    if (!a) return {false, "没有这个操作"};
    if (!IsKeyName(key) || Reserved(game, key))
        return {false, "「" + KeyLabel(key) + "」不能改作他用"};
    // Works on a copy, since Current returns the shared cache, which must stay in step with the
    // stored text.
    Bound bound = Current();
    if (const KeyAction* user = UserOf(bound, game, key, a))
        return {false, "「" + KeyLabel(key) + "」已用于「" + user->label + "」"};
    KeysOf(bound, game)[a->id] = std::string(key);
    Save(bound);
    return {true, ""};
}

// Empties one game's overrides; Save then rewrites the text with the other games' changes still in
// it.
void Reset(GameKeys game) {
    Bound bound = Current();
    KeysOf(bound, game).clear();
    Save(bound);
}

// Fills the same cache as Current, but with logging on. Recording the text along with the keys
// spares the next Current a second parse while the stored text stays the same.
void Load() {
    S().keys = Parse(Prefs::GetString(STORE_KEY, ""), true);
    S().text = Prefs::GetString(STORE_KEY, "");
}

// ---- Asking for actions ----

bool Down(GameKeys game, std::string_view action) {
    const KeyAction* a = Find(game, action);
    if (!a) return false;
    // The fixed key and pad button may be "", so their first character is tested before Input is
    // asked. Mining's jump by default asks for "w", then "space", then "pad a", and stops at the
    // first that went down.
    return Input::GetKeyDown(BoundKey(Current(), game, *a)) ||
           (*a->fixedKey && Input::GetKeyDown(a->fixedKey)) ||
           (*a->padButton && Input::GetKeyDown(a->padButton));
}

bool Held(GameKeys game, std::string_view action) {
    const KeyAction* a = Find(game, action);
    if (!a) return false;
    // The same three sources as Down, so letting go of one key does not end the action while
    // another is held.
    return Input::GetKey(BoundKey(Current(), game, *a)) ||
           (*a->fixedKey && Input::GetKey(a->fixedKey)) ||
           (*a->padButton && Input::GetKey(a->padButton));
}

// ---- Labels and prompts ----

std::string KeyLabel(std::string_view key) {
    static const std::map<std::string, std::string, std::less<>> NAMES = {
        {"up", "↑"},
        {"down", "↓"},
        {"left", "←"},
        {"right", "→"},
        {"escape", "Esc"},
        {"return", "Enter"},
        {"tab", "Tab"},
        {"space", "Space"},
        {"backspace", "⌫"},
        {"left shift", "Shift"},
        {"right shift", "右Shift"},
    };
    // The table covers names that capitalising alone would not turn into the wanted label, such as
    // the arrows; the rest are built below.
    if (const auto it = NAMES.find(key); it != NAMES.end()) return it->second;
    std::string label(key);
    bool start = true;
    for (char& c : label) {
        // Capitalises the first letter of each word, so "f3" becomes "F3" and "page up" becomes
        // "Page Up". Bytes outside a to z stay as they are.
        if (start && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        start = c == ' ';
    }
    return label;
}

std::string PadLabel(std::string_view padKey, PadFamily family) {
    // Takes the name with or without the pad prefix. The view points into `padKey`, so the
    // fallback at the end returns a copy.
    const std::string_view button =
        Input::IsPadKey(padKey) ? padKey.substr(PAD_KEY_PREFIX.size()) : padKey;
    struct Names {
        const char* button;
        const char* generic;
        const char* xbox;
        const char* playStation;
        const char* nintendo;
    };
    // SDL names the face buttons by place (a = bottom, b = right, x = left, y = top).
    static constexpr Names NAMES[] = {
        {"a", "A", "A", "✕", "B"},
        {"b", "B", "B", "○", "A"},
        {"x", "X", "X", "□", "Y"},
        {"y", "Y", "Y", "△", "X"},
        {"leftshoulder", "LB", "LB", "L1", "L"},
        {"rightshoulder", "RB", "RB", "R1", "R"},
        {"back", "Back", "View", "Share", "−"},
        {"start", "Start", "Menu", "Options", "+"},
        {"leftstick", "L3", "LS", "L3", "LS"},
        {"rightstick", "R3", "RS", "R3", "RS"},
        {"dpup", "↑", "↑", "↑", "↑"},
        {"dpdown", "↓", "↓", "↓", "↓"},
        {"dpleft", "←", "←", "←", "←"},
        {"dpright", "→", "→", "→", "→"},
    };
    for (const Names& n : NAMES) {
        if (button != n.button) continue;
        // Rows are keyed by position, so the bottom button "a" reads "B" on a Nintendo pad.
        // Generic leaves only the switch and takes the return after it.
        switch (family) {
            case PadFamily::Xbox:
                return n.xbox;
            case PadFamily::PlayStation:
                return n.playStation;
            case PadFamily::Nintendo:
                return n.nintendo;
            case PadFamily::Generic:
                break;
        }
        return n.generic;
    }
    return std::string(button);
}

std::string Prompt(GameKeys game, std::string_view action) {
    const KeyAction* a = Find(game, action);
    if (!a) return "";
    // A pad never falls back to the key: the raid's moveUp has no pad button and gives "". For
    // keyboard and mouse only the rebindable key is named, so mining's jump shows "W" although
    // Space works too.
    switch (Input::lastDevice()) {
        case InputDevice::Touch:
            return "";
        case InputDevice::Gamepad:
            return *a->padButton ? PadLabel(a->padButton, Input::padFamily()) : "";
        case InputDevice::Keyboard:
        case InputDevice::Mouse:
            break;
    }
    return KeyLabel(BoundKey(Current(), game, *a));
}

}  // namespace KeyBindings
