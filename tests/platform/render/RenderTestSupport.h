// RenderTest: an engine fixture that draws into a 1920x1080 offscreen software renderer.
//
// Pixels are read back with the engine's convention (origin bottom left), so a test can say
// "the sprite at world (2, 1) covers screen pixel (1176, 648)". The main camera sits at the
// origin with orthographicSize 5: 108 pixels per world unit.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "support/EngineFixture.h"

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

/// Whether two colours match within `tolerance` per channel.
inline bool NearWithin(Rgba p, Rgba q, int tolerance) {
    return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance &&
           std::abs(p.b - q.b) <= tolerance;
}
inline bool Near(Rgba p, Rgba q) {
    return NearWithin(p, q, 3);
}

inline std::ostream& operator<<(std::ostream& os, Rgba p) {
    return os << "rgb(" << p.r << "," << p.g << "," << p.b << ")";
}

class RenderTest : public EngineTest {
protected:
    static constexpr float PIXELS_PER_UNIT = 108;  // 1080 px / (2 * orthographicSize 5)

    void SetUp() override {
        EngineTest::SetUp();
        WindowOptions options;
        options.backend = RenderBackend::Offscreen;
        ASSERT_TRUE(window.Open(options).ok);
        renderer = std::make_unique<Renderer>(window);
        renderer->Start();
        GameObject& cam = GameObject::Create("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().SetPosition({0, 0, -10});
        camera = &cam.AddComponent<Camera>();
        camera->backgroundColor = Color::Hex(0x000000);
    }
    void TearDown() override {
        renderer.reset();
        window.Close();
        EngineTest::TearDown();
    }

    /// The drawn colour at screen pixel (x, y), origin bottom left.
    Rgba PixelAt(int x, int y) const {
        uint8_t px[4] = {0, 0, 0, 0};
        const SDL_Rect r{x, window.drawableHeight() - 1 - y, 1, 1};
        SDL_RenderReadPixels(window.sdlRenderer(), &r, SDL_PIXELFORMAT_RGBA32, px, 4);
        return {px[0], px[1], px[2], px[3]};
    }

    Window window;
    std::unique_ptr<Renderer> renderer;
    Camera* camera = nullptr;
};
