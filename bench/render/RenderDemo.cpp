// render_demo: shows the renderer's test scene in a window, or writes screenshots headless.
//
//   render_demo [--window WxH] [--offscreen] [--frames N] [--screenshot FILE]
//
// With a display it opens a window and runs until closed (or N frames); without one, or
// with --offscreen, it renders into the 1920x1080 software target. --screenshot writes the
// frame after the last one as a PNG. Mouse and touch drive the scroll list, slider and buttons.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/EventPump.h"
#include "platform/render/Fonts.h"
#include "platform/render/RenderTestScene.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/UI.h"

int main(int argc, char** argv) {
    WindowOptions options;
    int frames = -1;
    std::string shot;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--window" && hasValue) {
            if (!Window::ParseSize(argv[++i], options.width, options.height)) {
                std::fprintf(stderr, "render_demo: --window wants WxH\n");
                return 2;
            }
        } else if (arg == "--offscreen") {
            options.backend = RenderBackend::Offscreen;
        } else if (arg == "--frames" && hasValue) {
            frames = std::atoi(argv[++i]);
        } else if (arg == "--screenshot" && hasValue) {
            shot = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: render_demo [--window WxH] [--offscreen] [--frames N] "
                         "[--screenshot FILE]\n");
            return 2;
        }
    }
    Engine::Init(1);
    Window window;
    const WindowOpenResult opened = window.Open(options);
    if (!opened.ok) return 1;
    if (!opened.realDisplay && frames < 0) frames = 30;  // nobody is watching: a short run
    Renderer renderer(window);
    renderer.Start();
    UI::Install();
    BuildRenderTestScene();
    Uint64 last = SDL_GetPerformanceCounter();
    for (int frame = 0; frames < 0 || frame < frames; ++frame) {
        if (!PumpEvents()) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        const double dt = opened.realDisplay
                              ? static_cast<double>(now - last) / SDL_GetPerformanceFrequency()
                              : 1.0 / 60;
        last = now;
        Engine::RunFrame(dt);
    }
    int status = 0;
    if (!shot.empty()) status = renderer.Screenshot(shot) ? 0 : 1;
    const RenderStats& s = renderer.stats();
    Log::Info("render_demo: " + std::to_string(s.sprites) + " sprites, " +
              std::to_string(s.images) + " images, " + std::to_string(s.texts) + " texts, " +
              std::to_string(s.textRasters) + " text rasters");
    renderer.Stop();
    Engine::Shutdown();
    window.Close();
    Fonts::Shutdown();
    return status;
}
