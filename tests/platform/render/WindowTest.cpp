// Opening the window: when nobody can see it, the program is told so and renders offscreen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/render/Window.h"
#include "support/ScratchDir.h"

namespace {

/// Sets (or clears) an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // The old value is copied into a string because the pointer from getenv may stop being
        // valid once the variable is changed.
        if (const char* old = std::getenv(name)) _old = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // An empty _old means the variable did not exist, which is not the same as existing with an
    // empty value, so it is removed rather than set to "".
    ~ScopedEnv() {
        if (_old) {
            setenv(_name, _old->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

private:
    // The pointer is stored without a copy, so the name must outlive this object; the string
    // literals used here do.
    const char* _name;
    std::optional<std::string> _old;
};

#ifdef __EMSCRIPTEN__
TEST(Window, APageAlwaysHasItsCanvasToShowTheGameOn) {
    ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    EXPECT_TRUE(Window::DisplayAvailable());
}
#endif

TEST(Window, DisplayCountsAsAvailableOnlyWithARealDriverOrADisplay) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the desktop's rule; a page always has its canvas";
#endif
    struct Case {
        const char* driver;
        const char* display;
        bool available;
    };
    // A named driver settles the matter by itself: "dummy" loses even with a display set, and
    // "x11" wins without one. Only when no driver is named does DISPLAY decide.
    for (Case c :
         {Case{"dummy", ":0", false}, Case{"offscreen", nullptr, false}, Case{"x11", nullptr, true},
          Case{nullptr, nullptr, false}, Case{nullptr, ":99", true}}) {
        ScopedEnv driver("SDL_VIDEODRIVER", c.driver);
        ScopedEnv display("DISPLAY", c.display);
        // Cleared for every case, so that the desktop session the tests happen to run in cannot
        // sway the result.
        ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
        EXPECT_EQ(Window::DisplayAvailable(), c.available)
            << (c.driver ? c.driver : "(no driver)") << " "
            << (c.display ? c.display : "(no display)");
    }
}

TEST(Window, WithoutADisplayAWindowedOpenFallsBackToOffscreenAndSaysSo) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "a page always has its canvas";
#endif
    ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    LogCapture log;
    // A size that matches neither the request nor the expected result, so the 1920x1080 checked
    // below must have been set by Open.
    Screen::SetSize(10, 10);
    Window window;
    WindowOptions options;  // the Window back end, 1280x720
    const WindowOpenResult opened = window.Open(options);
    EXPECT_TRUE(opened.ok);
    EXPECT_FALSE(opened.realDisplay);
    EXPECT_EQ(opened.backend, RenderBackend::Offscreen);
    EXPECT_NE(window.sdlRenderer(), nullptr);
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
    EXPECT_TRUE(log.Contains("no display"));
    window.Close();
    EXPECT_EQ(window.sdlRenderer(), nullptr);
    EXPECT_EQ(Window::current(), nullptr);
}

TEST(Window, SizeOptionParsesWidthByHeightAndRejectsTheRest) {
    int w = 0, h = 0;
    EXPECT_TRUE(Window::ParseSize("1280x720", w, h));
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    // After the empty string, these cover a missing part, a zero or negative side, letters inside
    // or after a number, and a side out of range.
    for (const char* bad :
         {"", "1280", "x720", "1280x", "0x720", "-5x5", "12a0x720", "1280x720p", "99999x10"}) {
        EXPECT_FALSE(Window::ParseSize(bad, w, h)) << bad;
    }
}

}  // namespace

TEST(RendererChoice, AutoTakesTheSoftwareRendererOnlyWhenTheGpuRunsOnTheCpu) {
    const struct {
        const char* option;
        const char* glRenderer;  // what the probe read ("" when no GL context could be made)
        bool software;
    } cases[] = {
        {"auto", "llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"auto", "softpipe", true},
        {"auto", "Software Rasterizer", true},
        {"auto", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"auto", "", false},  // no GL at all: the accelerated attempt falls back by itself
        {"software", "NVIDIA GeForce RTX 3060/PCIe/SSE2", true},
        {"accelerated", "llvmpipe (LLVM 15.0.6, 256 bits)", false},
        {"bogus", "llvmpipe", true},  // anything else is auto
    };
    for (const auto& c : cases) {
        // An explicit "software" or "accelerated" wins over the probed name; the name matters for
        // "auto" and for unknown options, which parse to it.
        EXPECT_EQ(UseSoftwareRenderer(ParseRendererChoice(c.option), c.glRenderer), c.software)
            << c.option << " / " << c.glRenderer;
    }
}

TEST(RendererChoice, OnlyADeviceAGpuDriverDrawsThroughCountsAsAGpu) {
    const struct {
        std::vector<const char*>
            entries;  // files under the device folder ("dri/" makes the folder)
        bool gpu;
    } cases[] = {
        {{}, false},
        {{"null", "tty0", "shm/"}, false},
        {{"dri/"}, false},  // an empty DRM folder
        {{"dri/", "dri/by-path/"}, false},
        {{"dri/", "dri/card0"}, true},
        {{"dri/", "dri/renderD128"}, true},
        {{"nvidia0"}, true},
        {{"nvidiactl"}, true},
        {{"dxg"}, true},
    };
    for (const auto& c : cases) {
        ScratchDir dev("trio-dev");
        ASSERT_FALSE(dev.Path().empty());
        std::string listed;
        // Copying each C string into a std::string is what lets the += and ends_with below work.
        for (const std::string entry : c.entries) {
            listed += entry + " ";
            // A trailing slash marks a folder. It must be listed before the files in it, since
            // ofstream does not create missing parents: "dri/" comes before "dri/card0".
            if (entry.ends_with('/')) {
                std::filesystem::create_directories(dev.File(entry));
            } else {
                // These are plain empty files rather than device nodes, so the check has to go by
                // names alone.
                std::ofstream(dev.File(entry)) << "";
            }
        }
        EXPECT_EQ(HasGpuDevice(dev.Path()), c.gpu) << listed;
    }
    // A folder that is not there counts as having no device instead of raising an error.
    EXPECT_FALSE(HasGpuDevice("/no/such/folder"));
}
