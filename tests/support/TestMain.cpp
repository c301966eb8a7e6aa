// The main of every test program: pins the headless back ends before anything starts.
//
// CTest's ENVIRONMENT property does not survive gtest_discover_tests for lists, so the test
// programs set what they need themselves: no video or audio device, and sanitizer options.
#include <gtest/gtest.h>

#include <cstdlib>

extern "C" const char* __asan_default_options() {
    return "detect_leaks=1:abort_on_error=0";
}

// System libraries (fontconfig, SDL's drivers) keep caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libSDL2\nleak:libdbus\nleak:libX11\nleak:libasound\n"
           "leak:libpulse\nleak:libSDL2_ttf\nleak:libfreetype\nleak:libSDL2_mixer\n";
}

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
#ifdef TRIO_TEST_FONT_FILE
    setenv("TRIO_FONT_FILE", TRIO_TEST_FONT_FILE,
           0);  // the browser build's tests run outside the page
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
