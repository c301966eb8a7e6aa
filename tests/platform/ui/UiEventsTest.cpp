// Raycast order, press/drag/click delivery per pointer, scroll views and sliders.
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollIndicator.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"

namespace {

// Records every pointer event it gets, as "down 1" (kind and pointer id).
class Probe : public Component,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IDragHandler {
public:
    std::vector<std::string> log;
    // Every event kind sets this, so after an up or a click it holds the release point, not the
    // last drag point.
    Vector2 lastPosition;
    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }
    void OnDrag(PointerEventData& e) override { Note("drag", e); }

private:
    void Note(const char* what, const PointerEventData& e) {
        log.push_back(std::string(what) + " " + std::to_string(e.pointerId));
        lastPosition = e.position;
    }
};

// Raycasts hit the image; the probe gets the events because it sits on the same object.
Probe& AddProbe(Image& image) {
    return image.gameObject().AddComponent<Probe>();
}

}  // namespace

// ---------------------------------------------------------------- raycast order

TEST_F(UiTest, PanelOnTopBlocksTheButtonUnderItUnlessInactiveOrNotBlocking) {
    Canvas& canvas = UI::CreateCanvas("Canvas");
    int clicks = 0;
    Button& button = MakeButton("StartBtn", canvas.transform(), {100, 100}, {200, 100}, clicks);
    // Made after the button under the same parent, so it lies on top. The point (150, 150) is
    // inside both, the button spanning (100, 100) to (300, 200), so the cover alone decides who
    // gets the tap.
    Image& cover = Panel("Cover", canvas.transform(), {0, 0}, {1000, 1000});
    const Vector2 at{150, 150};

    EXPECT_EQ(EventSystem::Raycast(at).gameObject, &cover.gameObject());
    Tap(at);
    EXPECT_EQ(clicks, 0);

    cover.gameObject().SetActive(false);
    EXPECT_EQ(EventSystem::ClickTargetAt(at), &button.gameObject());
    Tap(at);
    EXPECT_EQ(clicks, 1);

    // The cover is active again, so the second click depends on its group not blocking raycasts;
    // otherwise the count would stay at 1.
    cover.gameObject().SetActive(true);
    cover.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
    Tap(at);
    EXPECT_EQ(clicks, 2);
}

// Sorting order outranks creation order between canvases, and within one canvas the later sibling
// comes first: dialog (order 10), then front, then back.
TEST_F(UiTest, RaycastAllListsTheHitStackTopmostFirstAcrossCanvasesBySortingOrder) {
    Canvas& popup = UI::CreateCanvas("Popup", 10);
    Canvas& hud = UI::CreateCanvas("Hud", 0);  // made later but sorted below
    Image& back = Panel("Back", hud.transform(), {0, 0}, {500, 500});
    Image& front = Panel("Front", hud.transform(), {0, 0}, {500, 500});
    Image& dialog = Panel("Dialog", popup.transform(), {0, 0}, {500, 500});
    Text& label =
        Box("Label", front.transform(), {0, 0}, {500, 500}).gameObject().AddComponent<Text>();

    const auto hits = EventSystem::RaycastAll({10, 10});
    ASSERT_EQ(hits.size(), 3u);  // the label takes no raycasts by default
    EXPECT_EQ(hits[0].gameObject, &dialog.gameObject());
    EXPECT_EQ(hits[1].gameObject, &front.gameObject());
    EXPECT_EQ(hits[2].gameObject, &back.gameObject());
    EXPECT_FALSE(label.raycastTarget);
}

TEST_F(UiTest, ContentOutsideAMaskedViewportTakesNoHits) {
    Canvas& canvas = UI::CreateCanvas("Canvas");
    RectTransform& viewport = Box("Viewport", canvas.transform(), {0, 0}, {400, 400});
    viewport.gameObject().AddComponent<RectMask2D>();
    Image& row = Panel("Row", viewport, {0, 300}, {400, 300});  // half of it below the mask's top

    // The row spans y 300 to 600 and the mask ends at 400. The point at 350 is inside both; the
    // one at 500 is on the row but outside the mask, so nothing is hit.
    EXPECT_EQ(EventSystem::Raycast({100, 350}).gameObject, &row.gameObject());
    EXPECT_FALSE(EventSystem::Raycast({100, 500}).valid());
    EXPECT_EQ(UI::ClipRectOf(row.gameObject()), (Rect{0, 0, 400, 400}));
}

// ---------------------------------------------------------------- clicks and drags

TEST_F(UiTest, ClickNeedsTheDownAndUpOnTheSameButton) {
    Canvas& canvas = UI::CreateCanvas("Canvas");
    int a = 0, b = 0;
    MakeButton("A", canvas.transform(), {0, 0}, {100, 100}, a);
    MakeButton("B", canvas.transform(), {200, 0}, {100, 100}, b);

    // Pointer() runs a frame per event, so down and up arrive in different frames. Neither A,
    // which got the down, nor B, under the up, may count a click.
    Pointer(0, PointerPhase::Down, {50, 50});
    Pointer(0, PointerPhase::Up, {250, 50});  // released over another button
    EXPECT_EQ(a + b, 0);

    Pointer(0, PointerPhase::Down, {50, 50});
    // The move of (5, 2) is about 5.4 units long and stays on A, so the click survives it.
    Pointer(0, PointerPhase::Move, {55, 52});  // a wobble below the drag threshold
    Pointer(0, PointerPhase::Up, {55, 52});
    EXPECT_EQ(a, 1);
}

TEST_F(UiTest, TapOnAButtonsLabelPressesTheButtonAndTintsIt) {
    Canvas& canvas = UI::CreateCanvas("Canvas");
    int clicks = 0;
    Button& button = MakeButton("BuyBtn", canvas.transform(), {0, 0}, {300, 100}, clicks);
    // The label covers the whole button and takes the hit, but it has no press handler, so the
    // press goes up the parent chain to the button.
    RectTransform& label = Box("Label", button.transform(), {0, 0}, {300, 100});
    label.gameObject().AddComponent<Text>().raycastTarget = true;  // even when it takes hits

    Pointer(0, PointerPhase::Down, {150, 50});
    EXPECT_EQ(button.currentState(), Selectable::State::Pressed);
    EXPECT_NEAR(button.targetGraphic()->DrawColor().r, 0.78f, 1e-4f);
    Pointer(0, PointerPhase::Up, {150, 50});
    EXPECT_EQ(clicks, 1);

    button.SetInteractable(false);
    EXPECT_NEAR(button.targetGraphic()->DrawColor().a, 0.5f, 1e-4f);
    Tap({150, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, DragGoesToTheElementThatGotTheDownWhereverThePointerMoves) {
    Canvas& canvas = UI::CreateCanvas("Canvas");
    Probe& stick = AddProbe(Panel("MoveJoystick", canvas.transform(), {0, 0}, {300, 300}));
    Probe& other = AddProbe(Panel("Other", canvas.transform(), {800, 0}, {300, 300}));

    // The moves land at x 400, 650 and 900, the last one over Other, which spans 800 to 1100. The
    // element that got the down still gets the drags and the up, but no click, because the release
    // is over something else.
    Drag({150, 150}, {900, 150}, 3);

    EXPECT_EQ(stick.log,
              (std::vector<std::string>{"down 0", "drag 0", "drag 0", "drag 0", "up 0"}));
    EXPECT_EQ(stick.lastPosition, (Vector2{900, 150}));
    EXPECT_TRUE(other.log.empty());
}

TEST_F(UiTest, TwoPointersDriveTwoElementsIndependently) {
    Canvas& canvas = UI::CreateCanvas("Canvas");
    Probe& left = AddProbe(Panel("MoveJoystick", canvas.transform(), {0, 0}, {400, 400}));
    Probe& right = AddProbe(Panel("AimJoystick", canvas.transform(), {1500, 0}, {400, 400}));

    // Queued directly, not through Pointer(), so that both downs are handled in one frame. The
    // next batch puts a move and an up of pointer 1 into one frame, and both must be delivered in
    // the order queued.
    Input::QueuePointer(1, PointerPhase::Down, 200, 200);
    Input::QueuePointer(2, PointerPhase::Down, 1700, 200);
    Step();
    EXPECT_EQ(Input::touchCount(), 2);
    Input::QueuePointer(1, PointerPhase::Move, 260, 200);
    Input::QueuePointer(2, PointerPhase::Move, 1640, 260);
    Input::QueuePointer(1, PointerPhase::Up, 260, 200);
    Step();
    Input::QueuePointer(2, PointerPhase::Move, 1600, 300);
    Step();

    // Left was dragged 60 units and still gets a click, because its down and up hit the same
    // element. Right has had no up, so one touch remains.
    EXPECT_EQ(left.log, (std::vector<std::string>{"down 1", "drag 1", "up 1", "click 1"}));
    EXPECT_EQ(right.log, (std::vector<std::string>{"down 2", "drag 2", "drag 2"}));
    EXPECT_EQ(right.lastPosition, (Vector2{1600, 300}));
    EXPECT_EQ(Input::touchCount(), 1);
}

// ---------------------------------------------------------------- scroll views

namespace {

struct ScrollList {
    ScrollRect* scroll;
    RectTransform* content;
};

// A 400x500 viewport at (100, 100) with 20 buttons of 100 in a column.
ScrollList MakeList(Transform& canvas, std::vector<int>& clicks) {
    // The button listeners keep a reference to `clicks`, so it needs at least 20 entries and must
    // outlive the buttons.
    ScrollList list;
    RectTransform& view = *UI::RectOf(UI::Create("StashScroll", &canvas));
    view.Set({0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 500});
    view.gameObject().AddComponent<Image>();
    view.gameObject().AddComponent<RectMask2D>();
    RectTransform& content = *UI::RectOf(UI::Create("Content", &view));
    // Anchor and pivot are at the viewport's top edge, and a width delta of 0 makes the content as
    // wide as the viewport. Its anchored y is therefore 0 at the start of the list and grows
    // towards later rows; the scroll tests read their results from it.
    content.Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 2000});
    auto& group = content.gameObject().AddComponent<VerticalLayoutGroup>();
    // The layout neither stretches nor sets heights, so rows keep their own 100 and 20 of them
    // fill the content's 2000. With 500 visible, 1500 is left to scroll.
    group.childForceExpandHeight = false;
    group.childControlHeight = false;
    for (int i = 0; i < 20; ++i) {
        RectTransform& row = *UI::RectOf(UI::Create("Slot" + std::to_string(i), &content));
        row.SetSizeDelta({400, 100});
        row.gameObject().AddComponent<Image>();
        row.gameObject().AddComponent<Button>().onClick.AddListener(
            [&clicks, i] { ++clicks[static_cast<size_t>(i)]; });
    }
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.horizontal = false;
    scroll.SetContent(&content);
    list.scroll = &scroll;
    list.content = &content;
    return list;
}

}  // namespace

TEST_F(UiTest, DragPastTheThresholdOnAButtonScrollsTheListAndCancelsTheClick) {
    Canvas& canvas = UI::CreateCanvas("Canvas");
    std::vector<int> clicks(20, 0);
    ScrollList list = MakeList(canvas.transform(), clicks);
    // Without inertia the content stays where the release leaves it, so its position can be
    // checked closely.
    list.scroll->inertia = false;
    Step();
    EXPECT_EQ(EventSystem::ClickTargetAt({300, 550})->name, "Slot0");

    Drag({300, 550}, {300, 750}, 4);  // 200 px up

    EXPECT_EQ(clicks[0], 0);
    // The drag began at the first move (50 px), so the content follows the remaining 150.
    EXPECT_NEAR(list.content->anchoredPosition().y, 150, 0.01f);
    // The viewport's top is at y 600, so Slot1 began at 400 to 500. Moved up by 150 it covers 550
    // to 650, and y 590 is on it. The tap shows that a finished scroll does not block later
    // clicks.
    EXPECT_EQ(EventSystem::ClickTargetAt({300, 590})->name, "Slot1");
    Tap({300, 590});
    EXPECT_EQ(clicks[1], 1);
}

TEST_F(UiTest, TheWheelScrollsTheListUnderThePointerNotTheOneLastPressed) {
    Canvas& canvas = UI::CreateCanvas("Canvas");
    std::vector<int> clicks(20, 0);
    ScrollList left = MakeList(canvas.transform(), clicks);
    ScrollList right = MakeList(canvas.transform(), clicks);
    // Both lists are built in the same place; this puts the right one at x 1000 to 1400, under the
    // later pointer position (1200, 400).
    right.scroll->GetComponent<RectTransform>()->SetAnchoredPosition({1000, 100});
    for (ScrollList* list : {&left, &right}) {
        list->scroll->inertia = false;
        list->scroll->movementType = ScrollRect::MovementType::Clamped;
    }
    Step();
    Tap({300, 550});                              // a press on the left list
    Pointer(0, PointerPhase::Move, {1200, 400});  // the mouse moves over the right one, no button
    // A negative wheel delta scrolls towards later rows, so the right content's y rises from 0.
    // The left list must stay put although it took the last press.
    Input::QueueScroll(0, -2);
    Step();
    EXPECT_NEAR(left.content->anchoredPosition().y, 0, 0.01f);
    EXPECT_GT(right.content->anchoredPosition().y, 1);
}

TEST_F(UiTest, AScrollIndicatorShowsTheVisibleShareWhereTheViewIsAndHidesWhenAllFits) {
    Canvas& canvas = UI::CreateCanvas("Canvas");
    std::vector<int> clicks(20, 0);
    ScrollList list = MakeList(canvas.transform(), clicks);  // 500 of 2000 visible
    list.scroll->movementType = ScrollRect::MovementType::Clamped;
    RectTransform& track = Box("Track", canvas.transform(), {500, 100}, {8, 500});
    RectTransform& handle = *UI::RectOf(UI::Create("Handle", &track));
    // The indicator places the handle by its anchors, as fractions of the track: 500 / 2000 gives
    // a height of 0.25, and the upper anchor is 1 while the list is at its start.
    auto& indicator = track.gameObject().AddComponent<ScrollIndicator>();
    indicator.scroll = list.scroll;
    indicator.handle = &handle;
    Step();
    Step();
    EXPECT_TRUE(handle.gameObject().activeSelf());
    EXPECT_NEAR(handle.anchorMax().y, 1, 0.01f);  // at the top
    EXPECT_NEAR(handle.anchorMax().y - handle.anchorMin().y, 0.25f, 0.01f);

    // Normalized positions run from 0 at the bottom to 1 at the top. The handle keeps its share,
    // 0.25 of the 500-high track or 125 units, and just moves.
    list.scroll->SetVerticalNormalizedPosition(0);  // the bottom
    Step();
    EXPECT_NEAR(handle.anchorMin().y, 0, 0.01f);
    EXPECT_NEAR(handle.rect().height, 125, 0.5f);

    // Content of 400 is shorter than the 500-high viewport, so the handle is switched off rather
    // than stretched over the whole track.
    list.content->SetSizeDelta({0, 400});  // now it all fits
    Step();
    EXPECT_FALSE(handle.gameObject().activeSelf());
}

TEST_F(UiTest, ReleasedListGlidesOnThenStops) {
    Canvas& canvas = UI::CreateCanvas("Canvas");
    std::vector<int> clicks(20, 0);
    ScrollList list = MakeList(canvas.transform(), clicks);
    Step();
    // Inertia is left on, so the list keeps moving after the release. An upward drag gives a
    // positive velocity, the same sign as the growth of the content's y.
    Drag({300, 300}, {300, 600}, 6);
    const float released = list.content->anchoredPosition().y;
    EXPECT_GT(list.scroll->velocity().y, 0);

    Step(10);
    const float gliding = list.content->anchoredPosition().y;
    EXPECT_GT(gliding, released);
    AdvanceSeconds(5);
    // The glide has to end at a velocity of exactly zero, not merely decay towards it. The
    // position is then compared without a tolerance, so even a tiny remaining drift would fail.
    EXPECT_EQ(list.scroll->velocity(), Vector2{});
    const float rest = list.content->anchoredPosition().y;
    Step(10);
    EXPECT_EQ(list.content->anchoredPosition().y, rest);
}

TEST_F(UiTest, ElasticListPulledPastItsTopSpringsBack) {
    Canvas& canvas = UI::CreateCanvas("Canvas");
    std::vector<int> clicks(20, 0);
    ScrollList list = MakeList(canvas.transform(), clicks);
    Step();
    // The pointer stays down so that the pull is measured before the list springs back. Of the
    // four 100 px moves the first begins the drag; without resistance the content would follow the
    // other 300 and sit at -300.
    Drag({300, 500}, {300, 100}, 4, 0, false);  // pull the top down by 400 px
    const float pulled = list.content->anchoredPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -300);  // the rubber band resists
    Pointer(0, PointerPhase::Up, {300, 100});
    AdvanceSeconds(1);
    EXPECT_NEAR(list.content->anchoredPosition().y, 0, 0.5f);
    EXPECT_NEAR(list.scroll->verticalNormalizedPosition(), 1, 0.01f);
}

TEST_F(UiTest, ClampedListStopsAtItsEdgesAndScrollsToAnyNormalizedPosition) {
    Canvas& canvas = UI::CreateCanvas("Canvas");
    std::vector<int> clicks(20, 0);
    ScrollList list = MakeList(canvas.transform(), clicks);
    list.scroll->movementType = ScrollRect::MovementType::Clamped;
    Step();
    // The same pull as in the elastic test, but here the content must end at its edge without
    // needing time to spring back.
    Drag({300, 500}, {300, 100}, 4);
    EXPECT_NEAR(list.content->anchoredPosition().y, 0, 0.01f);

    list.scroll->SetVerticalNormalizedPosition(0);  // the bottom: 2000 - 500 hidden
    EXPECT_NEAR(list.content->anchoredPosition().y, 1500, 0.01f);
    list.scroll->StopMovement();
    list.scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(list.content->anchoredPosition().y, 0, 0.01f);
}

TEST_F(UiTest, SliderFollowsPressAndDragAndKeepsItsDragInsideAScrollView) {
    Canvas& canvas = UI::CreateCanvas("Canvas");
    RectTransform& view = Box("View", canvas.transform(), {0, 0}, {1000, 400});
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    // The content is 600 taller than the view, so the scroll view has room to move if the drag
    // reaches it. The slider is nearer to the pressed point in the tree and takes the drag first.
    RectTransform& content = Box("Content", view, {0, 0}, {1000, 1000});
    scroll.SetContent(&content);
    RectTransform& track = Box("Volume", content, {100, 100}, {400, 40});
    track.gameObject().AddComponent<Image>();
    Slider& slider = track.gameObject().AddComponent<Slider>();
    RectTransform& fill = *UI::RectOf(UI::Create("Fill", &track));
    slider.SetFillRect(&fill);
    std::vector<float> values;
    slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });

    Drag({200, 120}, {400, 300}, 2);  // 25 % then 75 %, moving up and out of the track

    EXPECT_NEAR(slider.value(), 0.75f, 1e-4f);
    // The track runs from x 100 to 500: the press at 200 gives 0.25, the moves to 300 and 400 give
    // 0.5 and 0.75. The release at 400 changes nothing, so no fourth value is reported.
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NEAR(values[0], 0.25f, 1e-4f);
    EXPECT_NEAR(fill.anchorMax().x, 0.75f, 1e-4f);
    EXPECT_EQ(content.anchoredPosition(), (Vector2{0, 0}));  // the scroll view did not move
}

// ---------------------------------------------------------------- handlers that end the press

namespace {

// Opens a modal overlay from inside a pointer event (a "watch the video" button).
class OpensOverlayOnDown : public Component, public IPointerDownHandler {
public:
    // Has to be set before a down reaches this object, since the handler dereferences it.
    GameObject* overlay = nullptr;
    void OnPointerDown(PointerEventData&) override { Input::PushModalCapture(*overlay); }
};

}  // namespace

// The parameter is the pointer id: 0 for the mouse, 1 for a finger.
class ClickOpensOverlay : public UiTest, public ::testing::WithParamInterface<int> {};

TEST_P(ClickOpensOverlay, TheClickCountsOnceAndThePressEndsCleanly) {
    const int pointer = GetParam();
    Canvas& hud = UI::CreateCanvas("Hud");
    Canvas& overlay = UI::CreateCanvas("VideoOverlay", 100);
    int clicks = 0, close = 0;
    Button& watch = MakeButton("WatchBtn", hud.transform(), {0, 0}, {400, 400}, clicks);
    MakeButton("CloseBtn", overlay.transform(), {1700, 900}, {100, 100}, close);
    // The capture is pushed from inside the click, while the release is still being handled. The
    // press must be closed all the same, leaving the button unpressed and no pointer held.
    watch.onClick.AddListener([&] { Input::PushModalCapture(overlay.gameObject()); });

    Tap({200, 200}, pointer);

    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(watch.isPressed());
    EXPECT_TRUE(EventSystem::PressedPointers().empty());
    // The overlay has nothing above the watch button, so it is the modal capture that keeps this
    // tap away from it. The close button belongs to the overlay and still works.
    Tap({200, 200}, pointer);
    Tap({1750, 950}, pointer);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(close, 1);
}

INSTANTIATE_TEST_SUITE_P(MouseAndFinger, ClickOpensOverlay, ::testing::Values(0, 1));

TEST_F(UiTest, OverlayOpenedByAPointerDownCancelsThatPressWithoutAClick) {
    Canvas& hud = UI::CreateCanvas("Hud");
    Canvas& overlay = UI::CreateCanvas("VideoOverlay", 100);
    int clicks = 0;
    Button& button = MakeButton("WatchBtn", hud.transform(), {0, 0}, {400, 400}, clicks);
    Probe& probe = AddProbe(Panel("Stick", hud.transform(), {1000, 0}, {400, 400}));
    probe.gameObject().AddComponent<OpensOverlayOnDown>().overlay = &overlay.gameObject();

    Pointer(1, PointerPhase::Down, {200, 200});  // a finger already on the button
    Pointer(2, PointerPhase::Down, {1200, 200});
    Pointer(2, PointerPhase::Move, {1300, 200});
    Pointer(2, PointerPhase::Up, {1300, 200});
    Pointer(1, PointerPhase::Up, {200, 200});

    // The capture ends presses outside the overlay at once: the probe gets its up early, so the
    // later move brings no drag and the real up brings neither a second up nor a click. Finger 1
    // loses its press on the button too, though it did not open the overlay.
    EXPECT_EQ(probe.log, (std::vector<std::string>{"down 2", "up 2"}));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.isPressed());
    EXPECT_TRUE(EventSystem::PressedPointers().empty());
}

// ---------------------------------------------------------------- presses that outlive their
// object

namespace {

// Writes the pointer events it gets to a log that outlives it (its scene goes away in the test).
class Witness : public Component, public IPointerUpHandler, public IPointerClickHandler {
public:
    // Belongs to the test and is dereferenced without a check, so it must be set before a pointer
    // event arrives and must outlive the object.
    std::vector<std::string>* log = nullptr;
    void OnPointerUp(PointerEventData&) override { log->push_back(gameObject().name + " up"); }
    void OnPointerClick(PointerEventData&) override {
        log->push_back(gameObject().name + " click");
    }
};

// The two losses differ in what the held object is told: a destroyed button gets no up, one
// unloaded with its scene does.
enum class Loss { DestroyTheButton, UnloadTheScene };

class HeldPressLosesItsObject : public UiTest, public ::testing::WithParamInterface<Loss> {
protected:
    std::vector<std::string> log;

    // A button named `name` that records its events, where the pointer presses.
    void AddButton(const std::string& name) {
        // The test finds the old button's canvas by this name in order to destroy it.
        Canvas& canvas = UI::CreateCanvas("Canvas");
        Image& image = Panel(name, canvas.transform(), {0, 0}, {400, 400});
        image.gameObject().AddComponent<Button>();
        image.gameObject().AddComponent<Witness>().log = &log;
    }
};

}  // namespace

TEST_P(HeldPressLosesItsObject, TheNextPressWithThatPointerStartsCleanOnWhatIsThereNow) {
    SceneManager::Register("Old", [this] { AddButton("OldBtn"); });
    SceneManager::Register("New", [this] { AddButton("NewBtn"); });
    for (int pointer : {0, 1}) {
        log.clear();
        SceneManager::LoadNow("Old");
        Step();
        Pointer(pointer, PointerPhase::Down, {200, 200});  // held while the other hand acts
        if (GetParam() == Loss::DestroyTheButton) {
            Destroy(GameObject::Find("Canvas"));
            Step();
            AddButton("NewBtn");  // the up was lost: the pointer is still marked down
        } else {
            SceneManager::LoadScene("New");
            Step();
        }
        // This down comes for a pointer that has sent no up. It must start a new press on the
        // button that is there now, not continue the old one.
        Pointer(pointer, PointerPhase::Down, {200, 200});
        Pointer(pointer, PointerPhase::Up, {200, 200});

        std::vector<std::string> expected{"NewBtn up", "NewBtn click"};
        // The unload ends the old press before the new button is pressed, so this entry goes
        // first.
        if (GetParam() == Loss::UnloadTheScene) expected.insert(expected.begin(), "OldBtn up");
        EXPECT_EQ(log, expected) << "pointer " << pointer;
        EXPECT_TRUE(EventSystem::PressedPointers().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(DestroyedOrUnloaded, HeldPressLosesItsObject,
                         ::testing::Values(Loss::DestroyTheButton, Loss::UnloadTheScene));

TEST_F(UiTest, ASceneLoadEndsOnlyThePressesHeldOnItsObjects) {
    std::vector<std::string> log;
    Canvas& curtain = UI::CreateCanvas("Curtain", 50);
    // Marked before the loads, so that the curtain and the press held on it outlast the scene
    // change.
    MarkPersistent(curtain.gameObject());
    Image& keep = Panel("KeepBtn", curtain.transform(), {1000, 0}, {400, 400});
    keep.gameObject().AddComponent<Witness>().log = &log;
    SceneManager::Register("Old", [&] {
        Canvas& canvas = UI::CreateCanvas("Canvas");
        Image& stick = Panel("Stick", canvas.transform(), {0, 0}, {400, 400});
        stick.gameObject().AddComponent<Witness>().log = &log;
    });
    SceneManager::Register("New", [] {});
    SceneManager::LoadNow("Old");
    Pointer(1, PointerPhase::Down, {200, 200});
    Pointer(2, PointerPhase::Down, {1200, 200});

    SceneManager::LoadScene("New");
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Stick up"}));  // told while it still existed
    EXPECT_EQ(EventSystem::PressedPointers(), (std::vector<int>{2}));

    // The surviving press finishes as usual, with its up and its click, so the load did not reset
    // this pointer.
    Pointer(2, PointerPhase::Up, {1200, 200});
    EXPECT_EQ(log, (std::vector<std::string>{"Stick up", "KeepBtn up", "KeepBtn click"}));
}
