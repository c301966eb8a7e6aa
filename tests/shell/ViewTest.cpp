// View: the pop-in and pop-out of panels, how a new animation replaces a running one, and
// that both keep their real-time speed whatever the game's time scale.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "shell/AudioManager.h"
#include "shell/View.h"

namespace {

// Plays the Show and Hide animations of a View and samples its scale, alpha and active flag along
// the way. The parameter is a time scale, set before the panel is created; AdvanceSeconds counts
// unscaled time, so the same waits must hold at every scale. An animation lasts half a second, so
// samples after 0.45 s and 0.55 s fall on either side of its end. The later tests replace a
// running animation and check that the old one has no late effect.
class PanelView : public ShellTest, public ::testing::WithParamInterface<float> {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        Time::SetTimeScale(GetParam());
        view = &UI::Create("Panel").AddComponent<View>();
    }
    float scale() const { return view->transform().localScale().x; }
    // Needs the CanvasGroup, which a bare panel gets from its first Show or Hide, so this is
    // called only after one of them.
    float alpha() const { return view->GetComponent<CanvasGroup>()->alpha; }
    bool active() const { return view->gameObject().activeSelf(); }

    View* view = nullptr;
};

TEST_P(PanelView, ShowEndsActiveAtFullSizeAndOpacityAfterHalfASecond) {
    view->gameObject().SetActive(false);
    view->Show();
    EXPECT_TRUE(active());
    EXPECT_FLOAT_EQ(scale(), 0);
    EXPECT_FLOAT_EQ(alpha(), 0);
    AdvanceSeconds(0.25);
    // Half of the time has passed, yet the scale must be beyond one half: the pop-in runs ahead of
    // a linear one.
    EXPECT_GT(scale(), 0.5f);
    AdvanceSeconds(0.3);
    EXPECT_FLOAT_EQ(scale(), 1);
    EXPECT_FLOAT_EQ(alpha(), 1);
    EXPECT_FALSE(view->isAnimating());
}

TEST_P(PanelView, HideEndsInactiveAfterHalfASecond) {
    view->Hide();
    AdvanceSeconds(0.45);
    EXPECT_TRUE(active());
    AdvanceSeconds(0.1);
    EXPECT_FALSE(active());
    EXPECT_FLOAT_EQ(scale(), 0);
    EXPECT_FLOAT_EQ(alpha(), 0);
}

TEST_P(PanelView, ShowDuringShowStartsAgainFromNothing) {
    view->Show();
    AdvanceSeconds(0.3);
    view->Show();
    EXPECT_FLOAT_EQ(scale(), 0);
    EXPECT_FLOAT_EQ(alpha(), 0);
    // 0.75 s after the first Show and 0.45 s after the second, so it can still be animating only
    // if the second call restarted the clock.
    AdvanceSeconds(0.45);
    EXPECT_TRUE(view->isAnimating());
    AdvanceSeconds(0.1);
    EXPECT_FLOAT_EQ(scale(), 1);
}

TEST_P(PanelView, HideDuringShowGoesDownFromWhereItIsAndDeactivates) {
    view->Show();
    AdvanceSeconds(0.2);
    const float midAlpha = alpha();
    view->Hide();
    EXPECT_FLOAT_EQ(alpha(), midAlpha);  // nothing is reset
    // Counted from Hide, which takes its own half second however far the pop-in had come.
    AdvanceSeconds(0.55);
    EXPECT_FALSE(active());
    EXPECT_FLOAT_EQ(alpha(), 0);
}

TEST_P(PanelView, ShowDuringHideEndsShown) {
    view->Hide();
    AdvanceSeconds(0.3);
    view->Show();
    // The interrupted Hide had 0.2 s left, so if it were still running it would have switched the
    // panel off long before this check.
    AdvanceSeconds(1.0);
    EXPECT_TRUE(active());
    EXPECT_FLOAT_EQ(scale(), 1);
    EXPECT_FLOAT_EQ(alpha(), 1);
}

TEST_P(PanelView, HidingAnInactivePanelLeavesItInactive) {
    view->gameObject().SetActive(false);
    view->Hide();
    AdvanceSeconds(0.6);
    EXPECT_FALSE(active());
}

// 0 is a paused game, 0.25 a slowed and 4 a sped-up one; an animation on scaled time would fail at
// each of them.
INSTANTIATE_TEST_SUITE_P(TimeScales, PanelView, ::testing::Values(1.0f, 0.0f, 0.25f, 4.0f));

TEST_F(ShellTest, APanelWithoutAnAlphaGroupGetsOneOnItsFirstAnimation) {
    View& view = UI::Create("Bare").AddComponent<View>();
    EXPECT_FALSE(view.GetComponent<CanvasGroup>());
    view.Hide();
    // No frame has run, so the group must be added within the Hide call itself.
    EXPECT_TRUE(view.GetComponent<CanvasGroup>());
}

TEST_F(ShellTest, ButtonClickPlaysTheShellClickOnTheEffectSource) {
    StartRun("health");
    // The run must be started first, since the shell creates the AudioManager whose clip is set
    // here.
    AudioManager::Find()->buttonClick = AudioClip::Create("click", 0.1f);
    UI::Create("Panel").AddComponent<View>().OnButtonClick();
    const auto& records = Audio::SilentRecords();
    ASSERT_FALSE(records.empty());
    // Only the last record is checked, so sounds recorded earlier in the run do not matter.
    EXPECT_EQ(records.back().clip, "click");
    EXPECT_EQ(records.back().sourceObject, "Sound");
    EXPECT_TRUE(records.back().oneShot);
}

}  // namespace
