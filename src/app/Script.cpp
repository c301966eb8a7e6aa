// Script: splitting, checking and loading automation scripts (see Script.h).
#include "app/Script.h"

#include <fstream>
#include <map>
#include <sstream>

namespace {

struct Arity {
    int min;
    int max;
};

// Every command of the language with the number of arguments it takes.
const std::map<std::string, Arity>& Commands() {
    static const std::map<std::string, Arity> commands = {
        {"advance", {1, 1}},       {"frames", {1, 1}},
        {"click", {1, 1}},         {"touch", {4, 4}},
        {"touch-at", {3, 5}},      {"key", {2, 2}},
        {"reward", {1, 1}},        {"set-pref", {3, 3}},
        {"delete-pref", {1, 1}},   {"expect-scene", {1, 1}},
        {"expect-active", {2, 2}}, {"expect-text", {2, 2}},
        {"expect-pref", {2, 2}},   {"expect-no-pref", {1, 1}},
        {"expect-log", {1, 1}},    {"expect-host-state", {1, 1}},
        {"expect-toast", {1, 1}},  {"expect-count", {2, 2}},
        {"dump-tree", {1, 1}},     {"dump-prefs", {1, 1}},
        {"screenshot", {1, 1}},    {"quit", {0, 0}},
    };
    return commands;
}

}  // namespace

bool CommandRunsFrames(const std::string& name) {
    return name == "advance" || name == "frames" || name == "click" || name == "touch" ||
           name == "touch-at" || name == "key" || name == "reward";
}

bool SplitScriptLine(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        if (i >= line.size() || line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    word += line[i++];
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

std::optional<Script> Script::Parse(const std::string& text, ScriptError& error) {
    Script script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::vector<std::string> words;
        if (!SplitScriptLine(line, words)) {
            error = {number, "unclosed quote"};
            return std::nullopt;
        }
        if (words.empty()) continue;
        auto it = Commands().find(words[0]);
        if (it == Commands().end()) {
            error = {number, "unknown command '" + words[0] + "'"};
            return std::nullopt;
        }
        const int argc = static_cast<int>(words.size()) - 1;
        if (argc < it->second.min || argc > it->second.max) {
            error = {number,
                     "'" + words[0] + "' takes " + std::to_string(it->second.min) +
                         (it->second.max != it->second.min ? " to " + std::to_string(it->second.max)
                                                           : "") +
                         " arguments, got " + std::to_string(argc)};
            return std::nullopt;
        }
        ScriptCommand command{number, words[0], {words.begin() + 1, words.end()}};
        script.commands.push_back(std::move(command));
    }
    return script;
}

std::optional<Script> Script::Load(const std::string& path, ScriptError& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = {0, "cannot read script " + path};
        return std::nullopt;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return Parse(buffer.str(), error);
}
