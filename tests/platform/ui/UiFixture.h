// UiTest: the engine fixture with the UI installed on a 1920x1080 screen, plus helpers to
// build widgets and to tap and drag with queued pointer events.
#pragma once

#include <string>

#include "EngineFixture.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"

class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(1920, 1080);
        Screen::SetDpi(96);
        UI::Install();
        UI::ResetState();
        Text::SetMeasurer(nullptr);
    }
    void TearDown() override {
        UI::ResetState();
        EngineTest::TearDown();
        Screen::SetSize(1920, 1080);
    }

    /// A UI object with a size and a fixed place: anchored at the parent's lower-left corner,
    /// its lower-left corner at `pos` (canvas units).
    static RectTransform& Box(const std::string& name, Transform& parent, Vector2 pos,
                              Vector2 size) {
        RectTransform& rt = *UI::RectOf(UI::Create(name, &parent));
        rt.Set({0, 0}, {0, 0}, {0, 0}, pos, size);
        return rt;
    }
    /// A box with an Image that takes hits.
    static Image& Panel(const std::string& name, Transform& parent, Vector2 pos, Vector2 size) {
        return Box(name, parent, pos, size).gameObject().AddComponent<Image>();
    }
    /// A button with a counter of its clicks.
    static Button& MakeButton(const std::string& name, Transform& parent, Vector2 pos, Vector2 size,
                              int& clicks) {
        Image& image = Panel(name, parent, pos, size);
        Button& button = image.gameObject().AddComponent<Button>();
        button.onClick.AddListener([&clicks] { ++clicks; });
        return button;
    }

    void Pointer(int id, PointerPhase phase, Vector2 p) {
        Input::QueuePointer(id, phase, p.x, p.y);
        Step();
    }
    void Tap(Vector2 p, int id = 0) {
        Input::QueuePointer(id, PointerPhase::Down, p.x, p.y);
        Input::QueuePointer(id, PointerPhase::Up, p.x, p.y);
        Step();
    }
    /// Down at `from`, moves in `steps` frames to `to`, up there.
    void Drag(Vector2 from, Vector2 to, int steps = 5, int id = 0, bool release = true) {
        Pointer(id, PointerPhase::Down, from);
        for (int i = 1; i <= steps; ++i) {
            Pointer(id, PointerPhase::Move, Vector2::Lerp(from, to, static_cast<float>(i) / steps));
        }
        if (release) Pointer(id, PointerPhase::Up, to);
    }
};
