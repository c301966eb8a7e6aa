// Screen: the size of the drawable area in pixels (1920x1080 headless).
//
// One convention everywhere: drawable pixels as floats, origin at the bottom left, y up.
// The window sets the size when it opens or is resized; headless runs keep 1920x1080.
#pragma once

class Screen {
public:
    /// Drawable width in pixels.
    static int width() { return s_width; }
    /// Drawable height in pixels.
    static int height() { return s_height; }
    /// Pixels per inch of the display (96 when unknown).
    static float dpi() { return s_dpi; }
    static void SetSize(int width, int height) {
        s_width = width > 0 ? width : 1;
        s_height = height > 0 ? height : 1;
    }
    static void SetDpi(float dpi) { s_dpi = dpi > 0 ? dpi : 96; }

private:
    static inline int s_width = 1920;
    static inline int s_height = 1080;
    static inline float s_dpi = 96;
};
