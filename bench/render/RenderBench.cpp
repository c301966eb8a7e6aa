// Render benchmark: what one frame of a busy screen costs in the offscreen software renderer.
//
// One overlay canvas (scaled from 1920x1080) with 500 widgets: 300 images (plain rectangles,
// 9-sliced and simple sprites, a few filled ones) and 200 Chinese texts, drawn into the
// 1920x1080 software target the headless driver uses. Steady state has every text raster
// cached; the churn case changes 20 labels per frame (a ticking money counter, timers).
// World cases draw 2,000 alpha-blended 64x64 sprites, a tenth of them rotated: at their own
// pixel size, faded by a colour alpha, and scaled up to 108x108 pixels on screen.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/render/RenderTestScene.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"

namespace {

constexpr int IMAGES = 300;
constexpr int TEXTS = 200;

const char* const WORDS[] = {"铁镐", "金币袋", "红宝石",   "紫晶剑",
                             "木材", "铜矿石", "治疗药水", "彩虹宝箱"};

struct Bench {
    Window window;
    Renderer* renderer = nullptr;
    std::vector<Text*> texts;

    Bench() {
        Log::SetEchoToStderr(false);
        Engine::Init(1);
        WindowOptions options;
        options.backend = RenderBackend::Offscreen;
        window.Open(options);
        renderer = new Renderer(window);
        renderer->Start();
        UI::Install();
        GameObject& cam = GameObject::Create("Main Camera");
        cam.transform().SetPosition({0, 0, -10});
        cam.AddComponent<Camera>();
    }
    ~Bench() {
        delete renderer;
        Engine::Shutdown();
        window.Close();
    }

    void BuildCanvas() {
        Canvas& canvas = UI::CreateCanvas("Canvas", 0, true);
        auto panel = MakeRoundedSprite(96, 96, 24, Color::white(), Color::Hex(0xC9C2B4), 4);
        auto icon = MakeRoundedSprite(128, 128, 20, Color::Hex(0xA45CFF), Color::white(), 4);
        for (int i = 0; i < IMAGES; ++i) {
            GameObject& go = UI::Create("Image" + std::to_string(i), &canvas.transform());
            RectTransform* rt = UI::RectOf(go);
            rt->SetAnchors({0, 0}, {0, 0});
            rt->SetAnchoredPosition(
                {static_cast<float>(60 + (i % 20) * 95), static_cast<float>(60 + (i / 20) * 68)});
            rt->SetSizeDelta({88, 60});
            Image& image = go.AddComponent<Image>();
            image.color = Color::Hex(0xF7F4EE, 0.96f);
            if (i % 3 == 1) {
                image.sprite = panel;
                image.type = Image::Type::Sliced;
            } else if (i % 3 == 2) {
                image.sprite = icon;
            }
            if (i % 30 == 0) {
                image.type = Image::Type::Filled;
                image.fillMethod = Image::FillMethod::Radial360;
                image.fillAmount = 0.6f;
            }
        }
        for (int i = 0; i < TEXTS; ++i) {
            GameObject& go = UI::Create("Text" + std::to_string(i), &canvas.transform());
            RectTransform* rt = UI::RectOf(go);
            rt->SetAnchors({0, 0}, {0, 0});
            rt->SetAnchoredPosition(
                {static_cast<float>(100 + (i % 10) * 190), static_cast<float>(40 + (i / 10) * 52)});
            rt->SetSizeDelta({180, 48});
            Text& text = go.AddComponent<Text>();
            text.text = std::string(WORDS[i % 8]) + " ×" + std::to_string(i);
            text.fontSize = 32;
            text.color = Color::Hex(0x3A2A12);
            texts.push_back(&text);
        }
        Engine::RunFrame(1.0 / 60);  // layout, first rasters
    }
};

void BM_CanvasFrame500Widgets(benchmark::State& state) {
    Bench bench;
    bench.BuildCanvas();
    for (auto _ : state)
        bench.renderer->DrawFrame();
    state.counters["images"] = bench.renderer->stats().images;
    state.counters["texts"] = bench.renderer->stats().texts;
}
BENCHMARK(BM_CanvasFrame500Widgets)->Unit(benchmark::kMillisecond);

void BM_CanvasFrame500WidgetsWith20ChangingTexts(benchmark::State& state) {
    Bench bench;
    bench.BuildCanvas();
    long tick = 0;
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i)
            bench.texts[i]->text = std::to_string(++tick) + " 金币";
        bench.renderer->DrawFrame();
    }
}
BENCHMARK(BM_CanvasFrame500WidgetsWith20ChangingTexts)->Unit(benchmark::kMillisecond);

void BM_WholeEngineFrame500Widgets(benchmark::State& state) {
    Bench bench;
    bench.BuildCanvas();
    for (auto _ : state)
        Engine::RunFrame(1.0 / 60);  // input, layout and render hooks included
}
BENCHMARK(BM_WholeEngineFrame500Widgets)->Unit(benchmark::kMillisecond);

/// 2,000 64x64 sprites (a tenth rotated); `ppu` decides whether they are scaled on screen.
void WorldSprites(benchmark::State& state, float ppu, Color color) {
    Bench bench;
    auto sprite = MakeRoundedSprite(64, 64, 16, Color::Hex(0x6B8E23), Color::Hex(0x3A2A12), 3);
    sprite->pixelsPerUnit = ppu;
    for (int i = 0; i < 2000; ++i) {
        GameObject& go = GameObject::Create("Sprite");
        go.transform().SetPosition({-8.5f + (i % 50) * 0.35f, -4.5f + (i / 50) * 0.23f, 0});
        if (i % 10 == 0) go.transform().SetLocalEulerAngles({0, 0, 30});
        SpriteRenderer& r = go.AddComponent<SpriteRenderer>();
        r.sprite = sprite;
        r.color = color;
    }
    for (auto _ : state)
        bench.renderer->DrawFrame();
    state.counters["sprites"] = bench.renderer->stats().sprites;
}

// 108 pixels per unit at orthographicSize 5: drawn at their own 64x64 pixels.
void BM_World2000SpritesAtNativeSize(benchmark::State& state) {
    WorldSprites(state, 108, Color::white());
}
BENCHMARK(BM_World2000SpritesAtNativeSize)->Unit(benchmark::kMillisecond);

void BM_World2000SpritesAtNativeSizeFaded(benchmark::State& state) {
    WorldSprites(state, 108, Color{1, 1, 1, 0.8f});
}
BENCHMARK(BM_World2000SpritesAtNativeSizeFaded)->Unit(benchmark::kMillisecond);

// 64 pixels per unit: every sprite is scaled to 108x108 pixels on screen.
void BM_World2000SpritesScaled(benchmark::State& state) {
    WorldSprites(state, 64, Color::white());
}
BENCHMARK(BM_World2000SpritesScaled)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
