// Start-up: the redirect to the notice, the notice per channel, the persistent shell objects,
// and curtain loads with their music.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "shell/AudioManager.h"
#include "shell/Health.h"
#include "shell/LoadingManager.h"
#include "shell/MessageManager.h"
#include "shell/PlayerPrefsManager.h"

namespace {

// Follows a run from its first scene through the health notice to Main, then loads scenes behind
// the curtain of LoadingManager. StartRun registers the shell before it loads a scene, and the
// frames run afterwards carry out the redirect, the skip or the timed move. The persistent shell
// objects are reached through their static Find, and a test compares pointers to show that they
// survive loads. Scenes that a test needs only as a destination are registered as stubs before
// they are loaded. Fades and waits are measured in unscaled time.
struct ChannelCase {
    std::string channel;
    bool showsNotice;
    std::string lang;
};

class HealthChannel : public ShellTest, public ::testing::WithParamInterface<ChannelCase> {};

TEST_P(HealthChannel, ShowsOrSkipsTheNoticeAndStoresTheLanguage) {
    const ChannelCase& c = GetParam();
    StartRun("health", c.channel);
    Step();
    EXPECT_EQ(Prefs::GetString("lang"), c.lang);
    if (!c.showsNotice) {
        // On a skipping channel the first frame leaves no notice object, and the second completes
        // the move to Main.
        EXPECT_FALSE(GameObject::Find("health"));
        Step();
        EXPECT_EQ(SceneManager::ActiveSceneName(), "Main");
        return;
    }
    GameObject* notice = GameObject::Find("health");
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->transform().Find("Agency")->GetComponent<Text>()->text,
              std::string("著作权人：") + HOLDER);
    // The two waits bracket a notice of three seconds. With the frame already run, about 2.92 s
    // have passed at the first check and about 3.12 s at the second.
    AdvanceSeconds(2.9);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "health");
    AdvanceSeconds(0.2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Main");
}

// Channel names match exactly: "overseas" skips the notice and stores "en", while "Overseas" and
// the empty name show it and store "zh". Skipping does not imply English, as "none" and "hwedu"
// show.
INSTANTIATE_TEST_SUITE_P(
    Channels, HealthChannel,
    ::testing::Values(ChannelCase{"overseas", false, "en"}, ChannelCase{"none", false, "zh"},
                      ChannelCase{"hwedu", false, "zh"}, ChannelCase{"desktop", true, "zh"},
                      ChannelCase{"", true, "zh"}, ChannelCase{"Overseas", true, "zh"}));

TEST_F(ShellTest, ARunThatStartsElsewhereIsSentToTheNoticeOnce) {
    SceneManager::Register("Elsewhere", [] { GameObject::Create("Thing"); });
    StartRun("Elsewhere");
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "health");
    SceneManager::LoadNow("Elsewhere");  // later loads are not redirected
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Elsewhere");
}

TEST_F(ShellTest, ARunThatStartsOnTheNoticeLoadsNothingExtra) {
    // Capturing starts before StartRun so that the line of the first load is counted; a needless
    // redirect would make it two.
    LogCapture log;
    StartRun("health");
    Step(3);
    EXPECT_EQ(log.Count("Scene loaded:"), 1);
}

TEST_F(ShellTest, PersistentShellObjectsExistBeforeTheFirstSceneStartsAndOutliveLoads) {
    SceneManager::Register("Elsewhere", [] { GameObject::Create("Thing"); });
    StartRun("Elsewhere");
    // No frame runs between StartRun and these lookups, so the objects must exist by the time the
    // first load returns.
    LoadingManager* loading = LoadingManager::Find();
    MessageManager* toast = MessageManager::Find();
    AudioManager* audio = AudioManager::Find();
    ASSERT_TRUE(loading && toast && audio && PlayerPrefsManager::Find());
    AdvanceSeconds(3.5);  // health, then Main
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Main");
    EXPECT_EQ(LoadingManager::Find(), loading);
    EXPECT_EQ(MessageManager::Find(), toast);
    EXPECT_EQ(AudioManager::Find(), audio);
}

TEST_F(ShellTest, DirectLoadsShowNoCurtainAndKeepTheMusic) {
    StartRun("health");
    AudioManager* audio = AudioManager::Find();
    auto menuMusic = AudioClip::Create("menu", 60);
    audio->PlayBGM(menuMusic);
    bool curtainSeen = false;
    // 200 frames are about 3.3 s, enough to pass the three-second notice. The curtain is read
    // after each frame, so even a flash of one frame is caught.
    for (int i = 0; i < 200; ++i) {
        Step();
        curtainSeen |= LoadingManager::Find()->loadingPanelByBlackCurtain->activeSelf();
    }
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Main");
    EXPECT_FALSE(curtainSeen);
    EXPECT_EQ(audio->music->clip, menuMusic);
}

TEST_F(ShellTest, TheMapNameDefaultsToMap1AndKeepsTheLastChoiceAcrossLoads) {
    StartRun("health");
    LoadingManager* loading = LoadingManager::Find();
    EXPECT_EQ(loading->loadingMapName, "Map1");
    // The choice lives in the persistent manager, so neither of the two loads below may put the
    // default back.
    loading->loadingMapName = "Map4";
    SceneManager::LoadNow("Main");
    SceneManager::LoadNow("health");
    EXPECT_EQ(LoadingManager::Find()->loadingMapName, "Map4");
}

TEST_F(ShellTest, AFadeOfNoDurationSetsTheEndAtOnce) {
    StartRun("health");
    LoadingManager* loading = LoadingManager::Find();
    Ref<CanvasGroup> group = loading->loadingCanvasGroup;
    for (float duration : {0.0f, -1.0f}) {
        // 0.25 is neither the start nor the end of the fade, and no frame runs before the check,
        // so the end value must be set within StartCoroutine itself. The negative duration must
        // take the same path as zero.
        group->alpha = 0.25f;
        loading->StartCoroutine(LoadingManager::FadeCanvasGroup(group, 0, 0.75f, duration));
        EXPECT_FLOAT_EQ(group->alpha, 0.75f);
    }
}

TEST_F(ShellTest, AFadeFollowsRealTimeWhateverTheTimeScale) {
    StartRun("health");
    LoadingManager* loading = LoadingManager::Find();
    Ref<CanvasGroup> group = loading->loadingCanvasGroup;
    // With the scale at 0 scaled time stands still, so only unscaled time can move the fade.
    Time::SetTimeScale(0);
    loading->StartCoroutine(LoadingManager::FadeCanvasGroup(group, 0, 1, 0.3f));
    EXPECT_NEAR(group->alpha, 0.0f, 1e-6);  // the first step adds the delta of the frame before
    AdvanceSeconds(0.15);
    // 0.15 s of 0.3 s is one half. One frame is worth (1/60) / 0.3, about 0.056, so the tolerance
    // allows for being one frame off.
    EXPECT_NEAR(group->alpha, 0.5f, 0.06f);
    AdvanceSeconds(0.2);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

// `menuMusic` tells which track must be playing at the end: mainBGM when true, gameBGM when false.
struct CurtainCase {
    std::string scene;
    bool menuMusic;
};

class CurtainLoad : public ShellTest, public ::testing::WithParamInterface<CurtainCase> {};

TEST_P(CurtainLoad, LoadsBehindAnOpaqueCurtainAndEndsOnTheSceneMusic) {
    // Stubs stand in for the level scenes, so the test covers the load and the music without
    // building a real level.
    for (const char* name : {"Game", "KovaniGame", "WeaponUpgrade"}) {
        SceneManager::Register(name, [] { GameObject::Create("Level"); });
    }
    StartRun("health");
    AudioManager* audio = AudioManager::Find();
    audio->mainBGM = AudioClip::Create("menu", 60);
    audio->gameBGM = AudioClip::Create("game", 60);
    audio->PlayBGM(nullptr);
    LoadingManager* loading = LoadingManager::Find();
    Time::SetTimeScale(0.5f);  // the curtain counts real time
    loading->Load(GetParam().scene);
    float alphaAtSwitch = -1;
    // The limit of 5 s ends the loop if the scene never becomes active, so the test fails on its
    // checks and does not hang.
    while (SceneManager::ActiveSceneName() != GetParam().scene && Time::unscaledTime() < 5) {
        Step();
        // Overwritten every frame, so the value kept is from the frame in which the new scene
        // became active. The curtain must be fully opaque then; a value of -1 would mean that the
        // loop never ran.
        alphaAtSwitch = loading->loadingCanvasGroup->alpha;
    }
    EXPECT_FLOAT_EQ(alphaAtSwitch, 1.0f);
    EXPECT_TRUE(loading->loadingPanelByBlackCurtain->activeSelf());
    AdvanceSeconds(1.0);
    EXPECT_FALSE(loading->loadingPanelByBlackCurtain->activeSelf());
    EXPECT_FLOAT_EQ(loading->loadingCanvasGroup->alpha, 0.0f);
    EXPECT_EQ(audio->music->clip, GetParam().menuMusic ? audio->mainBGM : audio->gameBGM);
    EXPECT_TRUE(audio->music->loop);
}

INSTANTIATE_TEST_SUITE_P(Scenes, CurtainLoad,
                         ::testing::Values(CurtainCase{"Main", true}, CurtainCase{"Game", false},
                                           CurtainCase{"KovaniGame", false},
                                           CurtainCase{"WeaponUpgrade", false}));

TEST_F(ShellTest, ASecondCurtainLoadWhileOneRunsDoesNothingAndOneAfterItLoads) {
    SceneManager::Register("Game", [] { GameObject::Create("Level"); });
    StartRun("health");
    LoadingManager* loading = LoadingManager::Find();
    loading->Load("Game");
    // Five frames, about 0.08 s, place the second request inside the first load.
    Step(5);
    EXPECT_TRUE(loading->isLoading());
    loading->Load("Main");  // a game ending twice in the fade must not load twice
    // Long enough for the first load to finish, and for a wrongly queued load of Main to show up
    // as the active scene.
    AdvanceSeconds(3);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Game");
    EXPECT_FALSE(loading->isLoading());
    EXPECT_FALSE(loading->loadingPanelByBlackCurtain->activeSelf());
    // The refusal must end with the load that caused it, or no later curtain load would start.
    loading->Load("Main");
    AdvanceSeconds(3);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Main");
}

}  // namespace

namespace {

TEST_F(ShellTest, ARunThatNamesItsFirstSceneCanSkipTheRedirect) {
    SceneManager::Register("Elsewhere", [] { GameObject::Create("Thing"); });
    ShellOptions options{"desktop", HOLDER, 1};
    // Must be set before RegisterShell, which is handed the options before the first load.
    options.startupRedirect = false;
    RegisterShell(options);
    SceneManager::LoadNow("Elsewhere");
    Step(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Elsewhere");
    EXPECT_TRUE(MessageManager::Find());  // the shell objects are there all the same
}

}  // namespace
