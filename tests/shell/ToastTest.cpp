// Toasts: one bar, 0.5 s pop-in, 2 s up, 0.15 s fade-out, in real time; repeats of the text
// on screen are ignored, a new text starts over.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/MessageManager.h"

namespace {

// Drives the single toast bar by calling ShowMessage and then advancing to chosen moments of the
// pop-in, the wait and the fade-out. The phases add up to 0.5 + 2 + 0.15 = 2.65 s, and the tests
// sample just before and after these borders. SetUp starts a run because the shell creates the
// MessageManager that `toast` points to. A scale of 0 marks a pop-in that has just begun and 1 a
// finished one, which tells a restart from an ignored call.
class Toast : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        StartRun("health");
        toast = MessageManager::Find();
    }
    bool shown() const { return toast->messageBar->gameObject().activeSelf(); }
    float scale() const { return toast->messageBar->transform().localScale().x; }

    MessageManager* toast = nullptr;
};

TEST_F(Toast, AMessageStaysAboutTwoPointSixFiveSecondsThenClearsItsText) {
    toast->ShowMessage("背包已满!");
    EXPECT_TRUE(shown());
    EXPECT_FLOAT_EQ(scale(), 0);
    AdvanceSeconds(0.55);
    EXPECT_FLOAT_EQ(scale(), 1);
    EXPECT_FLOAT_EQ(toast->messageBarCanvasGroup->alpha, 1);
    // Now 2.55 s in: the fade has begun but the text still counts as current. The next step, to
    // 2.75 s, passes the end at 2.65 s.
    AdvanceSeconds(2.0);
    EXPECT_EQ(toast->CurrentText(), "背包已满!");
    AdvanceSeconds(0.2);
    EXPECT_FALSE(shown());
    EXPECT_EQ(toast->message->text, "");
    EXPECT_EQ(toast->CurrentText(), "");
}

TEST_F(Toast, RealTimeDrivesItWhileTheGameIsPaused) {
    Time::SetTimeScale(0);
    toast->ShowMessage("撤离成功!");
    AdvanceSeconds(2.75);
    EXPECT_FALSE(shown());
}

TEST_F(Toast, TheSameTextOnScreenChangesNothingAndDoesNotExtendItsTime) {
    toast->ShowMessage("背包已满!");
    AdvanceSeconds(1.5);
    toast->ShowMessage("背包已满!");
    EXPECT_FLOAT_EQ(scale(), 1);  // no second pop-in
    // 1.5 + 1.25 = 2.75 s after the first call, so the bar is gone. Had the repeat restarted it,
    // it would stay until 1.5 + 2.65 = 4.15 s.
    AdvanceSeconds(1.25);
    EXPECT_FALSE(shown());
}

TEST_F(Toast, TheSameTextDuringTheFadeOutIsIgnoredAndTheBarStillHides) {
    toast->ShowMessage("背包已满!");
    AdvanceSeconds(2.55);  // inside the 0.15 s fade
    ASSERT_TRUE(shown());
    ASSERT_LT(toast->messageBarCanvasGroup->alpha, 1);
    toast->ShowMessage("背包已满!");
    // Brings the total to about 2.7 s, just past the original end, so the repeat may neither
    // cancel nor prolong the fade.
    AdvanceSeconds(0.15);
    EXPECT_FALSE(shown());
}

TEST_F(Toast, TheSameTextAfterTheBarHidShowsAgain) {
    toast->ShowMessage("背包已满!");
    AdvanceSeconds(2.8);
    toast->ShowMessage("背包已满!");
    EXPECT_TRUE(shown());
    EXPECT_EQ(toast->CurrentText(), "背包已满!");
}

TEST_F(Toast, ANewTextWhileOneWaitsPopsInAgainAndGetsAFullWait) {
    toast->ShowMessage("背包已满!");
    AdvanceSeconds(1.5);
    toast->ShowMessage("撤离失败!");
    EXPECT_FLOAT_EQ(scale(), 0);
    EXPECT_EQ(toast->CurrentText(), "撤离失败!");
    // Now at 3.95 s: the first text would have ended at 2.65 s, and the second is due at 4.15 s.
    // The 0.3 s below passes that.
    AdvanceSeconds(2.45);  // the first message would have gone by now
    EXPECT_EQ(toast->CurrentText(), "撤离失败!");
    AdvanceSeconds(0.3);
    EXPECT_FALSE(shown());
}

TEST_F(Toast, ANewTextDuringTheFadeOutIsNotHiddenByTheOldFade) {
    toast->ShowMessage("背包已满!");
    AdvanceSeconds(2.55);
    toast->ShowMessage("撤离成功!");
    // The old fade had about 0.1 s left, so if it were still running it would have hidden the bar
    // or lowered its alpha by now.
    AdvanceSeconds(1.0);
    EXPECT_EQ(toast->CurrentText(), "撤离成功!");
    EXPECT_FLOAT_EQ(toast->messageBarCanvasGroup->alpha, 1);
}

TEST_F(Toast, TheEmptyTextWhileHiddenChangesNothing) {
    toast->ShowMessage("");
    EXPECT_FALSE(shown());
    // A frame is run as well, in case the bar would appear only on the next update.
    Step();
    EXPECT_FALSE(shown());
}

TEST_F(Toast, TheDriverProbeReadsTheTextOnScreen) {
    EXPECT_FALSE(Probes::Read(PROBE_TOAST));
    toast->ShowMessage("成功获得奖励!");
    EXPECT_EQ(Probes::Read(PROBE_TOAST), "成功获得奖励!");
}

}  // namespace
