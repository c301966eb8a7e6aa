// Log: the diagnostic log of the whole program.
//
// Every line is kept in memory, so tests and the automation driver can ask what has been
// written so far, goes to the log file when one is open, and reaches a capture hook that lets
// a test see lines as they happen. Only lines at or above the echo level (Info unless the
// command line or the page asks otherwise) are echoed to stderr, which in the browser is the
// console: per-event lines (one per refreshed slot, per swing, per pickup) are Debug, kept
// everywhere but not echoed, so a busy frame stays quiet and cheap while a test still sees
// everything. Game code formats its own messages; the mining game's lines begin with
// "[ClassName]: " by convention.
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Levels in rising order of weight.
enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    using Hook = std::function<void(LogLevel, const std::string&)>;

    /// Writes one line at the given level.
    static void Write(LogLevel level, std::string_view message);
    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    /// Also writes every following line to this file (appending). False if it cannot be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    /// Writes buffered output of the log file to disk (called once per frame).
    static void Flush();

    /// Whether stderr gets the lines (tests switch it off to keep their output readable).
    static void SetEchoToStderr(bool echo);
    /// Where echoed lines go: stderr, unless a test points them at a file of its own (null
    /// goes back to stderr).
    static void SetEchoStream(std::FILE* stream);
    /// The lowest level echoed to stderr; lines below it are only kept and written to the file.
    static void SetEchoLevel(LogLevel lowest);
    static LogLevel EchoLevel();
    /// "debug", "info", "warning" or "error"; none for any other text.
    static std::optional<LogLevel> ParseLevel(std::string_view name);

    /// Every line written so far, oldest first (at most the newest 100,000).
    static const std::vector<std::string>& History();
    /// True when some line written so far contains the text.
    static bool Contains(std::string_view text);
    static void ClearHistory();

    /// Installs a hook that sees every line; returns the previous one.
    static Hook SetHook(Hook hook);
};

/// Collects log lines for as long as it lives (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return _lines; }
    bool Contains(std::string_view text) const;
    /// Number of lines that contain the text.
    int Count(std::string_view text) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<std::string> _lines;
    Log::Hook _previous;
};
