// UiBench: one overlay canvas with 500 graphics (200 of them texts), as a busy menu screen:
// a 10x10 grid of slots (image + count text), a scroll list of 100 rows (image + button +
// name text) and 100 decoration images. Measures what the UI adds to every frame.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"

namespace {

// With both anchors and the pivot at {0, 0}, `pos` is the offset of the box's corner from the same
// corner of its parent, so boxes under the canvas can be placed with plain coordinates.
RectTransform& Box(const std::string& name, Transform& parent, Vector2 pos, Vector2 size) {
    RectTransform& rt = *UI::RectOf(UI::Create(name, &parent));
    rt.Set({0, 0}, {0, 0}, {0, 0}, pos, size);
    return rt;
}

// The text gets its own child object stretched over the parent, so it follows whatever size the
// layout later gives that slot or row.
Text& Label(Transform& parent, const std::string& text) {
    RectTransform& rt = *UI::RectOf(UI::Create("Text", &parent));
    rt.StretchToParent();
    Text& t = rt.gameObject().AddComponent<Text>();
    t.text = text;
    return t;
}

// Graphics add up as 100 slots x 2, the scroll view's image, 100 rows x 2 and 99 decorations: 500,
// of which 200 are texts. Keep that sum when changing a loop, or results stop being comparable.
Canvas* BuildScreen() {
    Canvas& canvas = UI::CreateCanvas("Canvas");
    RectTransform& grid = Box("Grid", canvas.transform(), {40, 40}, {900, 1000});
    auto& layout = grid.gameObject().AddComponent<GridLayoutGroup>();
    // Ten columns take 10 * 80 + 9 * 8 = 872 units, which fits the grid's width of 900.
    layout.cellSize = {80, 80};
    layout.spacing = {8, 8};
    layout.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout.constraintCount = 10;
    for (int i = 0; i < 100; ++i) {
        RectTransform& slot = Box("Slot" + std::to_string(i), grid, {0, 0}, {80, 80});
        slot.gameObject().AddComponent<Image>();
        Label(slot, std::to_string(i * 7));
    }

    RectTransform& view = Box("StashScroll", canvas.transform(), {1000, 40}, {800, 1000});
    view.gameObject().AddComponent<Image>();
    view.gameObject().AddComponent<RectMask2D>();
    RectTransform& content = *UI::RectOf(UI::Create("Content", &view));
    // Anchored along the parent's top edge with a top pivot, so the content takes the view's width
    // and grows downwards. Its height starts at zero and comes from the fitter below.
    content.Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto& list = content.gameObject().AddComponent<VerticalLayoutGroup>();
    list.spacing = 6;
    // Rows keep their preferred 96 units; 100 of them with 99 gaps of 6 make 10194, about ten
    // times the view's height, so there is plenty to scroll.
    list.childForceExpandHeight = false;
    content.gameObject().AddComponent<ContentSizeFitter>().verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 100; ++i) {
        RectTransform& row = *UI::RectOf(UI::Create("Row" + std::to_string(i), &content));
        row.gameObject().AddComponent<LayoutElement>().preferredHeightValue = 96;
        row.gameObject().AddComponent<Image>();
        row.gameObject().AddComponent<Button>();
        Label(row, "校园淘珑 商品 " + std::to_string(i));
    }
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.horizontal = false;
    scroll.SetContent(&content);

    // 99 decorations; the scroll view's own image makes the 500th graphic.
    for (int i = 0; i < 99; ++i) {
        Box("Deco" + std::to_string(i), canvas.transform(), {static_cast<float>(i * 19), 1050},
            {16, 16})
            .gameObject()
            .AddComponent<Image>();
    }
    return &canvas;
}

struct Scene {
    Canvas* canvas = nullptr;
    Scene() {
        Log::SetEchoToStderr(false);
        Engine::Init(1);
        UI::Install();
        canvas = BuildScreen();
        // One frame runs here so that the first layout is done before a benchmark measures
        // anything.
        Engine::RunFrame(1.0 / 60);
    }
    ~Scene() { Engine::Shutdown(); }
};

// Built on the first call and shared by every benchmark here, so changes such as the scroll
// position left by a drag carry over to later runs.
Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BM_CountGraphics(benchmark::State& state) {
    std::vector<Graphic*> graphics;
    for (auto _ : state) {
        graphics.clear();
        TheScene().canvas->CollectGraphics(graphics);
    }
    state.counters["graphics"] = static_cast<double>(graphics.size());
}
BENCHMARK(BM_CountGraphics);

void BM_LayoutPass(benchmark::State& state) {
    // Called before the loop so that building the scene is not timed.
    TheScene();
    for (auto _ : state) {
        Canvas::UpdateAll();
        LayoutRebuilder::RebuildAll();
    }
}
BENCHMARK(BM_LayoutPass)->Unit(benchmark::kMicrosecond);

void BM_RaycastAll(benchmark::State& state) {
    TheScene();
    // By BuildScreen's coordinates these fall in the grid, in the scroll view, on the second
    // decoration (x 19 to 35) and on empty canvas, mixing hits with a miss.
    const Vector2 points[4] = {{500, 500}, {1400, 600}, {20, 1060}, {1900, 20}};
    size_t hits = 0;
    for (auto _ : state) {
        for (Vector2 p : points)
            hits += EventSystem::RaycastAll(p).size();
    }
    benchmark::DoNotOptimize(hits);
    // Each iteration casts four points, so the rate is per raycast.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 4);
}
BENCHMARK(BM_RaycastAll)->Unit(benchmark::kMicrosecond);

void BM_CollectDrawItems(benchmark::State& state) {
    TheScene();
    std::vector<UiDrawItem> items;
    for (auto _ : state) {
        // Clearing keeps the vector's capacity, so later iterations need not allocate it again.
        items.clear();
        TheScene().canvas->CollectDrawItems(items);
    }
    state.counters["items"] = static_cast<double>(items.size());
}
BENCHMARK(BM_CollectDrawItems)->Unit(benchmark::kMicrosecond);

// A whole engine frame with a finger dragging the list: input, selectables' LateUpdate, the
// scroll view, layout; no renderer.
void BM_FrameWithDrag(benchmark::State& state) {
    TheScene();
    float y = 300;
    Input::QueuePointer(1, PointerPhase::Down, 1400, y);
    for (auto _ : state) {
        // The finger moves 3 units a frame up to 903, then jumps back to 300, staying within the
        // view however many iterations run.
        y = y > 900 ? 300 : y + 3;
        Input::QueuePointer(1, PointerPhase::Move, 1400, y);
        Engine::RunFrame(1.0 / 60);
    }
    Input::QueuePointer(1, PointerPhase::Up, 1400, y);
    // An extra untimed frame handles the queued release, so the next run's press starts a new
    // drag.
    Engine::RunFrame(1.0 / 60);
}
BENCHMARK(BM_FrameWithDrag)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
