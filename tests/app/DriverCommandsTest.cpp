// The driver's commands against a small screen of its own: what passes, and the FAIL line of
// each way a command can fail (inactive, covered, disabled, still popping in, off screen...).
#include <gtest/gtest.h>

#include <sstream>

#include "app/Driver.h"
#include "platform/engine/Camera.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiFixture.h"
#include "shell/View.h"

namespace {

// Builds a small canvas by hand on which each button stands for one state a pointer can meet, then
// lets a test drive it with a script through Run(). The counters are kept apart so that a test can
// tell which button took a click, and not only that some click went through.
class DriverCommandsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Prefs::UseMemory();
        Transform& canvas = UI::CreateCanvas("Canvas").transform();
        canvasTransform = &canvas;
        // The first pair is the corner and the second the size, so the centre is 100 + 200 / 2 by
        // 100 + 100 / 2: the (200, 150) that the position cases expect.
        MakeButton("okBtn", canvas, {100, 100}, {200, 100}, okClicks);
        Text& label =
            Box("label", canvas, {100, 300}, {200, 100}).gameObject().AddComponent<Text>();
        label.text = "HP:\n9";
        MakeButton("offBtn", canvas, {400, 100}, {200, 100}, offClicks).SetInteractable(false);
        MakeButton("hiddenBtn", canvas, {700, 100}, {200, 100}, otherClicks)
            .gameObject()
            .SetActive(false);
        // Its centre is at 2500 + 100 by 100 + 50, so (2600, 150), far right of a screen whose
        // middle is (960, 540).
        MakeButton("farBtn", canvas, {2500, 100}, {200, 100}, otherClicks);
        MakeButton("coveredBtn", canvas, {1000, 100}, {200, 100}, otherClicks);
        // Made after coveredBtn and larger on every side (x 950 to 1250 around 1000 to 1200), so
        // it hides the whole button and not just a part of it.
        Panel("cover", canvas, {950, 50}, {300, 200});
        // A touch area draws nothing: what lies under it is still seen (it still takes taps).
        MakeButton("underTouchArea", canvas, {1300, 100}, {200, 100}, otherClicks);
        Panel("touchArea", canvas, {1250, 50}, {300, 200}).color = Color{1, 1, 1, 0};
        Image& pop = Panel("popPanel", canvas, {100, 500}, {600, 400});
        // Only the View is added here. Nothing calls Show() yet, so popBtn counts as visible until
        // a test starts the pop-in itself.
        popView = &pop.gameObject().AddComponent<View>();
        MakeButton("popBtn", pop.transform(), {200, 150}, {200, 100}, popClicks);
        GameObject& eye = GameObject::Create("Main Camera");
        eye.tag = "MainCamera";
        eye.transform().SetPosition({0, 0, -10});
        eye.AddComponent<Camera>();  // 108 pixels a unit
        // With the camera above the world's origin, (1, 2) lands at 960 + 1 * 108 by 540 + 2 *
        // 108, the screen point (1068, 756).
        GameObject::Create("ball").transform().SetPosition({1, 2, 0});
        Step();
    }
    void TearDown() override {
        Prefs::Close();
        UiTest::TearDown();
    }

    /// Runs the script on this screen; answers what the driver wrote.
    std::string Run(const std::string& text, DriverHost host = {}) {
        ScriptError error;
        auto script = Script::Parse(text, error);
        EXPECT_TRUE(script) << error.message;
        // EXPECT_TRUE does not leave the function, so a script that did not parse must stop here,
        // before it is dereferenced below. `result` then keeps its former value.
        if (!script) return "";
        // A test that brings its own runFrame, to change the screen between frames, has to call
        // Step() in it, or no time passes.
        if (!host.runFrame) host.runFrame = [this] { Step(); };
        // Replaces whatever clock the caller set, so that the driver's waits run on the same
        // engine time that the tests read before and after a Run.
        host.realTime = [] { return Time::unscaledTimeAsDouble(); };
        std::ostringstream errors;
        Driver driver(std::move(*script), host, errors);
        driver.ApplyLeadingPrefs();
        result = driver.Run();
        return errors.str();
    }

    // otherClicks is shared by the hidden, far, covered and touch-area buttons; the tests need no
    // finer split for them.
    int okClicks = 0, offClicks = 0, otherClicks = 0, popClicks = 0;
    View* popView = nullptr;
    Transform* canvasTransform = nullptr;
    // Outcome of the latest Run(); a second Run in the same test overwrites it.
    DriverResult result;
};

// The failing text has two halves, what was wanted and what was found, with " / " between them.
struct FailCase {
    const char* script;
    const char* failLine;  // the FAIL line holds this
};

// SetUp builds the screen anew for each case, so no case can depend on what another left behind.
class DriverFails : public DriverCommandsTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(DriverFails, WithALineNamingWhy) {
    const std::string out = Run(GetParam().script);
    EXPECT_EQ(result.failed, 1) << out;
    // A case names the whole line from its start, or only its end from the "/".
    const std::string line = out.substr(0, out.find('\n'));
    const std::string want = GetParam().failLine;
    if (want.starts_with("/")) {
        EXPECT_TRUE(line.starts_with("FAIL line 1: ")) << out;
        // The space in front ties the match to the separator: a "/" inside a path such as
        // Canvas/offBtn has no space before it and cannot be taken for it.
        EXPECT_NE(line.find(" " + want), std::string::npos) << out;
    } else {
        EXPECT_TRUE(line.starts_with("FAIL line 1: " + want)) << out;
    }
    EXPECT_EQ(okClicks + offClicks + otherClicks + popClicks, 0) << "a refused pointer is not sent";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DriverFails,
    ::testing::Values(
        FailCase{"click nope", "a pointer to reach nope / no such object"},
        FailCase{"click okBtn#0", "a pointer to reach okBtn#0 / a malformed path: step"},
        FailCase{"click hiddenBtn", "a pointer to reach hiddenBtn / inactive"},
        FailCase{"click okBtn~active#2", "a pointer to reach okBtn~active#2 / no such object"},
        FailCase{"click offBtn", "a pointer to reach offBtn / Canvas/offBtn is disabled"},
        FailCase{"click coveredBtn", "a pointer to reach coveredBtn / covered by Canvas/cover"},
        FailCase{"touch-at 1 down offBtn", "/ Canvas/offBtn is disabled"},
        FailCase{"touch-at 1 down coveredBtn", "/ covered by Canvas/cover"},
        FailCase{"touch-at 1 down hiddenBtn 10 0", "/ inactive"},
        FailCase{"touch-at 1 down okBtn 10", "touch-at ID down|move|up PATH [DX DY] [--wait] /"},
        FailCase{"click okBtn extra", "click PATH [--wait] / okBtn extra"},
        FailCase{"expect-enabled okBtn Button false",
                 "okBtn Button enabled false / Button enabled true"},
        FailCase{"expect-enabled offBtn Button true", "/ Button enabled false (not interactable)"},
        FailCase{"expect-enabled okBtn Slider true", "/ no Slider there ("},
        FailCase{"expect-enabled okBtn Button yes", "true or false / yes"},
        FailCase{"expect-enabled nope Button true", "nope Button enabled true / no such object"},
        FailCase{"expect-position okBtn screen 0 0",
                 "okBtn at screen (0, 0) / at screen (200, 150)"},
        FailCase{"expect-position okBtn screen 203 150 2", "/ at screen (200, 150)"},
        FailCase{"expect-position ball world 1 2.1", "ball at world (1, 2.1) / at world (1, 2)"},
        FailCase{"expect-position ball screen 1068 700", "/ at screen (1068, 756)"},
        FailCase{"expect-position okBtn sideways 0 0", "world or screen / sideways"},
        FailCase{"expect-position okBtn screen 0 0 -1", "/ okBtn screen 0 0 -1"},
        FailCase{"expect-position okBtn screen x 0", "/ okBtn screen x 0"},
        FailCase{"expect-visible okBtn false", "okBtn visible false / visible"},
        FailCase{"expect-visible coveredBtn true", "/ not visible: covered by Canvas/cover"},
        FailCase{"expect-visible hiddenBtn true", "/ not visible: inactive"},
        FailCase{"expect-visible farBtn true", "/ not visible: off screen at (2600, 150)"},
        FailCase{"expect-visible okBtn maybe", "true or false / maybe"},
        FailCase{"expect-text label \"HP:\\n8\"", "text \"HP:\\n8\" / text \"HP:\\n9\""},
        FailCase{"# restart", "a program that can start again / none"}));

TEST_F(DriverCommandsTest, WhatAPlayerSeesPasses) {
    const std::string out =
        Run("expect-text label \"HP:\\n9\"\n"
            "expect-enabled okBtn Button true\n"
            "expect-enabled offBtn Button false\n"
            "expect-enabled okBtn Image true\n"
            "expect-position okBtn screen 200 150\n"
            "expect-position okBtn screen 201 149 1.5\n"
            "expect-position ball world 1 2\n"
            "expect-position ball screen 1068 756\n"
            "expect-visible okBtn true\n"
            "expect-visible label true\n"
            "expect-visible underTouchArea true\n"
            "expect-visible coveredBtn false\n"
            "expect-visible popBtn true\n"
            "click okBtn\n"
            "click okBtn~active#1\n");
    EXPECT_TRUE(result.ok()) << out;
    // The script has thirteen expect lines. The two clicks are not counted as passes, so only
    // okClicks proves that they arrived.
    EXPECT_EQ(result.passed, 13) << out;
    EXPECT_EQ(okClicks, 2);
}

TEST_F(DriverCommandsTest, ACameraThatMovesMovesTheScreenPositionOfTheWorld) {
    // Puts the camera straight over the ball, which must then appear in the middle of the screen
    // instead of at (1068, 756).
    Camera::main()->transform().SetPosition({1, 2, -10});
    const std::string out = Run("expect-position ball screen 960 540\n");
    EXPECT_TRUE(result.ok()) << out;
}

TEST_F(DriverCommandsTest, AClickDuringAPopInIsRefusedOrWaitedFor) {
    popView->Show();
    // One frame starts the animation but does not finish it, so the click below meets a panel that
    // is still moving.
    Step();
    std::string out = Run("click popBtn\n");
    EXPECT_NE(out.find("FAIL line 1: a pointer to reach popBtn / Canvas/popPanel still popping "
                       "in or out"),
              std::string::npos)
        << out;
    EXPECT_EQ(popClicks, 0);
    const double before = Time::unscaledTimeAsDouble();
    out = Run("click popBtn --wait\n");
    EXPECT_TRUE(result.ok()) << out;
    EXPECT_EQ(popClicks, 1);
    // The wait has to end about when the panel settles; the extra tenth of a second leaves room
    // for whole frames.
    EXPECT_LT(Time::unscaledTimeAsDouble() - before, View::ANIMATION_SECONDS + 0.1);
}

TEST_F(DriverCommandsTest, AWaitGivesUpAfterASecondAndSaysWhy) {
    const double before = Time::unscaledTimeAsDouble();
    // Here --wait stands before the path, while the test above has it after: both orders must
    // load.
    const std::string out = Run("click --wait coveredBtn\n");
    EXPECT_NE(out.find("FAIL line 1: a pointer to reach coveredBtn / covered by Canvas/cover"),
              std::string::npos)
        << out;
    // The cover never goes away, so the whole waiting time is used up before the failure is
    // written.
    EXPECT_NEAR(Time::unscaledTimeAsDouble() - before, Driver::POINTER_WAIT_SECONDS, 0.02);
    EXPECT_EQ(otherClicks, 0);
}

TEST_F(DriverCommandsTest, AWaitFindsAnObjectShownMeanwhile) {
    GameObject* hidden = &canvasTransform->Find("hiddenBtn")->gameObject();
    int frames = 0;
    DriverHost host;
    host.runFrame = [&] {
        // The button appears on the tenth frame, while the first command is already waiting for
        // it.
        if (++frames == 10) hidden->SetActive(true);
        Step();
    };
    // Only the first command waits, since the button is active by the time the second runs. Down
    // and up share the finger ID 3 and the button, which makes them one click.
    const std::string out =
        Run("touch-at 3 down hiddenBtn --wait\ntouch-at 3 up hiddenBtn\n", host);
    EXPECT_TRUE(result.ok()) << out;
    EXPECT_EQ(otherClicks, 1);
}

TEST_F(DriverCommandsTest, ARestartStartsAfreshWritesItsLeadingPrefsFirstAndCountsOn) {
    std::vector<std::string> calls;
    DriverHost host;
    host.restart = [&] {
        calls.push_back("restart");
        return true;
    };
    host.loadFirstScene = [&] {
        // Looks at the store at the moment the scene loads, so it records whether the set-pref
        // behind the restart line was written before that or only after.
        calls.push_back(Prefs::HasKey("after") ? "scene with the pref" : "scene without it");
    };
    const std::string out = Run(
        "set-pref before int 1\nframes 1\nexpect-pref before 1\n"
        "# restart\nset-pref after int 2\nexpect-pref before 1\nframes 1\nexpect-pref after 2\n",
        host);
    EXPECT_EQ(calls, (std::vector<std::string>{"restart", "scene with the pref"}));
    EXPECT_TRUE(result.ok()) << out;
    // One expect-pref before the restart and two after it make 3: the count is carried over. The
    // second also shows that `before` outlives the restart.
    EXPECT_NE(out.find("3 passed, 0 failed"), std::string::npos) << out;
}

TEST_F(DriverCommandsTest, ARestartThatCannotStartEndsTheRun) {
    DriverHost host;
    host.restart = [] { return false; };
    const std::string out = Run("# restart\nexpect-scene Anything\n", host);
    EXPECT_NE(out.find("FAIL line 1: a fresh start of the program / it did not start again"),
              std::string::npos)
        << out;
    // The expect-scene line would fail too if it were reached, and the count would then be 2.
    EXPECT_EQ(result.failed, 1) << "nothing runs after it";
}

}  // namespace
