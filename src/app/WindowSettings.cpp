// WindowSettings: the window's size and full screen from the settings (see WindowSettings.h).
#include "app/WindowSettings.h"

#include "platform/render/Window.h"
#include "shell/GameSettings.h"

namespace WindowSettings {

// In the browser the page decides the canvas's size and the player the page's full screen, so
// there the settings leave the window alone and offer no switch.
void Apply(Window& window, bool sizeGiven) {
#ifdef __EMSCRIPTEN__
    (void)window;
    (void)sizeGiven;
    return;
#endif
    const GameSettings::WindowSize remembered = GameSettings::windowSize();
    if (!sizeGiven && remembered.width > 0) window.SetSize(remembered.width, remembered.height);
    if (GameSettings::fullscreen()) window.SetFullscreen(true);
    Window* target = &window;
    GameSettings::SetFullscreenListener([target](bool on) { target->SetFullscreen(on); });
}

void Remember(const Window& window) {
#ifdef __EMSCRIPTEN__
    (void)window;
    return;
#endif
    if (window.isFullscreen()) return;
    GameSettings::RememberWindowSize(window.windowWidth(), window.windowHeight());
}

void Detach() {
    GameSettings::SetFullscreenListener(nullptr);
}

}  // namespace WindowSettings
