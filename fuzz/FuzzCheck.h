// FuzzCheck: what the fuzz targets share — a property check that stops the run with a
// message, and a quiet log that does not grow while millions of inputs go through.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/engine/Log.h"

/// Stops the run (a crash to the fuzzer, a failure to the replay) when a property is broken.
#define FUZZ_CHECK(condition, what)                                                          \
    do {                                                                                     \
        if (!(condition)) {                                                                  \
            std::fprintf(stderr, "property broken: %s (%s:%d)\n", what, __FILE__, __LINE__); \
            std::abort();                                                                    \
        }                                                                                    \
    } while (false)

/// Log lines go to the history only, and the history is emptied after every input.
class QuietFuzzLog {
public:
    QuietFuzzLog() { Log::SetEchoToStderr(false); }
    ~QuietFuzzLog() { Log::ClearHistory(); }
};

inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}
