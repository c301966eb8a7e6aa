// The game pause: reasons held and released independently, game time stopped while any is
// held, real time going on, and every hold released by a scene load.
#include "EngineFixture.h"
#include "platform/engine/GamePause.h"
#include "platform/engine/Time.h"

// Checks the holds through their effect on the game clock and its scale. Each test begins with
// nothing held and Alpha loaded, then holds or releases reasons and reads Time. Holds are global
// state, so they are dropped both before and after a test; one left behind would stop game time in
// the next.
class GamePauseTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GamePause::ReleaseAll();
        SceneManager::Register("Alpha", [] {});
        SceneManager::Register("Beta", [] {});
        SceneManager::LoadNow("Alpha");
    }
    void TearDown() override {
        GamePause::ReleaseAll();
        EngineTest::TearDown();
    }
};

TEST_F(GamePauseTest, GameTimeStandsStillWhileHeldAndRealTimeGoesOn) {
    Step(5);
    const float gameBefore = Time::time();
    const float realBefore = Time::unscaledTime();
    GamePause::Hold("dialog");
    Step(10);
    // Exact equality: not one of the ten frames may add to game time.
    EXPECT_FLOAT_EQ(Time::time(), gameBefore);
    EXPECT_GT(Time::unscaledTime(), realBefore);
    GamePause::Release("dialog");
    Step(5);
    EXPECT_GT(Time::time(), gameBefore);
}

TEST_F(GamePauseTest, OneReasonReleasedKeepsThePauseOfAnother) {
    GamePause::Hold("dialog");
    GamePause::Hold("focus");
    GamePause::Hold("dialog");  // the same reason twice is one hold
    // Holds are kept by reason and not counted, so one release undoes both dialog holds and leaves
    // focus.
    GamePause::Release("dialog");
    EXPECT_TRUE(GamePause::IsPaused());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    GamePause::Release("focus");
    EXPECT_FALSE(GamePause::IsPaused());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(GamePauseTest, TheScaleBeforeThePauseComesBackAndAStrayReleaseChangesNothing) {
    Time::SetTimeScale(0.5f);
    // With nothing held, a release must not write a scale of 1 over the 0.5.
    GamePause::Release("never held");
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    GamePause::Hold("dialog");
    GamePause::Release("dialog");
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    // The half scale was set directly and not by a hold, so the test puts it back itself.
    Time::SetTimeScale(1);
}

TEST_F(GamePauseTest, ASceneLoadReleasesEveryHold) {
    GamePause::Hold("dialog");
    SceneManager::LoadScene("Beta");
    // The requested load must go through in this frame although the hold has stopped game time.
    Step();
    EXPECT_FALSE(GamePause::IsPaused());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}
