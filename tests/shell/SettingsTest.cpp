// Settings: the shell's persistent values, their defaults, saturating money, and the sound
// switch of MusicManager.
#include <gtest/gtest.h>

#include <limits>

#include "ShellFixture.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/store/Prefs.h"
#include "shell/AudioManager.h"
#include "shell/MusicManager.h"
#include "shell/PlayerPrefsManager.h"
#include "shell/ShellObjects.h"

namespace {

// These tests drive the shell's settings through the raw Prefs keys beneath them. Where a test
// needs an odd stored value, it plants the key before its first PlayerPrefsManager::Instance()
// call, because that call creates the store and reads the keys into its cache. From then on the
// store answers from the cache, so each write is checked both through the getter and through
// Prefs. The music tests work differently: the fixture adds a MusicManager to a small scene with
// two buttons, and a stepped frame lets it bring the buttons and volumes in line with the "music"
// key.
constexpr int32_t MAX = std::numeric_limits<int32_t>::max();
constexpr int32_t MIN = std::numeric_limits<int32_t>::min();

TEST_F(ShellTest, AFreshInstallStartsWithTheDefaultValues) {
    PlayerPrefsManager* store = &PlayerPrefsManager::Instance();
    EXPECT_EQ(store->moneyNum(), 0);
    EXPECT_EQ(store->weaponUpgrademoneyNum(), 0);
    EXPECT_FLOAT_EQ(store->attackBouns(), 0);
    EXPECT_FLOAT_EQ(store->timeGain(), 1);
    EXPECT_FLOAT_EQ(store->medalBonus(), 0);
    EXPECT_FALSE(store->guide());
    EXPECT_TRUE(store->firstGame());
}

TEST_F(ShellTest, FlagsAreTrueOnlyWhenStoredAsExactlyOne) {
    Prefs::SetInt("guide", 2);
    // An absent firstGame reads as true, but a stored 2 reads as false: the default stands in for
    // a missing key, not for an unexpected number.
    Prefs::SetInt("firstGame", 2);
    PlayerPrefsManager* store = &PlayerPrefsManager::Instance();
    EXPECT_FALSE(store->guide());
    EXPECT_FALSE(store->firstGame());
}

TEST_F(ShellTest, MoneyStoredBelowZeroIsKeptAsideAndLoadsAsZero) {
    Prefs::SetInt("moneyNum", INT32_MIN);
    Prefs::SetInt("weaponUpgrademoneyNum", -1);
    // The capture must exist before the first Instance() call, since loading the values is what
    // writes the log line.
    LogCapture log;
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    EXPECT_EQ(prefs.moneyNum(), 0);
    EXPECT_EQ(prefs.weaponUpgrademoneyNum(), 0);
    EXPECT_EQ(Prefs::GetInt("moneyNum_corrupt"), INT32_MIN);
    EXPECT_EQ(Prefs::GetInt("weaponUpgrademoneyNum_corrupt"), -1);
    EXPECT_TRUE(log.Contains("the stored moneyNum is below zero"));
    // The reward counts from the repaired 0, so 0 + 5 is stored as 5, while the copy still holds
    // the old INT32_MIN.
    prefs.GetMoneyReward(5);
    EXPECT_EQ(Prefs::GetInt("moneyNum"), 5);
    EXPECT_EQ(Prefs::GetInt("moneyNum_corrupt"), INT32_MIN);
}

TEST_F(ShellTest, AValueStoredWithAnotherTypeIsKeptAsideBeforeItsDefaultIsUsed) {
    Prefs::SetString("moneyNum", "120000");
    Prefs::SetString("weaponUpgrademoneyNum", "x");
    Prefs::SetString("timeGain", "fast");
    Prefs::SetInt("attackBouns", 2);  // a whole number is a fine float
    // The text "1" is not the integer 1, so the flag loads as false and the text is kept aside
    // like the other mistyped values.
    Prefs::SetString("guide", "1");
    LogCapture log;
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    EXPECT_EQ(prefs.moneyNum(), 0);
    EXPECT_EQ(prefs.weaponUpgrademoneyNum(), 0);
    EXPECT_FLOAT_EQ(prefs.timeGain(), 1);
    EXPECT_FLOAT_EQ(prefs.attackBouns(), 2);
    EXPECT_FALSE(prefs.guide());
    EXPECT_EQ(Prefs::GetString("moneyNum_corrupt"), "120000");
    EXPECT_EQ(Prefs::GetString("weaponUpgrademoneyNum_corrupt"), "x");
    EXPECT_EQ(Prefs::GetString("timeGain_corrupt"), "fast");
    EXPECT_EQ(Prefs::GetString("guide_corrupt"), "1");
    EXPECT_FALSE(Prefs::HasKey("attackBouns_corrupt"));
    EXPECT_TRUE(log.Contains("the stored moneyNum is not stored as a whole number"));
    prefs.GetMoneyReward(5);  // the next write replaces the key, never the copy
    EXPECT_EQ(Prefs::GetInt("moneyNum"), 5);
    EXPECT_EQ(Prefs::GetString("moneyNum_corrupt"), "120000");
}

TEST_F(ShellTest, EveryWriteIsStoredAndSavedAtOnce) {
    PlayerPrefsManager* store = &PlayerPrefsManager::Instance();
    store->SetMoneyNum(1234);
    // No Prefs::Save() is called here, so an empty list of pending changes means the setter saved
    // by itself.
    EXPECT_FALSE(Prefs::HasUnsavedChanges());
    store->SetTimeGain(1.5f);
    store->SetGuide(true);
    EXPECT_FALSE(Prefs::HasUnsavedChanges());
    EXPECT_EQ(Prefs::GetInt("moneyNum"), 1234);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("timeGain"), 1.5f);
    // A true flag goes to disk as the integer 1, the one number that reads back as true.
    EXPECT_EQ(Prefs::GetInt("guide"), 1);
    Prefs::SetInt("moneyNum", 9);  // the cache is read once, never again
    EXPECT_EQ(store->moneyNum(), 1234);
}

TEST_F(ShellTest, ARewardOfNothingStillRewritesAndSaves) {
    PlayerPrefsManager* store = &PlayerPrefsManager::Instance();
    // The store already exists at this point, so creating it with default values does not write
    // the key.
    EXPECT_FALSE(Prefs::HasKey("moneyNum"));
    store->GetMoneyReward(0);
    EXPECT_EQ(Prefs::GetText("moneyNum"), "0");
    EXPECT_FALSE(Prefs::HasUnsavedChanges());
}

// One sum: the balance set first, the amount then added, and the balance expected after clamping.
// With MAX - 5 and 10000 the true sum lies 9995 above the limit, so MAX is expected.
struct MoneyCase {
    int32_t start;
    int32_t add;
    int32_t expected;
};

// WithParamInterface adds the parameter without a second ::testing::Test base, which ShellTest
// already brings in; each case also starts on a fresh in-memory store.
class MoneySaturates : public ShellTest, public ::testing::WithParamInterface<MoneyCase> {};

TEST_P(MoneySaturates, MoneyAndGoldClampAtThe32BitLimitsInsteadOfWrapping) {
    const MoneyCase& c = GetParam();
    PlayerPrefsManager* store = &PlayerPrefsManager::Instance();
    // The setter takes a negative start as it is. Only a negative value found while loading is
    // turned into 0, so the case starting at MIN + 1 can still end at MIN.
    store->SetMoneyNum(c.start);
    store->GetMoneyReward(c.add);
    EXPECT_EQ(store->moneyNum(), c.expected);
    EXPECT_EQ(Prefs::GetInt("moneyNum"), c.expected);
    store->SetWeaponUpgrademoneyNum(c.start);
    store->GetWeaponUpgradeMoney(c.add);
    EXPECT_EQ(store->weaponUpgrademoneyNum(), c.expected);
    EXPECT_EQ(Prefs::GetInt("weaponUpgrademoneyNum"), c.expected);
}

// MIN + 1 - 10 would fall nine below the range and stops at MIN. MAX + MIN is exactly -1, which
// fits, so that sum must come out unclamped.
INSTANTIATE_TEST_SUITE_P(Sums, MoneySaturates,
                         ::testing::Values(MoneyCase{100, 10000, 10100},
                                           MoneyCase{MAX - 5, 10000, MAX}, MoneyCase{MAX, 1, MAX},
                                           MoneyCase{MIN + 1, -10, MIN}, MoneyCase{MAX, MIN, -1}));

TEST_F(ShellTest, TheFirstUseCreatesOnePersistentStoreAndALaterCopyRemovesItself) {
    PlayerPrefsManager* store = &PlayerPrefsManager::Instance();
    EXPECT_EQ(store->gameObject().name, "PlayerPrefsManager");
    EXPECT_TRUE(store->gameObject().isPersistent());
    SceneManager::Register("WithCopy",
                           [] { GameObject::Create("Copy").AddComponent<PlayerPrefsManager>(); });
    SceneManager::LoadNow("WithCopy");
    // The copy is gone once a frame has run; the first store outlives the scene change because its
    // object is persistent.
    Step();
    EXPECT_EQ(&PlayerPrefsManager::Instance(), store);
    EXPECT_FALSE(GameObject::Find("Copy"));
}

class MusicSwitch : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        GameObject& root = GameObject::Create("Switch");
        on = &GameObject::Create("On", &root.transform());
        off = &GameObject::Create("Off", &root.transform());
        // The component is added before its two button fields are set, so a test has to step a
        // frame before it looks at the buttons.
        music = &root.AddComponent<MusicManager>();
        music->music_on = on;
        music->music_off = off;
    }
    MusicManager* music = nullptr;
    GameObject* on = nullptr;
    GameObject* off = nullptr;
};

TEST_F(MusicSwitch, AbsentKeyBecomesOnAndTheSwitchShowsIt) {
    // The fallback of -1 tells a missing key from a stored one. No frame has run yet, so the 1 was
    // written while SetUp added the component.
    EXPECT_EQ(Prefs::GetInt("music", -1), 1);
    Step();
    EXPECT_FLOAT_EQ(AudioListener::volume, 1);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
}

TEST_F(MusicSwitch, OffSilencesTheMusicNotTheEffectsAndAnUnknownValueChangesNothing) {
    // The music and effects sources belong to the AudioManager, which has to be installed before
    // it can be found.
    ShellObjects::Install();
    AudioManager& audio = *AudioManager::Find();
    music->setMusic(0);
    Step();
    EXPECT_FLOAT_EQ(audio.music->volume, 0);
    EXPECT_FLOAT_EQ(audio.sound->volume, 1) << "the effects keep their own switch";
    // The listener's volume stays at 1, as lowering it would quiet the effects together with the
    // music.
    EXPECT_FLOAT_EQ(AudioListener::volume, 1);
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    // With 2, the state set by the earlier 0 must remain: the music stays silent and the Off
    // button stays visible.
    music->setMusic(2);
    Step();
    EXPECT_FLOAT_EQ(audio.music->volume, 0);
    EXPECT_TRUE(off->activeSelf());
    music->setMusic(1);
    Step();
    EXPECT_FLOAT_EQ(audio.music->volume, 1);
}

TEST_F(MusicSwitch, AStoredValueNeitherOnNorOffStillShowsOneButton) {
    // This replaces the 1 that SetUp has already caused to be stored.
    Prefs::SetInt("music", 2);
    AudioListener::volume = 1;
    on->SetActive(true);  // as the scene builds them: both visible
    off->SetActive(true);
    Step();
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    EXPECT_EQ(Prefs::GetInt("music", -1), 2);  // the value itself is left alone
}

}  // namespace
