// DriverCommands: the table of the driver's commands (see DriverCommands.h).
#include "app/DriverCommands.h"

#include "app/Driver.h"
#include "app/Script.h"

// Rows name private Driver members, which works because Driver declares this function a friend.
// FindDriverCommand and DriverCommandList both walk this table, so a row's place decides where its
// usage appears in the list, and its name decides whether a script line can be found at all.
const std::vector<DriverCommand>& DriverCommandTable() {
    using D = Driver;
    // Built on the first call and kept until the program ends, so pointers into it stay valid. The
    // two numbers bound the argument count without the command name: touch-at needs ID, phase and
    // PATH, which makes 3, and DX, DY and --wait bring it to 6. The flag after them is runsFrames.
    static const std::vector<DriverCommand> table = {
        {"advance", "advance SECONDS", 1, 1, true, &D::RunAdvance},
        {"frames", "frames N", 1, 1, true, &D::RunFrames},
        {"click", "click PATH [--wait]", 1, 2, true, &D::RunClick},
        {"touch", "touch ID down|move|up X Y", 4, 4, true, &D::RunTouch},
        {"touch-at", "touch-at ID down|move|up PATH [DX DY] [--wait]", 3, 6, true, &D::RunTouchAt},
        {"key", "key NAME down|up", 2, 2, true, &D::RunKey},
        {"pad", "pad connect|disconnect [xbox|playstation|nintendo|generic]", 1, 2, true,
         &D::RunPad},
        {"pad-button", "pad-button NAME down|up", 2, 2, true, &D::RunPadButton},
        {"pad-stick", "pad-stick left|right X Y", 3, 3, true, &D::RunPadStick},
        {"reward", "reward complete|cancel", 1, 1, true, &D::RunReward},
        {RESTART_LINE, RESTART_LINE, 0, 0, true, &D::RunRestart},
        {"set-pref", "set-pref KEY int|float|string VALUE", 3, 3, false, &D::RunSetPref},
        {"delete-pref", "delete-pref KEY", 1, 1, false, &D::RunDeletePref},
        {"expect-scene", "expect-scene NAME", 1, 1, false, &D::ExpectScene},
        {"expect-active", "expect-active PATH true|false", 2, 2, false, &D::ExpectActive},
        {"expect-enabled", "expect-enabled PATH COMPONENT true|false", 3, 3, false,
         &D::ExpectEnabled},
        {"expect-position", "expect-position PATH world|screen X Y [TOLERANCE]", 4, 5, false,
         &D::ExpectPosition},
        {"expect-visible", "expect-visible PATH true|false", 2, 2, false, &D::ExpectVisible},
        {"expect-text", "expect-text PATH TEXT", 2, 2, false, &D::ExpectText},
        {"expect-pref", "expect-pref KEY VALUE", 2, 2, false, &D::ExpectPref},
        {"expect-no-pref", "expect-no-pref KEY", 1, 1, false, &D::ExpectNoPref},
        {"expect-log", "expect-log TEXT", 1, 1, false, &D::ExpectLog},
        {"expect-host-state", "expect-host-state CODE", 1, 1, false, &D::ExpectHostState},
        {"expect-toast", "expect-toast TEXT", 1, 1, false, &D::ExpectToast},
        {"expect-count", "expect-count PATH N", 2, 2, false, &D::ExpectCount},
        {"expect-focus", "expect-focus NAME", 1, 1, false, &D::ExpectFocus},
        {"dump-tree", "dump-tree FILE", 1, 1, false, &D::RunDumpTree},
        {"dump-prefs", "dump-prefs FILE", 1, 1, false, &D::RunDumpPrefs},
        {"screenshot", "screenshot FILE", 1, 1, false, &D::RunScreenshot},
        {"quit", "quit", 0, 0, false, &D::RunQuit},
    };
    // Returned by reference; a copy would leave FindDriverCommand handing out pointers into a dead
    // vector.
    return table;
}

// Compares whole names with case, row by row, so with two rows of one name the first would win.
// The result points into the static table and is not the caller's to free.
const DriverCommand* FindDriverCommand(std::string_view name) {
    for (const DriverCommand& command : DriverCommandTable()) {
        if (command.name == name) return &command;
    }
    return nullptr;
}

// Builds the text in row order, so the first two rows give advance SECONDS, then frames N, each in
// its own backticks.
std::string DriverCommandList() {
    std::string list;
    for (const DriverCommand& command : DriverCommandTable()) {
        if (!list.empty()) list += ", ";
        list += "`" + std::string(command.usage) + "`";
    }
    return list + ".";
}
