// Screenshots are PNGs of the current frame, headless too, and between frames.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderTestSupport.h"
#include "platform/engine/Screen.h"
#include "platform/render/RenderResources.h"
#include "platform/render/SpriteRenderer.h"

namespace {

namespace fs = std::filesystem;

/// The RGB of a pixel of a PNG on disk (origin bottom left); size out.
Rgba PngPixel(const fs::path& file, int x, int y, int& width, int& height) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    // On failure the sizes stay as they were and the colour is -1, which cannot match a red pixel.
    if (!loaded) return {-1, -1, -1, -1};
    // The conversion fixes the byte order as red, green, blue, alpha, whatever format the file
    // loaded as.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    width = s->w;
    height = s->h;
    // Surface rows run from the top, so y is flipped: y 10 of 1080 is row 1069. Rows are stepped
    // by pitch, which may be more than width * 4.
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + (s->h - 1 - y) * s->pitch + x * 4;
    Rgba out{p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(s);
    return out;
}

void Scene(Camera& camera) {
    camera.backgroundColor = Color::Hex(0x1E2140);
    GameObject& go = GameObject::Create("sprite");
    go.AddComponent<SpriteRenderer>().sprite =
        RenderResources::SolidSprite("red", 100, 100, Color::red());
}

class Screenshot : public RenderTest {};

TEST_F(Screenshot, OffscreenShotIsAFullSizePngOfTheFrameEvenBetweenFrames) {
    Scene(*camera);
    const fs::path file = fs::path(TRIO_TEST_TMP) / "shots/offscreen.png";
    // A file left by an earlier run could otherwise pass the pixel checks.
    fs::remove(file);
    ASSERT_TRUE(renderer->Screenshot(file.string()));  // no frame has run yet
    int w = 0, h = 0;
    EXPECT_PRED2(Near, PngPixel(file, 960, 540, w, h), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);
    // The corner lies outside the sprite, so it must show the background colour from Scene.
    EXPECT_PRED2(Near, PngPixel(file, 10, 10, w, h), (Rgba{0x1E, 0x21, 0x40, 255}));
}

// This test does not use the fixture, which opens an offscreen window, so it starts and shuts down
// the engine itself.
TEST(ScreenshotNull, NullBackEndDrawsNothingPerFrameButStillTakesShots) {
    Engine::Init(1);
    Window window;
    WindowOptions options;
    options.backend = RenderBackend::Null;
    ASSERT_TRUE(window.Open(options).ok);
    EXPECT_EQ(window.sdlRenderer(), nullptr);
    Renderer renderer(window);
    renderer.Start();
    GameObject& cam = GameObject::Create("Main Camera");
    Camera& camera = cam.AddComponent<Camera>();
    Scene(camera);
    Engine::RunFrame(1.0 / 60);
    // The scene has a sprite and a frame has run, so 0 shows that the frame skipped drawing.
    EXPECT_EQ(renderer.stats().sprites, 0);
    const fs::path file = fs::path(TRIO_TEST_TMP) / "shots/null.png";
    ASSERT_TRUE(renderer.Screenshot(file.string()));
    int w = 0, h = 0;
    EXPECT_PRED2(Near, PngPixel(file, 960, 540, w, h), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(w, Screen::width());
    // The renderer stops while the engine is still up.
    renderer.Stop();
    Engine::Shutdown();
}

TEST_F(Screenshot, UnwritablePathFailsWithALogLine) {
    LogCapture log;
    // Directories cannot be created under /proc, so the write fails for any user. The log capture
    // must already exist at this point to see the message.
    EXPECT_FALSE(renderer->Screenshot("/proc/no/such/dir/shot.png"));
    EXPECT_TRUE(log.Contains("Screenshot"));
}

}  // namespace
