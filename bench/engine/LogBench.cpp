// Cost of one log line as the games write them: an info line echoed to stderr (pointed at
// /dev/null here, as a terminal or the browser console would take it) against a debug line,
// which is kept in the history like every line but not echoed. A debug line must not cost
// more than an info line.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/engine/Log.h"

namespace {

/// Points stderr at /dev/null for as long as it lives.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        _saved = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        dup2(_saved, STDERR_FILENO);
        close(_saved);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int _saved = -1;
};

void LogLines(benchmark::State& state, LogLevel level) {
    QuietStderr quiet;
    Log::ClearHistory();
    Log::SetEchoLevel(LogLevel::Info);
    const std::string uuid = "20000002";
    int count = 0;
    for (auto _ : state)
        Log::Write(level, "[AddPropCommand]: " + uuid + " " + std::to_string(++count % 7));
    state.SetItemsProcessed(state.iterations());
    Log::ClearHistory();
}

void BM_LogInfoLineEchoed(benchmark::State& state) {
    LogLines(state, LogLevel::Info);
}

void BM_LogDebugLine(benchmark::State& state) {
    LogLines(state, LogLevel::Debug);
}

}  // namespace

BENCHMARK(BM_LogInfoLineEchoed);
BENCHMARK(BM_LogDebugLine);
