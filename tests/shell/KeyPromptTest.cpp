// Prompts on buttons: the key after keys or the mouse, the pad's button by its family after a
// pad, nothing on touch, and a rebound key at once.
#include <gtest/gtest.h>

#include <functional>

#include "ShellFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Input.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "shell/KeyBindings.h"
#include "shell/KeyPrompt.h"

namespace {

class Prompts : public ShellTest {
protected:
    // Both the crafting binding changed at the end of the test and the pad family are shared
    // state, so they are put back for later tests.
    void TearDown() override {
        KeyBindings::Reset(GameKeys::Crafting);
        Input::SetPadFamily(PadFamily::Generic);
        ShellTest::TearDown();
    }
};

TEST_F(Prompts, TheCaptionNamesWhatToPressOnTheInputUsedLast) {
    Canvas& canvas = UI::CreateCanvas("Canvas");
    Text& store = UI::Create("storeText", &canvas.transform()).AddComponent<Text>();
    Text& hint = UI::Create("hintText", &canvas.transform()).AddComponent<Text>();
    // With a label the prompt is added in brackets after it; with an empty label the prompt stands
    // alone. On touch the first therefore keeps its label and the second goes blank.
    KeyPrompt::Add(store, GameKeys::Crafting, "store", "商店");
    KeyPrompt::Add(hint, GameKeys::Raid, "backpack", "");
    Step();
    // The cases run in order, each switching the input in use from the one before. The last goes
    // from touch back to the mouse, which must bring the key names back.
    struct Case {
        std::function<void()> use;
        const char* store;
        const char* hint;
    } cases[] = {
        {[] { Input::QueueKey("x", true); }, "商店 (S)", "Tab"},
        {[] {
             // The button pressed only marks the pad as the input in use; the captions name the
             // buttons bound to their own actions.
             Input::SetPadFamily(PadFamily::Xbox);
             Input::QueueKey("pad x", true);
         },
         "商店 (View)", "Y"},
        {[] {
             Input::SetPadFamily(PadFamily::PlayStation);
             Input::QueueKey("pad a", true);
         },
         "商店 (Share)", "△"},
        {[] { Input::QueueFinger(3, PointerPhase::Down, 100, 100); }, "商店", ""},
        {[] { Input::QueuePointer(0, PointerPhase::Move, 300, 300); }, "商店 (S)", "Tab"},
    };
    for (const Case& c : cases) {
        c.use();
        Step();
        EXPECT_EQ(store.text, c.store);
        EXPECT_EQ(hint.text, c.hint);
    }
    ASSERT_TRUE(KeyBindings::Bind(GameKeys::Crafting, "store", "k").ok);
    // The prompt was not added again: one frame is enough for it to pick up the new binding.
    Step();
    EXPECT_EQ(store.text, "商店 (K)");
}

}  // namespace
