// The shared settings and the keys: every stored value out of range falls back to its default
// (logged), volumes and mutes reach the sources, keys already used are refused with the name of
// their user, saved bindings that cannot be used are replaced, and the settings screen binds by
// a pressed key.
#include <gtest/gtest.h>

#include <functional>

#include "ShellFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "platform/ui/Text.h"
#include "shell/AudioManager.h"
#include "shell/GameSettings.h"
#include "shell/KeyBindings.h"
#include "shell/SettingsScreen.h"
#include "shell/ShellObjects.h"

namespace {

class Settings : public ShellTest {
protected:
    void TearDown() override {
        SettingsScreen::Close();
        // The text scale is global and some tests here raise it to 1.5, so it is put back for the
        // tests that follow.
        Text::SetSizeScale(1);
        ShellTest::TearDown();
    }
    // Queues the press and the release for the same frame, so the key is not left held when Step
    // returns.
    void Press(const char* key) {
        Input::QueueKey(key, true);
        Input::QueueKey(key, false);
        Step();
    }
    // Presses the button component directly, without a pointer. The ASSERT leaves only this
    // helper: a missing object is reported and the calling test carries on.
    static void Click(const char* name) {
        GameObject* object = GameObject::Find(name);
        ASSERT_NE(object, nullptr) << name;
        object->GetComponent<Button>()->Press();
    }
    // Reads the first text found on the object or below it, so it works both for a button with a
    // caption and for a plain message line.
    static std::string Shown(const char* name) {
        GameObject* object = GameObject::Find(name);
        Text* text = object ? object->GetComponentInChildren<Text>() : nullptr;
        return text ? text->text : "<none>";
    }
};

TEST_F(Settings, EveryStoredValueOutOfItsRangeFallsBackToItsDefaultAndIsLogged) {
    // The cases hold functions because the stored types and the getters differ: floats, integers,
    // a string where a number belongs, and a pair of window sizes.
    struct Case {
        const char* key;
        std::function<void()> store;
        std::function<bool()> isDefault;
    } cases[] = {
        {"musicVolume", [] { Prefs::SetFloat("musicVolume", 3); },
         [] { return GameSettings::musicVolume() == 1; }},
        {"effectsVolume", [] { Prefs::SetFloat("effectsVolume", -0.5f); },
         [] { return GameSettings::effectsVolume() == 1; }},
        {"soundMute", [] { Prefs::SetInt("soundMute", 7); },
         [] { return !GameSettings::effectsMuted(); }},
        {"textSize", [] { Prefs::SetInt("textSize", 130); },
         [] { return GameSettings::textSize() == 100; }},
        {"textSize", [] { Prefs::SetString("textSize", "150"); },
         [] { return GameSettings::textSize() == 100; }},
        {"reduceMotion", [] { Prefs::SetInt("reduceMotion", 2); },
         [] { return !GameSettings::reduceMotion(); }},
        {"fullscreen", [] { Prefs::SetInt("fullscreen", -1); },
         [] { return !GameSettings::fullscreen(); }},
        {"windowWidth",
         [] {
             // The height is a usable one; the width of 100 alone is enough to drop the stored
             // size, and a width of 0 is the default.
             Prefs::SetInt("windowWidth", 100);
             Prefs::SetInt("windowHeight", 720);
         },
         [] { return GameSettings::windowSize().width == 0; }},
    };
    for (const Case& c : cases) {
        // Store and log are emptied for each case. textSize comes up twice, and without this the
        // first case's log line would satisfy the second.
        Prefs::DeleteAll();
        Log::ClearHistory();
        c.store();
        // The cases write to Prefs directly, so the settings must be loaded again to take the
        // values in.
        GameSettings::Load();
        EXPECT_TRUE(c.isDefault()) << c.key;
        EXPECT_TRUE(Log::Contains(std::string("\"") + c.key + "\" holds")) << c.key;
        EXPECT_TRUE(Prefs::HasKey(c.key)) << c.key << ": the stored value is left as it was";
    }
    // Values in range are used as they are and nothing is logged.
    Prefs::DeleteAll();
    Log::ClearHistory();
    Prefs::SetFloat("musicVolume", 0.25f);
    Prefs::SetInt("textSize", 150);
    Prefs::SetInt("windowWidth", 1600);
    Prefs::SetInt("windowHeight", 900);
    GameSettings::Load();
    EXPECT_FLOAT_EQ(GameSettings::musicVolume(), 0.25f);
    EXPECT_EQ(GameSettings::textSize(), 150);
    // The size is a percentage and the scale a factor: 150 gives 1.5.
    EXPECT_FLOAT_EQ(Text::sizeScale(), 1.5f);
    EXPECT_EQ(GameSettings::windowSize().width, 1600);
    EXPECT_FALSE(Log::Contains("GameSettings:"));
}

TEST_F(Settings, VolumesAndMutesReachTheSourcesAndAreSavedAtOnce) {
    // The audio manager must exist before the next line, which uses the result of Find without a
    // check.
    ShellObjects::Install();
    AudioManager& audio = *AudioManager::Find();
    // -1 is not a possible volume, so a listener that was never called would show up in the checks
    // below.
    float heardMusic = -1, heardEffects = -1;
    // The listener writes to local variables by reference, so it must be removed before the test
    // returns; the number returned here is what removes it.
    const int listener = GameSettings::AddAudioListener([&](float m, float e) {
        heardMusic = m;
        heardEffects = e;
    });
    GameSettings::SetMusicVolume(0.4f);
    // A setter moves the value to the nearest limit, so 1.7 becomes 1. A stored value out of range
    // is treated differently on load: -0.5 gives the default of 1, not 0.
    GameSettings::SetEffectsVolume(1.7f);  // clamped
    EXPECT_FLOAT_EQ(audio.music->volume, 0.4f);
    EXPECT_FLOAT_EQ(audio.sound->volume, 1);
    EXPECT_FALSE(Prefs::HasUnsavedChanges());
    GameSettings::SetEffectsMuted(true);
    EXPECT_FLOAT_EQ(audio.sound->volume, 0);
    EXPECT_EQ(Prefs::GetInt("soundMute", 0), 1) << "the old saves' effects mute";
    GameSettings::SetMusicOn(false);
    EXPECT_FLOAT_EQ(audio.music->volume, 0);
    // The two switches are stored in opposite senses: music is 0 when off, while soundMute is 1
    // when off. The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(Prefs::GetInt("music", -1), 0) << "the menu's music switch";
    EXPECT_FLOAT_EQ(heardMusic, 0);
    EXPECT_FLOAT_EQ(heardEffects, 0);
    GameSettings::SetMusicOn(true);
    // Switching the music off sends 0 to the source but keeps the chosen volume, so switching it
    // on again brings back 0.4.
    EXPECT_FLOAT_EQ(heardMusic, 0.4f);
    GameSettings::RemoveAudioListener(listener);
    // A size that is not on offer is refused outright and the old one stays; it is not rounded to
    // a neighbour.
    EXPECT_FALSE(GameSettings::SetTextSize(110));
    EXPECT_EQ(GameSettings::textSize(), 100);
}

TEST_F(Settings, AKeyAlreadyUsedIsRefusedWithItsUserAndAFreeOneIsBoundAndSaved) {
    struct Case {
        GameKeys game;
        const char* action;
        const char* key;
        bool ok;
        const char* message;
    } cases[] = {
        {GameKeys::Raid, "search", "w", false, "「W」已用于「向上走」"},
        {GameKeys::Raid, "search", "escape", false, "「Esc」不能改作他用"},
        {GameKeys::Raid, "search", "3", false, "「3」不能改作他用"},
        {GameKeys::Mining, "trade", "space", false, "「Space」已用于「跳」"},
        {GameKeys::Crafting, "store", "pad a", false, "不能改作他用"},
        {GameKeys::Mining, "trade", "3", true, ""},  // digits equip only in a raid
        {GameKeys::Raid, "search", "g", true, ""},
        {GameKeys::Raid, "map", "g", false, "「G」已用于「搜索 / 全部拾取」"},
        {GameKeys::Raid, "search", "f", true, ""},  // back to its own default
    };
    // The cases build on each other and must run in this order: map is refused G only because
    // search took it one case earlier, and search then gives it up by going back to F.
    for (const Case& c : cases) {
        const KeyBindings::BindResult result = KeyBindings::Bind(c.game, c.action, c.key);
        EXPECT_EQ(result.ok, c.ok) << c.action << " " << c.key;
        // The expected text may be just a part of the message. An empty one matches anything, so
        // for the accepted keys only the result flag is really checked.
        EXPECT_NE(result.message.find(c.message), std::string::npos)
            << c.action << " " << c.key << ": " << result.message;
    }
    EXPECT_EQ(KeyBindings::Key(GameKeys::Mining, "trade"), "3");
    // Only bindings that differ from the defaults are written. Search went to G and back to F, so
    // raid is gone from the text and only mining's trade remains.
    EXPECT_EQ(Prefs::GetString("keyBindings"), "{\"mining\":{\"trade\":\"3\"}}");
    EXPECT_FALSE(Prefs::HasUnsavedChanges());
    // The new key works and the old one no longer does.
    Press("3");
    // The helper has already released the key, so this is a new press, and Down is read in the
    // frame that receives it.
    Input::QueueKey("3", true);
    Step();
    EXPECT_TRUE(KeyBindings::Down(GameKeys::Mining, "trade"));
    Input::QueueKey("e", true);
    Step();
    EXPECT_FALSE(KeyBindings::Down(GameKeys::Mining, "trade"));
    KeyBindings::Reset(GameKeys::Mining);
    EXPECT_EQ(KeyBindings::Key(GameKeys::Mining, "trade"), "e");
}

TEST_F(Settings, SavedBindingsThatCannotBeUsedAreReplacedByDefaultsAndTheTextIsKept) {
    // One usable entry among four bad ones: a key that is taken, an unknown action, an unknown
    // game and a number in place of a key name. Each is dropped on its own, so map still gets K.
    Prefs::SetString("keyBindings",
                     "{\"raid\":{\"search\":\"w\",\"map\":\"k\",\"fly\":\"x\"},"
                     "\"chess\":{},\"mining\":{\"bag\":7}}");
    KeyBindings::Load();
    EXPECT_EQ(KeyBindings::Key(GameKeys::Raid, "search"), "f") << "w moves up";
    EXPECT_EQ(KeyBindings::Key(GameKeys::Raid, "map"), "k");
    EXPECT_EQ(KeyBindings::Key(GameKeys::Mining, "bag"), "b");
    EXPECT_TRUE(Log::Contains("raid.search is not a free key"));
    EXPECT_TRUE(Log::Contains("no action \"fly\""));
    EXPECT_TRUE(Log::Contains("no game \"chess\""));
    EXPECT_TRUE(Log::Contains("mining.bag is not a free key"));

    // Text that cannot be parsed is given up as a whole: map loses the K it had a moment ago and
    // returns to M, and the raw text is kept under a second key.
    Prefs::SetString("keyBindings", "{\"raid\":");
    KeyBindings::Load();
    EXPECT_EQ(KeyBindings::Key(GameKeys::Raid, "map"), "m");
    EXPECT_EQ(Prefs::GetString("keyBindings_corrupt"), "{\"raid\":");
}

TEST_F(Settings, TheScreenBindsThePressedKeyRefusesAUsedOneAndClosesOnEscape) {
    ShellObjects::Install();
    SettingsScreen::Open();
    Step();
    // Clicking an action's row makes the screen wait for a key; the next press is taken as its new
    // binding.
    Click("search");
    Press("g");
    EXPECT_EQ(KeyBindings::Key(GameKeys::Raid, "search"), "g");
    EXPECT_EQ(Shown("search"), "搜索 / 全部拾取    G");
    Click("map");
    // D already walks right, so the binding stays at M and the message line names the action that
    // uses the key.
    Press("d");
    EXPECT_EQ(KeyBindings::Key(GameKeys::Raid, "map"), "m");
    EXPECT_EQ(Shown("settingsMessage"), "「D」已用于「向右走」");
    Click("miningKeysBtn");
    Step();
    EXPECT_EQ(Shown("miningKeysBtn"), "✓ 柯瓦尼挖矿");
    EXPECT_NE(GameObject::Find("trade"), nullptr);
    // Pressed while the mining keys are on show. The raid's G must survive it, which is checked
    // after switching back.
    Click("resetKeysBtn");
    Click("raidKeysBtn");
    Step();
    EXPECT_EQ(KeyBindings::Key(GameKeys::Raid, "search"), "g") << "reset is for the game shown";
    Click("textSize150Btn");
    EXPECT_EQ(GameSettings::textSize(), 150);
    EXPECT_EQ(Shown("textSize150Btn"), "✓ 150%");
    Press("escape");
    EXPECT_FALSE(SettingsScreen::isOpen());
    // Closing the screen does not undo a binding, so G is cleared here for the tests that follow.
    KeyBindings::Reset(GameKeys::Raid);
}

}  // namespace
