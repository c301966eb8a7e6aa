// Script: the automation driver's language, parsed before anything runs.
//
// One command per line; '#' starts a comment; blank lines are ignored; "double quotes" hold
// arguments with spaces (UTF-8; \" \\ \n and \t stand for a quote, a backslash, a line break
// and a tab). The one comment that counts is a line "# restart": the program stops there and
// runs the rest of the script in a fresh start on the same store (the line is the command
// table's "# restart" row). Every command and its argument count is checked at load time
// against the driver's command table (DriverCommands.h), so a script with an unknown command
// fails with its line number before the game starts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct DriverCommand;

/// The line that ends one start of the program within a script.
inline constexpr std::string_view RESTART_LINE = "# restart";

struct ScriptCommand {
    int line = 0;                            // 1-based line in the script file
    std::string name;                        // "click", "expect-text", ...
    std::vector<std::string> args;           // arguments with quotes removed
    const DriverCommand* command = nullptr;  // its row of the command table
};

struct ScriptError {
    int line = 0;
    std::string message;
};

struct Script {
    std::vector<ScriptCommand> commands;

    /// Parses script text; on failure `error` says where and why.
    static std::optional<Script> Parse(const std::string& text, ScriptError& error);
    /// Reads and parses a script file.
    static std::optional<Script> Load(const std::string& path, ScriptError& error);
};

/// Splits one line into words, honouring double quotes; false on an unclosed quote.
bool SplitScriptLine(const std::string& line, std::vector<std::string>& words);
