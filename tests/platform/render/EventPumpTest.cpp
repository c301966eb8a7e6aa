// SDL events become pointers (mouse 0, fingers 1, 2, ...) in bottom-left drawable pixels and
// lowercased key names.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/render/EventPump.h"
#include "platform/ui/Input.h"
#include "support/EngineFixture.h"

namespace {

using Kind = PumpedEvent::Kind;
using Phase = PumpedEvent::Phase;

// The braces zero the whole event, so fields a test does not set hold 0. Coordinates are window
// units counted from the top left. `which` 0 stands for a real mouse here; passing
// SDL_TOUCH_MOUSEID marks an event that SDL made from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Unlike the mouse helpers, x and y are fractions of the window from 0 to 1, with y growing
// downwards.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A nonzero `repeat` marks the key-down events that SDL sends again while a key is held.
SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

class Translate : public ::testing::Test {
protected:
    // The drawable is twice the window in both directions, so a position that was not scaled, or
    // was scaled twice, fails the checks.
    void SetUp() override { t.SetSizes(1280, 720, 2560, 1440); }  // a high-DPI window
    // For events that must give exactly one result. The count check does not stop the test, so an
    // empty result is replaced by a default event instead of reading out[0] of an empty vector.
    PumpedEvent One(const SDL_Event& e) {
        std::vector<PumpedEvent> out = t.Translate(e);
        EXPECT_EQ(out.size(), 1u);
        return out.empty() ? PumpedEvent{} : out[0];
    }
    // Keeps state between calls, such as which fingers are down and whether the mouse button is
    // held. GoogleTest builds a new fixture for each test, so each one starts with nothing
    // pressed.
    InputTranslator t;
};

TEST_F(Translate, LeftMouseIsPointerZeroInDrawablePixelsFromTheBottomLeft) {
    PumpedEvent down = One(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50));
    EXPECT_EQ(down.kind, Kind::Pointer);
    EXPECT_EQ(down.pointerId, 0);
    EXPECT_EQ(down.phase, Phase::Down);
    EXPECT_FLOAT_EQ(down.x, 200);
    // Window y 50 is 100 drawable pixels below the top, and the flip to a bottom-left origin makes
    // it 1440 - 100 = 1340.
    EXPECT_FLOAT_EQ(down.y, 1440 - 100);
    PumpedEvent move = One(MouseMotion(640, 360));
    EXPECT_EQ(move.phase, Phase::Move);
    EXPECT_FLOAT_EQ(move.x, 1280);
    EXPECT_FLOAT_EQ(move.y, 720);
    // y 720 is the window's lower edge, which maps to 0. The press above has to come first,
    // because a release without a press yields no event.
    PumpedEvent up = One(MouseButton(SDL_MOUSEBUTTONUP, 0, 720));
    EXPECT_EQ(up.phase, Phase::Up);
    EXPECT_FLOAT_EQ(up.y, 0);
}

TEST_F(Translate, TheMouseMovesWithoutAButtonAndTheWheelTurnsWhereThePointerIs) {
    PumpedEvent hover = One(MouseMotion(640, 360));  // no button held
    EXPECT_EQ(hover.kind, Kind::Pointer);
    EXPECT_EQ(hover.phase, Phase::Move);
    EXPECT_FLOAT_EQ(hover.x, 1280);

    // One wheel event gives two results, and their order matters: the pointer moves first, so the
    // scroll applies at the place where the wheel turned.
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = -2;
    wheel.wheel.mouseX = 100;
    wheel.wheel.mouseY = 50;
    const std::vector<PumpedEvent> turned = t.Translate(wheel);
    ASSERT_EQ(turned.size(), 2u);
    EXPECT_EQ(turned[0].kind, Kind::Pointer);  // first to where the wheel turned
    EXPECT_EQ(turned[0].phase, Phase::Move);
    EXPECT_FLOAT_EQ(turned[0].x, 200);
    EXPECT_FLOAT_EQ(turned[0].y, 1440 - 100);
    EXPECT_EQ(turned[1].kind, Kind::Scroll);
    // The scroll amount passes through as it is; only positions are scaled and flipped.
    EXPECT_FLOAT_EQ(turned[1].y, -2);
}

TEST_F(Translate, RightButtonAndMouseEventsMadeFromTouchesAreIgnored) {
    EXPECT_TRUE(t.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT)).empty());
    EXPECT_TRUE(t.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID)).empty());
    EXPECT_TRUE(t.Translate(MouseMotion(20, 20, SDL_TOUCH_MOUSEID)).empty());
    EXPECT_TRUE(t.Translate(MouseButton(SDL_MOUSEBUTTONUP, 10, 10, SDL_TOUCH_MOUSEID)).empty());
    // This also shows that the ignored right and touch presses above left no button marked as
    // held.
    EXPECT_TRUE(t.Translate(MouseButton(SDL_MOUSEBUTTONUP, 10, 10)).empty());  // never went down
}

TEST_F(Translate, FingersGetIdsFromOneInArrivalOrderAndFreedIdsAreReused) {
    // SDL's finger ids are arbitrary numbers, mapped here to small pointer ids. For the first
    // finger x is 0.25 * 2560 = 640 and y is (1 - 0.25) * 1440 = 1080.
    PumpedEvent a = One(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f));
    PumpedEvent b = One(Finger(SDL_FINGERDOWN, 42, 0.5f, 1.0f));
    EXPECT_EQ(a.pointerId, 1);
    EXPECT_EQ(b.pointerId, 2);
    EXPECT_FLOAT_EQ(a.x, 640);
    EXPECT_FLOAT_EQ(a.y, 1080);  // a quarter from the top
    EXPECT_FLOAT_EQ(b.y, 0);
    EXPECT_EQ(One(Finger(SDL_FINGERMOTION, 42, 0.6f, 0.9f)).pointerId, 2);
    PumpedEvent up = One(Finger(SDL_FINGERUP, 9001, 0.3f, 0.3f));
    EXPECT_EQ(up.pointerId, 1);
    EXPECT_EQ(up.phase, Phase::Up);
    // Finger 42 still holds id 2, so the newcomer takes the freed 1 and not 3.
    EXPECT_EQ(One(Finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f)).pointerId, 1);
    EXPECT_TRUE(
        t.Translate(Finger(SDL_FINGERMOTION, 12345, 0.1f, 0.1f)).empty());  // unknown finger
}

TEST_F(Translate, KeysBecomeLowercasedSdlNamesAndRepeatsAreDropped) {
    struct Case {
        SDL_Keycode sym;
        const char* name;
    };
    for (Case c : {Case{SDLK_a, "a"}, Case{SDLK_SPACE, "space"}, Case{SDLK_LEFT, "left"},
                   Case{SDLK_ESCAPE, "escape"}, Case{SDLK_RETURN, "return"}}) {
        PumpedEvent down = One(Key(SDL_KEYDOWN, c.sym));
        EXPECT_EQ(down.kind, Kind::Key);
        EXPECT_EQ(down.key, c.name);
        EXPECT_TRUE(down.down);
        EXPECT_FALSE(One(Key(SDL_KEYUP, c.sym)).down);
    }
    // The loop has already released this key, so the event is dropped for its repeat flag and not
    // because the key is still down.
    EXPECT_TRUE(t.Translate(Key(SDL_KEYDOWN, SDLK_a, 1)).empty());
}

TEST_F(Translate, QuitAndResizeAreReported) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(One(quit).kind, Kind::Quit);
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    EXPECT_EQ(One(resize).kind, Kind::Resize);
}

TEST_F(Translate, LosingOrHidingTheWindowIsAFocusLossAndComingBackAGain) {
    const struct {
        uint8_t change;
        bool focused;
    } cases[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, false}, {SDL_WINDOWEVENT_HIDDEN, false},
        {SDL_WINDOWEVENT_MINIMIZED, false},  {SDL_WINDOWEVENT_FOCUS_GAINED, true},
        {SDL_WINDOWEVENT_SHOWN, true},       {SDL_WINDOWEVENT_RESTORED, true},
    };
    // Focus events reuse `down` to say whether the window now has the focus.
    for (const auto& c : cases) {
        SDL_Event window{};
        window.type = SDL_WINDOWEVENT;
        window.window.event = c.change;
        const PumpedEvent e = One(window);
        // The cast makes a failure print the number; a uint8_t would be streamed as a character.
        EXPECT_EQ(e.kind, Kind::Focus) << int(c.change);
        EXPECT_EQ(e.down, c.focused) << int(c.change);
    }
    SDL_Event moved{};
    moved.type = SDL_WINDOWEVENT;
    moved.window.event = SDL_WINDOWEVENT_MOVED;
    EXPECT_TRUE(t.Translate(moved).empty());
}

class Pump : public EngineTest {
protected:
    // Input and the quit request are global, so they are cleared on both sides of each test. SDL's
    // event subsystem has to be running before anything is pushed onto its queue.
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
        Input::Reset();
        ClearQuitRequest();
    }
    void TearDown() override {
        Input::Reset();
        ClearQuitRequest();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        EngineTest::TearDown();
    }
};

TEST_F(Pump, QueuedSdlEventsReachInputAndTheQuitFlag) {
    SDL_Event key = Key(SDL_KEYDOWN, SDLK_SPACE);
    SDL_Event down = MouseButton(SDL_MOUSEBUTTONDOWN, 100, 80);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&key);
    SDL_PushEvent(&down);
    SDL_PushEvent(&quit);
    // With a quit in the queue the pump returns false and also raises the quit flag, yet the key
    // and mouse events queued before it still get through.
    EXPECT_FALSE(PumpEvents());
    EXPECT_TRUE(QuitRequested());
    // The pumped events wait in Input's queue, so they are processed before the key and mouse
    // state is read.
    Input::ProcessQueued();
    EXPECT_TRUE(Input::GetKey("space"));
    EXPECT_TRUE(Input::GetMouseButton());
    // Without a window the screen itself is the drawable area: 1080 high.
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 100);
    // There is no scaling here, just the flip: 1080 - 80 = 1000.
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 1000);
}

}  // namespace
