// Scene loading: direct loads at the next frame, asynchronous loads held at 0.9, unknown names.
#include "EngineFixture.h"
#include "platform/engine/Component.h"

namespace {
// Checks scene switching with two registered scenes whose builders each create one named root
// object, so the active name and GameObject::Find together tell which scene is in place. The
// fixture loads Alpha immediately; a test then requests another load and steps a frame to let it
// take effect. The counter is shared between the fixture and the tests and counts builds of Alpha
// alone.
int g_sceneBuilds = 0;
}

class SceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Reset before LoadNow, so the fixture's own build of Alpha counts as the first.
        g_sceneBuilds = 0;
        SceneManager::Register("Alpha", [] {
            ++g_sceneBuilds;
            GameObject::Create("alphaRoot");
        });
        SceneManager::Register("Beta", [] { GameObject::Create("betaRoot"); });
        SceneManager::LoadNow("Alpha");
    }
};

TEST_F(SceneTest, DirectLoadReplacesTheSceneAtTheStartOfTheNextFrame) {
    SceneManager::LoadScene("Beta");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Alpha");
    EXPECT_NE(GameObject::Find("alphaRoot"), nullptr);
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Beta");
    EXPECT_EQ(GameObject::Find("alphaRoot"), nullptr);
    EXPECT_NE(GameObject::Find("betaRoot"), nullptr);
}

TEST_F(SceneTest, AsyncLoadHeldAtNinetyPercentCompletesOnceActivationIsAllowed) {
    auto op = SceneManager::LoadSceneAsync("Beta");
    op->allowSceneActivation = false;
    Step(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Alpha");
    // Lifting the hold does nothing by itself; the switch happens in the next Step.
    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Beta");
}

TEST_F(SceneTest, UnknownSceneLogsAndKeepsTheCurrentOneAndItsAsyncLoadIsDoneAtOnce) {
    LogCapture log;
    SceneManager::LoadScene("Nowhere");
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    // A failed request still returns an operation, already done, so code polling isDone does not
    // wait forever.
    EXPECT_TRUE(op->isDone());
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Alpha");
    EXPECT_NE(GameObject::Find("alphaRoot"), nullptr);
    EXPECT_TRUE(log.Contains("Nowhere"));
}

TEST_F(SceneTest, LoadedListenersHearEveryLoadAfterTheSceneIsAwake) {
    std::vector<std::string> heard;
    const int id = SceneManager::AddLoadedListener([&](const std::string& name) {
        // The mark records whether the scene's root could be found at the moment of the call, "+"
        // for yes.
        heard.push_back(name +
                        (GameObject::Find(name == "Beta" ? "betaRoot" : "alphaRoot") ? "+" : "-"));
    });
    SceneManager::LoadScene("Beta");
    Step();
    SceneManager::LoadScene("Alpha");
    Step();
    // The listener holds a reference to a local vector, so it must be removed before the test
    // returns.
    SceneManager::RemoveLoadedListener(id);
    EXPECT_EQ(heard, (std::vector<std::string>{"Beta+", "Alpha+"}));
    // One build from SetUp and one from the reload; Beta's builder does not count.
    EXPECT_EQ(g_sceneBuilds, 2);
}
