// DriverCommands: the automation driver's language as one table — each command's name, its
// usage as the README lists it, how many arguments it takes, whether it runs frames and the
// Driver member that runs it. The script loader checks names and argument counts against it,
// the driver runs commands through it and a test holds the README's command list against it,
// so a new command is one new row.
//
// Depends on: Script (ScriptCommand); Driver is only named.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class Driver;
struct ScriptCommand;

struct DriverCommand {
    std::string_view name;   // "click", "expect-text", ...
    std::string_view usage;  // "click PATH": the name and its arguments, for the README
    int minArgs = 0;
    int maxArgs = 0;
    bool runsFrames = false;  // store lines before the first of these apply before the start
    void (Driver::*run)(const ScriptCommand&) = nullptr;
};

/// Every command of the language, in the README's order.
const std::vector<DriverCommand>& DriverCommandTable();
/// The command of that name, or null.
const DriverCommand* FindDriverCommand(std::string_view name);
/// The README's list of commands: each usage in backticks, joined by ", ", ending in ".".
std::string DriverCommandList();
