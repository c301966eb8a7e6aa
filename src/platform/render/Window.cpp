// Window: opening and closing the three back ends (see Window.h).
#include "platform/render/Window.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/render/DrawPrimitives.h"
#ifdef __EMSCRIPTEN__
#include "platform/render/PagePointer.h"
#endif

namespace {

// Takes a window from Open through drawing to Close. Open first closes whatever this object held,
// tries the real window, drops to the offscreen surface when no display is reachable or OpenReal
// fails, and records what it got. The free functions and helpers near the top mostly decide which
// SDL renderer a real window gets. Both drawing back ends finish by calling UpdateScreenSize, so
// Screen has drawable pixels before the first frame. Close copes with partly opened state, so
// OpenReal can call it when a step fails. s_current is the last window opened successfully, and
// only that window's own Close clears it.
Window* s_current = nullptr;

bool IsHeadlessDriver(const char* driver) {
    return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

// A variable set to an empty string counts as not set.
bool EnvSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

/// The GL_RENDERER string of a throw-away hidden OpenGL window ("" when none can be made).
std::string ProbeGlRenderer() {
    // Creating the probe needs SDL's video subsystem, which OpenReal starts before it calls
    // ChooseSoftware.
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!probe) return "";
    std::string name;
    if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
        using GetString = const unsigned char* (*)(unsigned int);
        constexpr unsigned int GL_RENDERER_NAME = 0x1F01;  // GL_RENDERER
        // Looked up through SDL at run time, which is possible only while the context exists and
        // spares this file the GL headers.
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* text = getString ? getString(GL_RENDERER_NAME) : nullptr;
        // Copied before the context goes, because the string belongs to the GL implementation.
        if (text) name = reinterpret_cast<const char*>(text);
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(probe);
    return name;
}

/// Whether the window should use the software renderer, probing the GPU on auto.
bool ChooseSoftware(const WindowOptions& options) {
    // The hint outranks options.renderer: with "software" set, even an Accelerated request returns
    // true here. SDL also reads this hint from the environment.
    const char* renderDriver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (renderDriver && std::strcmp(renderDriver, "software") == 0) return true;
    // An explicit choice is settled without a probe; the empty name passed on is not looked at in
    // that case.
    if (options.renderer != RendererChoice::Auto) {
        return UseSoftwareRenderer(options.renderer, "");
    }
#ifdef __linux__
    // The probe loads the whole GL stack (a tenth of a second and more with llvmpipe); where
    // no GPU device exists its answer can only be a CPU rasteriser. Indirect GLX draws on the
    // display's GPU, so it is still asked.
    if (!EnvSet("LIBGL_ALWAYS_INDIRECT") && !HasGpuDevice("/dev")) {
        Log::Info("Window: no GPU device found; using the software renderer");
        return true;
    }
#endif
    const std::string gl = ProbeGlRenderer();
    const bool software = UseSoftwareRenderer(options.renderer, gl);
    if (software)
        Log::Info("Window: the GPU is " + gl + " on the CPU; using the software renderer");
    return software;
}

}  // namespace

// The match is exact and case-sensitive, so "Software" gives Auto just as an empty name does.
RendererChoice ParseRendererChoice(std::string_view name) {
    if (name == "software") return RendererChoice::Software;
    if (name == "accelerated") return RendererChoice::Accelerated;
    return RendererChoice::Auto;
}

// Searches a lower-cased copy for known names anywhere in the string, so "Gallium on LLVMPIPE"
// matches "llvmpipe". An empty string matches nothing, which makes Auto choose the accelerated
// renderer when the probe got no name.
bool IsSoftwareRasteriser(std::string_view glRenderer) {
    std::string lower(glRenderer);
    // std::tolower is undefined for negative values, hence the cast through unsigned char.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* name :
         {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe", "swiftshader"}) {
        if (lower.find(name) != std::string::npos) return true;
    }
    return false;
}

bool HasGpuDevice(const std::string& devRoot) {
    namespace fs = std::filesystem;
    // Passing an error_code keeps the filesystem calls from throwing; a missing dri directory
    // simply ends the loop below before its first step.
    std::error_code error;
    for (const char* device : {"nvidia0", "nvidiactl", "dxg"}) {
        if (fs::exists(fs::path(devRoot) / device, error)) return true;
    }
    for (fs::directory_iterator it(fs::path(devRoot) / "dri", error), end; !error && it != end;
         it.increment(error)) {
        // Prefixes are compared because the nodes are numbered, as in card0 or renderD128.
        const std::string name = it->path().filename().string();
        if (name.starts_with("card") || name.starts_with("renderD")) return true;
    }
    return false;
}

bool UseSoftwareRenderer(RendererChoice choice, std::string_view probedGlRenderer) {
    switch (choice) {
        case RendererChoice::Software:
            return true;
        case RendererChoice::Accelerated:
            return false;
        case RendererChoice::Auto:
            return IsSoftwareRasteriser(probedGlRenderer);
    }
    return false;
}

Window::Window() = default;

Window::~Window() {
    Close();
}

Window* Window::current() {
    return s_current;
}

bool Window::DisplayAvailable() {
#ifdef __EMSCRIPTEN__
    return true;  // a page always has its canvas
#endif
    // An explicit driver decides alone: with SDL_VIDEODRIVER=dummy the answer is false even if
    // DISPLAY is set.
    if (EnvSet("SDL_VIDEODRIVER")) return !IsHeadlessDriver(std::getenv("SDL_VIDEODRIVER"));
    return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY");
}

// For "1280x720" the separator is at index 4, the first number must end exactly there and the
// second at the end of the text. Width and height are written only on success, so callers keep
// their defaults otherwise.
bool Window::ParseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find_first_of("xX");
    // Rejects a missing separator and an empty side, as in "x720" or "1280x".
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    char* end = nullptr;
    const long w = std::strtol(text.c_str(), &end, 10);
    if (end != text.c_str() + x) return false;
    const long h = std::strtol(text.c_str() + x + 1, &end, 10);
    // The upper limit of 16384 is tested while the values are still long, so the casts to int
    // below cannot lose anything.
    if (*end != '\0' || w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

WindowOpenResult Window::Open(const WindowOptions& options) {
    Close();
    WindowOpenResult result;
    RenderBackend backend = options.backend;
    if (backend == RenderBackend::Window && !DisplayAvailable()) {
        Log::Info("Window: no display found, rendering offscreen");
        backend = RenderBackend::Offscreen;
    }
    bool ok = true;
    if (backend == RenderBackend::Window) {
        ok = OpenReal(options);
        if (!ok) {
            Log::Warning("Window: falling back to offscreen rendering");
            backend = RenderBackend::Offscreen;
        } else {
            result.realDisplay = true;
        }
    }
    if (backend == RenderBackend::Offscreen) ok = OpenOffscreen(options);
    // This back end has no renderer, so UpdateScreenSize would do nothing and the size is passed
    // on directly.
    if (backend == RenderBackend::Null)
        Screen::SetSize(options.offscreenWidth, options.offscreenHeight);
    _backend = ok ? backend : RenderBackend::Null;
    _open = ok;
    // A fresh token for each renderer lets holders of the old one see that theirs is gone. The
    // null back end has no renderer and leaves it empty.
    if (_renderer) _rendererLife = std::make_shared<char>(0);
    if (ok) s_current = this;
    result.ok = ok;
    result.backend = _backend;
    return result;
}

bool Window::OpenReal(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Window: cannot start video: ") + SDL_GetError());
        return false;
    }
    // Recorded at once so that Close balances the SDL_InitSubSystem call on every later failure.
    _videoInit = true;
    const bool software = ChooseSoftware(options);
    // Both hints must be set before the window and renderer are created, since SDL consults them
    // then.
    if (software) {
        // Without this SDL presents the software frame through OpenGL (slow, ~95 MB of Mesa).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        Log::Error(std::string("Window: cannot create the window: ") + SDL_GetError());
        // Releases the video subsystem too, so the offscreen fallback in Open starts from a clean
        // state.
        Close();
        return false;
    }
    Uint32 flags = software ? SDL_RENDERER_SOFTWARE : 0;
    if (options.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    _renderer = SDL_CreateRenderer(_window, -1, flags);
    // Second attempt for when the preferred renderer cannot be made; it also drops the vsync flag.
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_renderer) {
        Log::Error(std::string("Window: cannot create a renderer: ") + SDL_GetError());
        Close();
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(_renderer, &info) == 0) {
        Log::Info(std::string("Window: renderer ") + info.name);
    }
    float ddpi = 0;
    // When SDL cannot tell the density, Screen keeps the value it had.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_window), &ddpi, nullptr, nullptr) == 0) {
        Screen::SetDpi(ddpi);
    }
#ifdef __EMSCRIPTEN__
    ReportMousePressesWhereTheyHappen();
#endif
    UpdateScreenSize();
    return true;
}

bool Window::OpenOffscreen(const WindowOptions& options) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, options.offscreenWidth, options.offscreenHeight,
                                              32, SDL_PIXELFORMAT_ARGB8888);
    if (!_surface) {
        Log::Error(std::string("Window: cannot make the offscreen surface: ") + SDL_GetError());
        return false;
    }
    _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_renderer) {
        Log::Error(std::string("Window: cannot make the software renderer: ") + SDL_GetError());
        // The surface must not outlive this failure: pixelFormat and softwareSurface take a
        // non-null _surface as the offscreen target.
        SDL_FreeSurface(_surface);
        _surface = nullptr;
        return false;
    }
    UpdateScreenSize();
    return true;
}

void Window::Close() {
    _rendererLife.reset();  // before SDL frees the textures along with the renderer
    // The renderer goes before the window or surface it draws into, and the video subsystem last.
    // Each step is guarded and the members are reset below, so a second Close, such as the
    // destructor's, does nothing more.
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    if (_surface) SDL_FreeSurface(_surface);
    if (_videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    _renderer = nullptr;
    _window = nullptr;
    _surface = nullptr;
    _videoInit = false;
    _open = false;
    _backend = RenderBackend::Null;
    if (s_current == this) s_current = nullptr;
}

SDL_Surface* Window::softwareSurface() const {
    if (_surface) return _surface;
    // SDL's window surface must not be mixed with an accelerated renderer on the same window, so
    // it is requested only for the software one.
    if (!_window || !IsSoftwareRenderer(_renderer)) return nullptr;
    return SDL_GetWindowSurface(_window);  // what the software renderer itself draws into
}

uint32_t Window::pixelFormat() const {
    if (_surface) return _surface->format->format;
    const uint32_t format = _window ? SDL_GetWindowPixelFormat(_window) : 0;
    // Without a window, or when SDL does not know its format, this answers the format the
    // offscreen surface uses.
    return format != SDL_PIXELFORMAT_UNKNOWN ? format : uint32_t{SDL_PIXELFORMAT_ARGB8888};
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    // The renderer's output size comes first because on high-DPI displays it exceeds the window's
    // size. The null back end has neither renderer nor surface and reports what Screen holds.
    if (_renderer && SDL_GetRendererOutputSize(_renderer, &w, &h) == 0) return w;
    return _surface ? _surface->w : Screen::width();
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    if (_renderer && SDL_GetRendererOutputSize(_renderer, &w, &h) == 0) return h;
    return _surface ? _surface->h : Screen::height();
}

int Window::windowWidth() const {
    int w = 0, h = 0;
    if (!_window) return drawableWidth();
    SDL_GetWindowSize(_window, &w, &h);
    return w;
}

int Window::windowHeight() const {
    int w = 0, h = 0;
    if (!_window) return drawableHeight();
    SDL_GetWindowSize(_window, &w, &h);
    return h;
}

void Window::UpdateScreenSize() {
    if (_renderer) Screen::SetSize(drawableWidth(), drawableHeight());
}

void Window::SetFullscreen(bool on) {
    if (!_window) return;
    if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("Window: full screen could not be switched: ") + SDL_GetError());
    // Runs even after a failed switch, since it only re-reads the actual size.
    UpdateScreenSize();
}

bool Window::isFullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this test covers
    // the mode SetFullscreen uses.
    return _window && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::SetSize(int width, int height) {
    if (!_window || width <= 0 || height <= 0) return;
    SDL_SetWindowSize(_window, width, height);
    UpdateScreenSize();
}

void Window::Present() {
    // Offscreen has a renderer but no window, so its frame just stays in _surface.
    if (_window && _renderer) SDL_RenderPresent(_renderer);
}
