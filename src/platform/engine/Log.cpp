// Log: the program's diagnostic log and its captures (see Log.h).
#include "platform/engine/Log.h"

#include <cstdio>

namespace {

constexpr size_t MAX_HISTORY_LINES = 100000;

struct LogState {
    std::vector<std::string> history;
    Log::Hook hook;
    FILE* file = nullptr;
    bool echo = true;
    LogLevel echoLevel = LogLevel::Info;
    FILE* echoStream = nullptr;  // null: stderr
};

// The state is built on the first call, so code that logs during static initialisation already
// finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug: ";
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    // A string_view need not end in a null character, which %s relies on, so the text is copied
    // first.
    std::string line(message);
    if (s.echo && level >= s.echoLevel)
        std::fprintf(s.echoStream ? s.echoStream : stderr, "%s%s\n", Prefix(level), line.c_str());
    if (s.file) std::fprintf(s.file, "%s%s\n", Prefix(level), line.c_str());
    // Trimming in blocks spares a shift of the whole vector on each write: at 100,000 lines the
    // oldest 10,000 go, leaving 90,000 before the new one is added.
    if (s.history.size() >= MAX_HISTORY_LINES) {
        s.history.erase(s.history.begin(), s.history.begin() + MAX_HISTORY_LINES / 10);
    }
    // Kept without the level prefix, so searching the history for "error: " does not find lines by
    // level.
    s.history.push_back(line);
    if (s.hook) s.hook(level, line);
}

bool Log::OpenFile(const std::string& path) {
    // Closing first means a failed open leaves no log file, even if one was open before.
    CloseFile();
    State().file = std::fopen(path.c_str(), "a");
    return State().file != nullptr;
}

void Log::CloseFile() {
    if (State().file) std::fclose(State().file);
    State().file = nullptr;
}

void Log::Flush() {
    if (State().file) std::fflush(State().file);
}

void Log::SetEchoToStderr(bool echo) {
    State().echo = echo;
}

void Log::SetEchoStream(std::FILE* stream) {
    State().echoStream = stream;
}

void Log::SetEchoLevel(LogLevel lowest) {
    State().echoLevel = lowest;
}

LogLevel Log::EchoLevel() {
    return State().echoLevel;
}

std::optional<LogLevel> Log::ParseLevel(std::string_view name) {
    if (name == "debug") return LogLevel::Debug;
    if (name == "info") return LogLevel::Info;
    if (name == "warning") return LogLevel::Warning;
    if (name == "error") return LogLevel::Error;
    return std::nullopt;
}

// The reference is to the live list: a later Write can move or drop its strings, so copy what must
// last.
const std::vector<std::string>& Log::History() {
    return State().history;
}

bool Log::Contains(std::string_view text) {
    for (const auto& line : State().history) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

void Log::ClearHistory() {
    State().history.clear();
}

Log::Hook Log::SetHook(Hook hook) {
    Hook previous = std::move(State().hook);
    State().hook = std::move(hook);
    return previous;
}

LogCapture::LogCapture() {
    // The hook holds this object's address and passes each line on, so nested captures all receive
    // it.
    _previous = Log::SetHook([this](LogLevel level, const std::string& line) {
        _lines.push_back(line);
        if (_previous) _previous(level, line);
    });
}

LogCapture::~LogCapture() {
    // Captures must end in reverse order of creation, since each puts back the hook it found.
    Log::SetHook(std::move(_previous));
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const auto& line : _lines) {
        // A line counts once however often it holds the text; an empty text matches every line.
        if (line.find(text) != std::string::npos) ++n;
    }
    return n;
}
