// App: one run of trio, from command line to the last frame (see App.h).
#include "app/App.h"

#include <SDL.h>

#include <ctime>
#include <filesystem>
#include <iostream>

#include "app/Driver.h"
#include "app/FrameStatsFile.h"
#include "app/Games.h"
#include "app/Platform.h"
#include "app/Script.h"
#include "app/WindowSettings.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/DrawnSizes.h"
#include "platform/render/EventPump.h"
#include "platform/render/Gamepads.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/store/Prefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UI.h"
#include "shell/FrameMeter.h"
#include "shell/GameSettings.h"

namespace {

// Takes a run from parsed options to an exit code. Run calls Start, which brings up the log,
// resources, window, renderer, audio, store and engine in that order, then picks one way to play:
// a script, the demo tour or the interactive loop. All three play through Frame, so the length of
// a frame is decided in one place, FrameSeconds. Runs that are headless or have no real display
// get the fixed step below, which keeps them independent of the machine's speed. Stop takes
// everything down again and acts only after a Start that succeeded.
constexpr double HEADLESS_FRAME_SECONDS = 1.0 / 60.0;
// A frame that takes longer than this in a window (a drag of the window, a breakpoint) is
// counted as this long, so real-time countdowns do not leap.
constexpr double MAX_REAL_FRAME_SECONDS = 0.25;

// A folder set in the options is used as it is. Otherwise the name carries the local time down to
// the second, so tours started in different seconds do not mix their pictures.
std::string DemoFolder(const AppOptions& options) {
    if (!options.demoDir.empty()) return options.demoDir;
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    return (std::filesystem::temp_directory_path() / ("trio-demo-" + std::string(stamp))).string();
}

}  // namespace

App::App(AppOptions options) : _options(std::move(options)) {}

App::~App() {
    Stop();
}

bool App::Start() {
    Log::SetEchoLevel(Log::ParseLevel(_options.logLevel).value_or(LogLevel::Info));
    if (!_options.log.empty() && !Log::OpenFile(_options.log)) {
        std::cerr << "cannot open the log file " << _options.log << std::endl;
    }
    const std::string data = _options.data.empty() ? TRIO_DATA_DIR : _options.data;
    const std::string assets = _options.assets.empty() ? TRIO_ASSETS_DIR : _options.assets;
    Resources::SetSearchRoots({data, assets});
    UI::Install();
    Tweens::Install();
    Physics2D::Install();

    const bool offscreen = !_options.offscreenSize.empty();
    const bool wantWindow = !_options.headless && !offscreen;
    WindowOptions windowOptions;
    // Headless runs draw nothing per frame; a screenshot draws its frame on demand. A run
    // that records drawn sizes draws every frame offscreen, or there would be nothing to see;
    // so does a run asked to draw offscreen at a size of its own (to measure drawing).
    windowOptions.backend = wantWindow                                  ? RenderBackend::Window
                            : _options.drawnSizes.empty() && !offscreen ? RenderBackend::Null
                                                                        : RenderBackend::Offscreen;
    if (offscreen && !Window::ParseSize(_options.offscreenSize, windowOptions.offscreenWidth,
                                        windowOptions.offscreenHeight)) {
        Log::Warning("--offscreen " + _options.offscreenSize + " is not WxH; using 1920x1080");
        windowOptions.offscreenWidth = 1920;
        windowOptions.offscreenHeight = 1080;
    }
    if (!Window::ParseSize(_options.windowSize, windowOptions.width, windowOptions.height)) {
        Log::Warning("--window " + _options.windowSize + " is not WxH; using 1280x720");
        windowOptions.width = 1280;
        windowOptions.height = 720;
    }
    windowOptions.renderer = ParseRendererChoice(_options.renderer);
    _window = std::make_unique<Window>();
    const WindowOpenResult opened = _window->Open(windowOptions);
    if (!opened.ok) {
        Log::Error("no window or offscreen renderer could be opened");
        return false;
    }
    _realDisplay = opened.realDisplay;
    _renderer = std::make_unique<Renderer>(*_window);
    _renderer->Start();

    // The sound device opens after the first frame is shown: some machines take a tenth of
    // a second to find out they have no sound card.
    if (_options.headless || !_realDisplay) {
        Audio::Install(Audio::Backend::Silent);
    } else {
        Audio::Install(Audio::Backend::Mixer, Audio::Opening::AfterFirstFrame);
    }
    if (!Prefs::OpenFile(_options.prefs.empty() ? DefaultPrefsPath() : _options.prefs)) {
        Log::Warning("progress of this run is kept in memory only");
    }
    Engine::Init(_options.seed.value_or(static_cast<uint32_t>(std::time(nullptr))));
    FrameMeter::Install();
    // Headless runs take only the driver's virtual pad, so a pad on the machine changes nothing.
    Gamepads::Install(/*onlyVirtual=*/_options.headless || !_realDisplay);
    if (!_options.frameStats.empty()) FrameStatsFile::Open(_options.frameStats);
    if (!_options.drawnSizes.empty()) DrawnSizes::Start();
    RegisterGames(_options);
    if (_realDisplay && wantWindow) {
        GameSettings::Load();  // the window's size and full screen are needed before any scene
        WindowSettings::Apply(*_window, _options.windowSize != AppOptions{}.windowSize);
    }
    _started = true;
    return true;
}

void App::Stop() {
    if (!_started) return;
    _started = false;
    Engine::Shutdown();  // modules drop their per-run state on its shutdown hook
    Prefs::Close();      // a clean exit keeps what was not saved yet
    if (DrawnSizes::recording()) {
        DrawnSizes::Stop();
        DrawnSizes::MergeInto(_options.drawnSizes);
    }
    // The sound device may still be opening on its thread, which starts and stops SDL's
    // shared subsystems too: Audio waits for it before the pads' subsystem is stopped.
    Audio::Shutdown();
    Gamepads::Shutdown();
    if (_renderer) _renderer->Stop();
    _renderer.reset();
    WindowSettings::Detach();
    if (_window) _window->Close();
    _window.reset();
    Log::CloseFile();
}

void App::LoadFirstScene() {
    const std::string first = _options.scene.empty() ? StartSceneName() : _options.scene;
    // A scene name that cannot be loaded, such as a mistyped one, falls back to the first
    // registered scene. With no scene registered, nothing is loaded.
    if (!SceneManager::LoadNow(first)) {
        const auto names = SceneManager::RegisteredNames();
        if (!names.empty()) SceneManager::LoadNow(names.front());
    }
}

// Measures the time since the previous call, so it must be called once per frame. The first call
// has no earlier counter and answers 1/60 s; after a three-second stall the answer is 0.25, not 3.
double App::FrameSeconds() {
    if (_options.headless || !_realDisplay) return HEADLESS_FRAME_SECONDS;
    const unsigned long long now = SDL_GetPerformanceCounter();
    double seconds = HEADLESS_FRAME_SECONDS;
    if (_lastCounter != 0) {
        seconds = static_cast<double>(now - _lastCounter) /
                  static_cast<double>(SDL_GetPerformanceFrequency());
    }
    _lastCounter = now;
    return std::min(seconds, MAX_REAL_FRAME_SECONDS);
}

void App::Frame() {
    if (_realDisplay) {
        PumpEvents();
        if (_window && !_options.headless) WindowSettings::Remember(*_window);
    }
    Engine::RunFrame(FrameSeconds());
}

int App::RunInteractive() {
    LoadFirstScene();
    RunMainLoop([this] {
        // Asked before the frame, so a quit seen while pumping events ends the loop without
        // playing another frame.
        if (QuitRequested()) return false;
        Frame();
        return true;
    });
    return 0;
}

int App::RunScript() {
    ScriptError error;
    auto script = Script::Load(_options.script, error);
    if (!script) {
        std::cerr << "FAIL line " << error.line << ": " << error.message << std::endl;
        std::cerr << "0 passed, 1 failed" << std::endl;
        return 1;
    }
    DriverHost host;
    host.runFrame = [this] { Frame(); };
    host.realTime = [] { return Time::unscaledTimeAsDouble(); };
    host.screenshot = [this](const std::string& path) { return _renderer->Screenshot(path); };
    host.quitRequested = [this] { return _realDisplay && QuitRequested(); };
    host.restart = [this] {
        // As a new run of the program would: nothing of the last one but the store's file.
        Stop();
        Log::ClearHistory();
        return Start();
    };
    host.loadFirstScene = [this] { LoadFirstScene(); };
    Driver driver(std::move(*script), host, std::cerr);
    driver.ApplyLeadingPrefs();
    LoadFirstScene();
    const DriverResult result = driver.Run();
    return result.ok() ? 0 : 1;
}

int App::RunDemo() {
    const std::string folder = DemoFolder(_options);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    LoadFirstScene();
    int shot = 0;
    auto capture = [&](const std::string& label) {
        char name[64];
        // The running number keeps the two visits to Main in separate files and sorts the pictures
        // in tour order. A skipped scene uses up no number.
        std::snprintf(name, sizeof name, "%02d-%s.png", ++shot, label.c_str());
        _renderer->Screenshot((std::filesystem::path(folder) / name).string());
    };
    // Counts frames rather than measured time: two seconds are about 120 frames, which last longer
    // or shorter when a real display sets the pace.
    auto run = [&](double seconds) {
        for (double t = 0; t < seconds; t += HEADLESS_FRAME_SECONDS)
            Frame();
    };
    run(1.0);
    capture(SceneManager::ActiveSceneName());
    // Visit every scene that exists, in the order a player meets them.
    for (const char* scene : {"Main", "KovaniGame", "WeaponUpgrade", "Game", "Main"}) {
        if (!SceneManager::IsRegistered(scene)) continue;
        SceneManager::LoadScene(scene);
        run(2.0);
        capture(scene);
    }
    std::cout << "demo tour: screenshots saved in " << folder << std::endl;
    return 0;
}

int App::Run() {
    if (!Start()) return 1;
    int code = 0;
    // A script wins over the demo option when both are given. A headless run with neither goes to
    // the interactive loop.
    if (!_options.script.empty()) {
        code = RunScript();
    } else if (_options.demo || (!_options.headless && !_realDisplay)) {
        if (!_options.demo)
            std::cout << "no display could be opened; playing the demo tour instead" << std::endl;
        code = RunDemo();
    } else {
        code = RunInteractive();
    }
    Stop();
    return code;
}
