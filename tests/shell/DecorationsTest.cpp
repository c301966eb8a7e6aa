// Menu decorations: the wanderer's rhythm and depth scale, the jumper staying inside its
// panel, and the button that hides on the Honor platform.
#include <gtest/gtest.h>

#include <algorithm>

#include "ShellFixture.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shell/ButtonHide.h"
#include "shell/DecorFigure.h"
#include "shell/Jumper.h"
#include "shell/LoadingManager.h"
#include "shell/WanderAI.h"

namespace {

// A height in the wanderer's box and the size factor expected there.
struct DepthCase {
    float y;
    float factor;
};

TEST_F(ShellTest, AWandererIsDrawnLargerAtTheBottomOfItsBoxAndSmallerAtTheTop) {
    WanderAI& wander = GameObject::Create("Figure").AddComponent<WanderAI>();
    // The factor falls evenly from 1.2 at y = -1 to 0.8 at y = 1, which gives 1.0 halfway. Heights
    // outside the box, -5 and 5, are held at the nearer end's factor.
    for (const DepthCase& c : {DepthCase{-1, 1.2f}, DepthCase{1, 0.8f}, DepthCase{0, 1.0f},
                               DepthCase{-5, 1.2f}, DepthCase{5, 0.8f}}) {
        EXPECT_NEAR(wander.DepthFactor(c.y), c.factor, 1e-5f) << "y = " << c.y;
    }
    wander.yRange = {2, 2};
    EXPECT_FLOAT_EQ(wander.DepthFactor(2), 1.2f);  // a flat box counts as its front
}

// Follows one wanderer through a couple of minutes of its loop, noting how long it idles
// and runs and how many attacks (entries into "Attack") follow each run.
TEST_F(ShellTest, AWandererIdlesOneToThreeSecondsRunsTwoAndAttacksOneToThreeTimesMostRuns) {
    GameObject& figure = GameObject::Create("Figure");
    figure.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    // The test needs the animator's states and their timing, not pictures, so the folder does not
    // have to exist.
    Animator& animator = DecorFigure::AddAnimator(figure, "Missing/Folder");
    int attacks = 0;
    // An event at time 0 fires as the state is entered. Counting it catches attacks that follow
    // each other directly, which the comparison of state names below would see as one.
    animator.FindState("Attack")->events.push_back({0.0f, [&attacks] { ++attacks; }});
    figure.AddComponent<WanderAI>();
    std::string last = "Idle";
    double since = 0;
    int runs = 0, attacksAtRunEnd = 0;
    std::vector<int> attacksPerRun;
    while (Time::time() < 120) {
        Step();
        const std::string now = animator.currentStateName();
        if (now == last) continue;
        const double spent = Time::timeAsDouble() - since;
        if (last == "Idle" && now == "Run") {
            // The idle lasts 1 to 3 s; the bounds are a little wider because a change is noticed
            // only after a whole frame.
            EXPECT_GE(spent, 0.95);
            EXPECT_LE(spent, 3.1);
            // The wait before the first run has no run behind it, so it adds no entry. Later, each
            // new run closes the count of the one before.
            if (runs > 0) attacksPerRun.push_back(attacks - attacksAtRunEnd);
        }
        if (last == "Run") {
            EXPECT_NEAR(spent, 2.0, 0.05);
            ++runs;
            // When a run leads straight into an attack, that attack's event has already been
            // counted in this step. One is taken off so that it belongs to the run just ended:
            // with 5 counted, the mark is 4 and the run gets 5 - 4 = 1.
            attacksAtRunEnd = attacks - (now == "Attack" ? 1 : 0);
        }
        last = now;
        since = Time::timeAsDouble();
    }
    // Stops the test here if there are too few runs for the share below to mean anything.
    ASSERT_GT(runs, 20);
    const auto attacked =
        std::count_if(attacksPerRun.begin(), attacksPerRun.end(), [](int n) { return n > 0; });
    // Roughly three runs in four should be followed by an attack; the wide margin, 0.55 to 0.95,
    // allows for chance.
    EXPECT_NEAR(static_cast<double>(attacked) / static_cast<double>(attacksPerRun.size()), 0.75,
                0.2);
    for (int n : attacksPerRun)
        EXPECT_LE(n, 3);
    EXPECT_TRUE(std::find(attacksPerRun.begin(), attacksPerRun.end(), 3) != attacksPerRun.end());
    // The depth factor multiplies the figure's own scale of 0.5, so the result lies between 0.4
    // and 0.6.
    const float scale = figure.transform().localScale().x;
    EXPECT_GE(scale, 0.5f * 0.8f - 1e-4f);
    EXPECT_LE(scale, 0.5f * 1.2f + 1e-4f);
}

TEST_F(ShellTest, AJumperThatReachesThePanelEdgeTurnsBackAndStaysInside) {
    Canvas& canvas = UI::CreateCanvas("Canvas");
    GameObject& panel = UI::Create("Panel", &canvas.transform());
    UI::RectOf(panel)->SetSizeDelta({400, 200});
    GameObject& figure = UI::Create("Figure", &panel.transform());
    UI::RectOf(figure)->SetSizeDelta({100, 100});
    Jumper& jumper = figure.AddComponent<Jumper>();
    // The free width is 400 - 100 = 300, which this speed crosses in half a second, so the 120
    // frames (2 s) leave ample time for a turn.
    jumper.moveSpeed = 600;
    Step();
    jumper.StartJump();
    bool turned = false;
    // Read after StartJump, which sets the direction; a stopped jumper has 0, and a turn could not
    // be told from that.
    const float firstDir = jumper.moveDir;
    for (int i = 0; i < 120; ++i) {
        Step();
        // Corner 0 gives the left edge and corner 2 the right. They are compared on every frame,
        // so a brief overshoot fails as well.
        const auto mine = UI::RectOf(figure)->GetWorldCorners();
        const auto area = UI::RectOf(panel)->GetWorldCorners();
        ASSERT_GE(mine[0].x, area[0].x - 1e-3f);
        ASSERT_LE(mine[2].x, area[2].x + 1e-3f);
        turned |= jumper.moveDir == -firstDir;
    }
    EXPECT_TRUE(turned);
    jumper.StopJump();
    EXPECT_FALSE(jumper.isJumping);
    EXPECT_EQ(jumper.moveDir, 0);
}

TEST_F(ShellTest, ButtonsHideOnlyOnTheHonorPlatform) {
    StartRun("health");
    GameObject& plain = GameObject::Create("Plain");
    plain.AddComponent<ButtonHide>();
    Step();
    EXPECT_TRUE(plain.activeSelf());
    // Changed only after the plain object has had its first frame, and before the second one is
    // created, so each object meets a different platform when it starts.
    LoadingManager::Find()->currentPlatform = CurrentPlatform::Honor;
    GameObject& honor = GameObject::Create("OnHonor");
    honor.AddComponent<ButtonHide>();
    Step();
    EXPECT_FALSE(honor.activeSelf());
}

}  // namespace
