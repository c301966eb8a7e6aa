// Renderer: the frame hook, the order of the passes, and screenshots (see Renderer.h).
#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/render/FrameContext.h"
#include "platform/render/RenderResources.h"
#include "platform/render/SoftTarget.h"
#include "platform/render/TextCache.h"
#include "platform/render/TtfTextMeasurer.h"
#include "platform/render/Window.h"

namespace {

// Not owned: Start sets it, and Stop clears it only while it still points at the renderer being
// stopped.
Renderer* s_active = nullptr;

// Reads back whatever the target holds now, so it must run after Draw and before the frame is
// presented.
bool SavePng(const DrawTarget& target, const std::string& path) {
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, target.width, target.height, 24, SDL_PIXELFORMAT_RGB24);
    if (!shot) {
        Log::Error(std::string("Screenshot: cannot make a surface: ") + SDL_GetError());
        return false;
    }
    bool ok = SDL_RenderReadPixels(target.sdl, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels,
                                   shot->pitch) == 0;
    if (!ok) Log::Error(std::string("Screenshot: cannot read the frame: ") + SDL_GetError());
    if (ok) {
        // A folder that cannot be made is not reported here: the save below then fails and logs
        // the path.
        std::error_code ec;
        const std::filesystem::path parent = std::filesystem::path(path).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        ok = IMG_SavePNG(shot, path.c_str()) == 0;
        if (!ok) Log::Error("Screenshot: cannot write " + path + ": " + IMG_GetError());
    }
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace

struct Renderer::State {
    Window* window = nullptr;
    // The engine's hook number, or -1 while stopped.
    int hook = -1;
    TextCache texts;
    RenderStats stats;
    long frame = 0;

    // Built anew for each draw, so a changed window size or renderer is picked up by the next one.
    DrawTarget WindowTarget() const {
        DrawTarget t;
        t.sdl = window->sdlRenderer();
        t.life = window->rendererLife();
        t.width = window->drawableWidth();
        t.height = window->drawableHeight();
        t.software = IsSoftwareRenderer(t.sdl);
        t.format = window->pixelFormat();
        if (t.software) t.surface = window->softwareSurface();
        return t;
    }
    void Draw(const DrawTarget& target);
};

void Renderer::State::Draw(const DrawTarget& target) {
    if (!target.sdl) return;
    ++frame;
    // The other counts restart at zero each frame; this one is a running total, kept readable
    // during the passes until the cache's own count replaces it below.
    const long rasters = stats.textRasters;
    stats = RenderStats{};
    stats.textRasters = rasters;
    FrameContext ctx;
    ctx.target = target;
    ctx.camera = Camera::main();
    ctx.stats = &stats;
    ctx.texts = &texts;
    ctx.frame = frame;
    const SDL_Color bg = ToSdlColor(ctx.camera ? ctx.camera->backgroundColor : Color::black());
    SDL_RenderSetClipRect(target.sdl, nullptr);
    SDL_SetRenderDrawBlendMode(target.sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(target.sdl, bg.r, bg.g, bg.b, 255);
    if (!SoftClear(target, bg)) SDL_RenderClear(target.sdl);
    // The renderer keeps its blend mode between calls, so it is set back here for the passes to
    // start with blending on.
    SDL_SetRenderDrawBlendMode(target.sdl, SDL_BLENDMODE_BLEND);
    DrawWorld(ctx);
    DrawCanvases(ctx);
    SoftBeforeSdl(target);  // a frame that drew nothing is still cleared
    // Evicting comes after both passes have taken their texts, and before the counts, which
    // describe what stays in the cache.
    texts.Evict(frame);
    stats.textRasters = texts.rasterCount();
    stats.cachedTexts = static_cast<int>(texts.size());
    stats.keptRasters = static_cast<int>(texts.sharedCount());
}

Renderer::Renderer(Window& window) : _s(std::make_unique<State>()) {
    _s->window = &window;
}

Renderer::~Renderer() {
    // The hook's lambda holds this pointer, so it must be gone before the state is destroyed.
    Stop();
}

Renderer* Renderer::active() {
    return s_active;
}

void Renderer::Start() {
    // A second Start changes nothing, not even the active renderer: after A, B, then A again, B
    // stays active.
    if (_s->hook >= 0) return;
    RenderResources::Install();
    TtfTextMeasurer::Install();
    _s->hook = Engine::AddHook(FramePhase::Render, [this] {
        if (!_s->window->sdlRenderer()) return;  // the null back end draws nothing
        DrawFrame();
        _s->window->Present();
    });
    s_active = this;
}

void Renderer::Stop() {
    if (_s->hook >= 0) Engine::RemoveHook(_s->hook);
    _s->hook = -1;
    // With A started before B, stopping A leaves B active, while stopping B leaves null rather
    // than going back to A.
    if (s_active == this) s_active = nullptr;
}

void Renderer::DrawFrame() {
    if (_s->window->sdlRenderer()) _s->Draw(_s->WindowTarget());
}

bool Renderer::Screenshot(const std::string& path) {
    if (_s->window->sdlRenderer()) {
        const DrawTarget target = _s->WindowTarget();
        // Counts as a frame of its own: it advances the frame number and replaces the stats.
        _s->Draw(target);
        return SavePng(target, path);
    }
    // No window to draw in: a software renderer on a surface of the screen's size.
    const OffscreenTarget temp(Screen::width(), Screen::height());
    if (!temp.target.sdl) {
        Log::Error(std::string("Screenshot: cannot make an offscreen renderer: ") + SDL_GetError());
        return false;
    }
    _s->Draw(temp.target);
    return SavePng(temp.target, path);
}

const RenderStats& Renderer::stats() const {
    // A reference into the live state, so its values change with the next draw; copy it to compare
    // frames.
    return _s->stats;
}
