// Window: the program's window and its SDL renderer, or a headless stand-in.
//
// Three back ends: a real window (resizable, high-DPI aware, vsync), an offscreen software
// renderer drawing into a 1920x1080 ARGB8888 surface (needs no video driver at all, so
// screenshots work everywhere; ARGB8888 is the software renderer's own texture format, which
// keeps its blits on the fast paths), and a null back end that draws nothing per frame
// (Renderer::Screenshot still works: it draws once into a temporary offscreen target).
// Screen::SetSize always receives drawable pixels (on high-DPI displays more than the window's
// size). Depends on SDL2. Notes for maintainers:
// - When no display can be reached (no DISPLAY/WAYLAND_DISPLAY and no explicit
//   SDL_VIDEODRIVER, or the driver is "offscreen"/"dummy"), a windowed Open falls back to
//   the offscreen back end and reports realDisplay = false, so the program can run its
//   demo tour instead of waiting for a person.
// - The software renderer sets SDL_HINT_FRAMEBUFFER_ACCELERATION to "0" before the window is
//   made; otherwise SDL presents through OpenGL and loses ~40 % of frame time.
// - On RendererChoice::Auto a hidden OpenGL window is made first to read the GL renderer's
//   name; when the "GPU" is a CPU rasteriser (a GPU-less X server gives llvmpipe) the software
//   renderer is used, which costs a fraction of the CPU time a frame through llvmpipe costs.
//   On Linux a machine without a GPU device (HasGpuDevice) skips the probe: every OpenGL
//   there is a CPU rasteriser, and loading it to ask costs more than the rest of the start.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

enum class RenderBackend {
    Window,     // a real window when a display exists, else Offscreen
    Offscreen,  // software renderer on a 32-bit surface
    Null,       // draws nothing
};

/// Which SDL renderer a real window uses.
enum class RendererChoice {
    Auto,         // the accelerated one, unless its GPU is a rasteriser running on the CPU
    Software,     // SDL's own software renderer
    Accelerated,  // the accelerated one whatever it runs on
};

/// "software", "accelerated" or anything else (auto).
RendererChoice ParseRendererChoice(std::string_view name);
/// Whether an OpenGL renderer string names a rasteriser that runs on the CPU (llvmpipe,
/// softpipe, swrast, lavapipe ...): SDL's software renderer is cheaper than GL through one.
bool IsSoftwareRasteriser(std::string_view glRenderer);
/// Whether `devRoot` ("/dev") holds a device a GPU driver draws through: a DRM node
/// (dri/card*, dri/renderD*), NVIDIA's nvidia0/nvidiactl or WSL's dxg.
bool HasGpuDevice(const std::string& devRoot);
/// The software renderer is used when asked for, or on auto when the probed GL renderer
/// (empty: none could be made) is a software rasteriser.
bool UseSoftwareRenderer(RendererChoice choice, std::string_view probedGlRenderer);

struct WindowOptions {
    RenderBackend backend = RenderBackend::Window;
    std::string title = "Trio";
    int width = 1280;  // window size in screen coordinates (Window back end)
    int height = 720;
    int offscreenWidth = 1920;  // surface size in pixels (Offscreen back end)
    int offscreenHeight = 1080;
    bool vsync = true;
    RendererChoice renderer = RendererChoice::Auto;
};

/// What Open achieved.
struct WindowOpenResult {
    bool ok = false;           // something usable is open (the null back end always is)
    bool realDisplay = false;  // a visible window on a real display
    RenderBackend backend = RenderBackend::Null;
};

class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Opens the back end and sets Screen's size to its drawable pixels. Logs failures.
    WindowOpenResult Open(const WindowOptions& options);
    /// Closes the window and renderer (Open may be called again).
    void Close();

    /// Whether a real display is reachable without opening anything.
    static bool DisplayAvailable();
    /// Parses "WxH" (the --window option); false when malformed or not positive.
    static bool ParseSize(const std::string& text, int& width, int& height);

    RenderBackend backend() const { return _backend; }
    bool isOpen() const { return _open; }
    /// The SDL renderer, or null for the null back end.
    SDL_Renderer* sdlRenderer() const { return _renderer; }
    SDL_Window* sdlWindow() const { return _window; }
    /// A token that lives exactly as long as the SDL renderer (textures watch it).
    const std::shared_ptr<char>& rendererLife() const { return _rendererLife; }
    /// The surface SDL's software renderer draws into (the offscreen one or the window's),
    /// or null for other renderers.
    SDL_Surface* softwareSurface() const;
    /// The pixel format frames are drawn in: the offscreen surface's or the window's.
    uint32_t pixelFormat() const;
    /// Drawable size in pixels.
    int drawableWidth() const;
    int drawableHeight() const;
    /// Window size in screen coordinates (equal to the drawable size headless).
    int windowWidth() const;
    int windowHeight() const;
    /// Re-reads the drawable size after a resize and passes it to Screen.
    void UpdateScreenSize();
    /// Switches a real window to full screen at the desktop's size, or back (no-op otherwise).
    void SetFullscreen(bool on);
    bool isFullscreen() const;
    /// Resizes a real window, screen coordinates (no-op otherwise).
    void SetSize(int width, int height);
    /// Shows the drawn frame (a no-op headless).
    void Present();

    /// The window most recently opened (the event pump and renderer find it here), or null.
    static Window* current();

private:
    bool OpenReal(const WindowOptions& options);
    bool OpenOffscreen(const WindowOptions& options);

    RenderBackend _backend = RenderBackend::Null;
    bool _open = false;
    bool _videoInit = false;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _surface = nullptr;  // offscreen target
    std::shared_ptr<char> _rendererLife;
};
