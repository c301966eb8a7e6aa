// Script: splitting, checking and loading automation scripts (see Script.h).
#include "app/Script.h"

#include <fstream>
#include <sstream>

#include "app/DriverCommands.h"

namespace {

/// What a backslash and this character stand for inside quotes; 0 when they stand for
/// themselves (a backslash before any other character is kept).
char QuotedEscape(char c) {
    // Zero doubles as "no escape", which SplitScriptLine tests as false.
    switch (c) {
        case '"':
            return '"';
        case '\\':
            return '\\';
        case 'n':
            return '\n';
        case 't':
            return '\t';
        default:
            return 0;
    }
}

/// Whether the line is the comment that starts the program afresh ("# restart").
bool IsRestartLine(std::string_view line) {
    // Trimming also drops the '\r' of a Windows line ending. The inside must match exactly: "#
    // restart" with two spaces stays an ordinary comment.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    return line == RESTART_LINE;
}

}  // namespace

// Quotes and '#' are special only where a word begins: click Panel#2 "a b" # note gives click,
// Panel#2 and a b. A closing quote ends its word even without a space after it, and "" gives an
// empty word, which still counts as an argument.
bool SplitScriptLine(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        // Checked only between words, which lets object paths such as Panel#2 go unquoted.
        if (i >= line.size() || line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                // The size check keeps a backslash that ends the line from reading past it; that
                // backslash is kept as text and the quote then counts as unclosed.
                if (c == '\\' && i < line.size() && QuotedEscape(line[i])) {
                    word += QuotedEscape(line[i++]);
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    word += c;
                }
            }
            if (!closed) return false;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return true;
}

// Stops at the first bad line and returns no partial script. Each line is split by itself, so a
// quoted argument can't run over a line end; it needs \n instead.
std::optional<Script> Script::Parse(const std::string& text, ScriptError& error) {
    Script script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before anything is skipped, so blank and comment lines keep the numbers in step
        // with the file.
        ++number;
        // Must come before the splitting, which would drop this line as a comment.
        if (IsRestartLine(line)) {
            const DriverCommand* restart = FindDriverCommand(RESTART_LINE);
            script.commands.push_back({number, std::string(RESTART_LINE), {}, restart});
            continue;
        }
        std::vector<std::string> words;
        if (!SplitScriptLine(line, words)) {
            error = {number, "unclosed quote"};
            return std::nullopt;
        }
        if (words.empty()) continue;
        const DriverCommand* known = FindDriverCommand(words[0]);
        if (!known) {
            error = {number, "unknown command '" + words[0] + "'"};
            return std::nullopt;
        }
        // The command's own name is not an argument.
        const int argc = static_cast<int>(words.size()) - 1;
        if (argc < known->minArgs || argc > known->maxArgs) {
            // With limits 1 and 2 and three arguments given, the message reads "takes 1 to 2
            // arguments, got 3"; equal limits show a single number.
            error = {number,
                     "'" + words[0] + "' takes " + std::to_string(known->minArgs) +
                         (known->maxArgs != known->minArgs ? " to " + std::to_string(known->maxArgs)
                                                           : "") +
                         " arguments, got " + std::to_string(argc)};
            return std::nullopt;
        }
        ScriptCommand command{number, words[0], {words.begin() + 1, words.end()}, known};
        script.commands.push_back(std::move(command));
    }
    return script;
}

std::optional<Script> Script::Load(const std::string& path, ScriptError& error) {
    // Binary mode leaves line endings as they are; the '\r' is dealt with by the line handling
    // above.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = {0, "cannot read script " + path};
        return std::nullopt;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // An empty file gives empty text, which parses to a script without commands, not to an error.
    return Parse(buffer.str(), error);
}
