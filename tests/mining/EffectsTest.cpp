// The effects layer in the real scene (health bars per tile, damage numbers, rising amounts)
// and the mining audio controller's pool of effect players.
#include <gtest/gtest.h>

#include "MiningSceneSupport.h"
#include "mining/model/ConfigModel.h"
#include "mining/model/PlayerModel.h"
#include "mining/ui/Effects.h"
#include "mining/ui/Sounds.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"

using namespace KovaniWorld;

namespace {

class EffectsTest : public MiningSceneTest {
protected:
    void SetUp() override {
        MiningSceneTest::SetUp();
        LoadGame();
        layer = Get<EffectLayer>("EffectCanvas");
        ASSERT_NE(layer, nullptr);
    }
    /// The effects of a kind shown now (the pool keeps the others inactive), oldest first.
    std::vector<GameObject*> Children(const char* name) {
        std::vector<GameObject*> out;
        for (const auto& child : layer->gameObject().children())
            if (child->name == name && !child->isDestroyPending() && child->activeSelf())
                out.push_back(child.get());
        return out;
    }
    EffectLayer* layer = nullptr;
};

TEST_F(EffectsTest, HitsOnOneTileShareABarAndTwoTilesShowTwo) {
    const Vector3 tile{0.5f, 2.5f, 0};
    layer->ShowBloodEffectWithWorldPos(tile, 0.8f);
    Step(20);
    layer->ShowBloodEffectWithWorldPos(tile, 0.6f);
    Step(20);
    layer->ShowBloodEffectWithWorldPos(tile, 0.4f);
    EXPECT_EQ(layer->bloodBarCount(), 1u);
    BloodEffectItem* bar = layer->BloodBarAt(tile);
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(
        bar->transform().Find("BloodImg")->gameObject().GetComponent<Image>()->fillAmount, 0.4f);
    layer->ShowBloodEffectWithWorldPos({1.5f, 2.5f, 0}, 0.5f);
    EXPECT_EQ(layer->bloodBarCount(), 2u);
    // Each bar lives 1 s after its tile's last hit, then leaves the table.
    AdvanceSeconds(0.9);
    EXPECT_NE(layer->BloodBarAt(tile), nullptr);
    AdvanceSeconds(0.2);
    EXPECT_EQ(layer->bloodBarCount(), 0u);
    EXPECT_TRUE(Children("BloodEffectItem(Clone)").empty());
}

TEST_F(EffectsTest, AShareOfZeroRemovesTheBarAtTheEndOfTheFrame) {
    const Vector3 tile{0.5f, 2.5f, 0};
    layer->ShowBloodEffectWithWorldPos(tile, 0.5f);
    layer->ShowBloodEffectWithWorldPos(tile, 0);
    Step();
    EXPECT_EQ(layer->bloodBarCount(), 0u);
    layer->ShowBloodEffectWithWorldPos({3.5f, 2.5f, 0}, 0);  // made and gone in one frame
    Step();
    EXPECT_EQ(layer->bloodBarCount(), 0u);
}

TEST_F(EffectsTest, DamageNumbersUseTheGeneralNumberFormAndRiseOverTheirTile) {
    layer->ShowDamageEffectWithWorldPos({0.5f, 2.5f, 0}, 2.5f);
    layer->ShowDamageEffectWithWorldPos({0.5f, 2.5f, 0}, 3);
    auto numbers = Children("DamageEffectItem(Clone)");
    ASSERT_EQ(numbers.size(), 2u);
    auto text = [](GameObject* o) {
        return o->transform().Find("DamageText")->gameObject().GetComponent<Text>()->text;
    };
    EXPECT_EQ(text(numbers[0]), "2.5");
    EXPECT_EQ(text(numbers[1]), "3");
    Step();
    const Vector3 screen = WorldToScreen({0.5f, 2.5f, 0});
    EXPECT_NEAR(numbers[0]->transform().position().y, screen.y + 50, 0.5f);
    AdvanceSeconds(1.0);  // rising now
    EXPECT_GT(numbers[0]->transform().position().y, screen.y + 50);
    AdvanceSeconds(0.6);
    EXPECT_TRUE(Children("DamageEffectItem(Clone)").empty());
}

TEST_F(EffectsTest, AmountTextsAreGoldForGainsAndGreyForLosses) {
    const AmountText gain = AmountText::For(100);
    EXPECT_EQ(gain.text, "+ 100");
    EXPECT_EQ(gain.color, (Color{1, 0.84f, 0, 1}));
    const AmountText loss = AmountText::For(-5);
    EXPECT_EQ(loss.text, "- 5");
    EXPECT_EQ(loss.color, (Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(EffectsTest, TwoVideosRaiseTheMoneyBy200WithAnEffectEach) {
    Click("MoneyBlock/AddMoneyBtn");
    Click("MoneyBlock/AddMoneyBtn");
    ASSERT_TRUE(HostBridge::Instance().GrantOldest());
    ASSERT_TRUE(HostBridge::Instance().GrantOldest());
    Step();
    EXPECT_EQ(Model<PlayerModel>().Money(), 205);
    EXPECT_EQ(Get<Text>("MoneyBlock/MoneyText")->text, "205");
    std::vector<MoneyEffect*> effects;
    for (const auto& child : Find("MoneyBlock")->children())
        if (auto* e = child->GetComponent<MoneyEffect>()) effects.push_back(e);
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0]->transform().Find("MoneyText")->gameObject().GetComponent<Text>()->text,
              "+ 100");
    AdvanceSeconds(0.5);
    // From below the block up towards it: the block sits at the top edge of the screen.
    EXPECT_NEAR(UI::RectOf(effects[0]->gameObject())->anchoredPosition().y, -90, 3);
    AdvanceSeconds(0.6);
    for (const auto& child : Find("MoneyBlock")->children())
        EXPECT_EQ(child->GetComponent<MoneyEffect>(), nullptr);
}

TEST_F(EffectsTest, GainsThatComeWhileOthersRiseStackUpwardsInsteadOfPiling) {
    for (int i = 0; i < 6; ++i)
        layer->ShowEffectWithScreenPos({960, 540}, nullptr, 1);
    auto items = Children("EffectItem(Clone)");
    ASSERT_EQ(items.size(), 6u);
    std::vector<float> heights;
    for (GameObject* item : items)
        heights.push_back(item->transform().localPosition().y);
    for (size_t i = 1; i < 5; ++i)
        EXPECT_NEAR(heights[i] - heights[i - 1], 52, 0.5f) << i;
    EXPECT_NEAR(heights[5], heights[4], 0.5f);  // at most a few rows high
    AdvanceSeconds(1);
    layer->ShowEffectWithScreenPos({960, 540}, nullptr, 1);  // the others are gone: row one again
    auto again = Children("EffectItem(Clone)");
    ASSERT_EQ(again.size(), 1u);
    EXPECT_NEAR(again[0]->transform().localPosition().y, heights[0], 0.5f);
}

TEST_F(EffectsTest, ADestroyedTileShowsARisingPropIconWhereItWas) {
    System<GameSystem>().PlayerController.get()->Attack();  // wooden pickaxe: dirt needs two
    AdvanceSeconds(0.7);
    System<GameSystem>().PlayerController.get()->Attack();
    auto items = Children("EffectItem(Clone)");
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items[0]->transform().Find("AmountText")->gameObject().GetComponent<Text>()->text,
              "+ 1");
}

// The layer's effects come from the pool: these look at reuse where it could go wrong.
TEST_F(EffectsTest, NumbersThatEndAreReusedLookingNewAndDrawOverOlderOnes) {
    for (float damage : {1.0f, 2.0f, 3.0f})
        layer->ShowDamageEffectWithWorldPos({0.5f, 2.5f, 0}, damage);
    const auto first = Children("DamageEffectItem(Clone)");
    ASSERT_EQ(first.size(), 3u);
    AdvanceSeconds(1.6);  // all three have ended
    EXPECT_TRUE(Children("DamageEffectItem(Clone)").empty());
    layer->ShowDamageEffectWithWorldPos({1.5f, 2.5f, 0}, 7);
    layer->ShowEffectWithScreenPos({960, 540}, nullptr, 1);
    AdvanceSeconds(1.0);
    layer->ShowDamageEffectWithWorldPos({2.5f, 2.5f, 0}, 8);
    const auto again = Children("DamageEffectItem(Clone)");
    ASSERT_EQ(again.size(), 2u);
    // Taken from the pool, not made anew, and each shown once.
    EXPECT_EQ(again[0], first[0]);
    EXPECT_EQ(again[1], first[1]);
    auto text = [](GameObject* o) {
        return o->transform().Find("DamageText")->gameObject().GetComponent<Text>();
    };
    EXPECT_EQ(text(again[0])->text, "7");
    EXPECT_EQ(text(again[1])->text, "8");
    // The newest is drawn last and starts from its template's colours, not the faded ones.
    EXPECT_EQ(&layer->transform().GetChild(layer->transform().childCount() - 1).gameObject(),
              again[1]);
    EXPECT_FLOAT_EQ(text(again[1])->color.a, 1.0f);
    EXPECT_EQ(
        again[1]->transform().Find("DamageText")->gameObject().GetComponent<Outline>()->effectColor,
        Color::Hex(0xD22B2B));
}

TEST_F(EffectsTest, ABarThatEndedServesAnotherTileAndTheFirstTileGetsAnotherBar) {
    const Vector3 a{0.5f, 2.5f, 0}, b{1.5f, 2.5f, 0}, c{2.5f, 2.5f, 0};
    layer->ShowBloodEffectWithWorldPos(a, 0.5f);
    BloodEffectItem* barA = layer->BloodBarAt(a);
    ASSERT_NE(barA, nullptr);
    AdvanceSeconds(1.1);  // a's bar ended and went back to the pool
    EXPECT_EQ(layer->BloodBarAt(a), nullptr);
    layer->ShowBloodEffectWithWorldPos(b, 0.5f);
    EXPECT_EQ(layer->BloodBarAt(b), barA);  // the same object, now over b
    EXPECT_EQ(layer->BloodBarAt(a), nullptr);
    layer->ShowBloodEffectWithWorldPos(a, 0.4f);  // a hit on a must not take b's bar
    BloodEffectItem* newA = layer->BloodBarAt(a);
    ASSERT_NE(newA, nullptr);
    EXPECT_NE(newA, barA);
    EXPECT_EQ(layer->BloodBarAt(b), barA);
    EXPECT_FLOAT_EQ(barA->value(), 0.5f);
    // A share of 0 sends b's bar back at once; c takes it and keeps it for its whole second,
    // though the fade the bar began for b would have ended sooner.
    AdvanceSeconds(0.5);
    layer->ShowBloodEffectWithWorldPos(b, 0);
    EXPECT_EQ(layer->BloodBarAt(b), nullptr);
    layer->ShowBloodEffectWithWorldPos(c, 0.7f);
    EXPECT_EQ(layer->BloodBarAt(c), barA);
    AdvanceSeconds(0.9);
    EXPECT_EQ(layer->BloodBarAt(c), barA);
    EXPECT_TRUE(barA->gameObject().activeSelf());
    AdvanceSeconds(0.2);
    EXPECT_EQ(layer->bloodBarCount(), 0u);
    EXPECT_TRUE(Children("BloodEffectItem(Clone)").empty());
}

TEST_F(EffectsTest, EffectsOutWhenTheSceneEndsAreGoneAndTheNextSceneShowsItsOwn) {
    layer->ShowDamageEffectWithWorldPos({0.5f, 2.5f, 0}, 1);
    layer->ShowBloodEffectWithWorldPos({0.5f, 2.5f, 0}, 0.5f);
    layer->ShowEffectWithScreenPos({960, 540}, nullptr, 1);
    Step();
    Ref<GameObject> oldNumber = Children("DamageEffectItem(Clone)").front();
    LoadGame();  // the scene ends with all three still out
    EXPECT_FALSE(oldNumber);
    layer = Get<EffectLayer>("EffectCanvas");
    ASSERT_NE(layer, nullptr);
    layer->ShowDamageEffectWithWorldPos({0.5f, 2.5f, 0}, 4);
    layer->ShowBloodEffectWithWorldPos({0.5f, 2.5f, 0}, 0.5f);
    layer->ShowEffectWithScreenPos({960, 540}, nullptr, 1);
    EXPECT_EQ(Children("DamageEffectItem(Clone)").size(), 1u);
    EXPECT_EQ(Children("BloodEffectItem(Clone)").size(), 1u);
    EXPECT_EQ(Children("EffectItem(Clone)").size(), 1u);
    AdvanceSeconds(1.6);
    EXPECT_TRUE(Children("DamageEffectItem(Clone)").empty());
    EXPECT_EQ(layer->bloodBarCount(), 0u);
}

class AudioControllerTest : public MiningSceneTest {
protected:
    void SetUp() override {
        MiningSceneTest::SetUp();
        Resources::Add<AudioClip>("KovaniWorld/Sounds/Test", AudioClip::Create("Test", 0.5f));
    }
};

TEST_F(AudioControllerTest, ThePoolGrowsToTheEffectsPlayingAtOnceAndReusesFinishedPlayers) {
    AudioController* controller = &AudioController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(&AudioController::Instance(), controller);  // made once
    controller->PlaySe("Test");
    controller->PlaySe("Test");
    controller->PlaySe("Test");
    ASSERT_EQ(controller->seAudioSourcePool.size(), 3u);
    AdvanceSeconds(0.6);
    controller->PlaySe("Test");
    EXPECT_EQ(controller->seAudioSourcePool.size(), 3u);
    EXPECT_TRUE(controller->seAudioSourcePool[0]->isPlaying());
    EXPECT_FALSE(controller->seAudioSourcePool[1]->isPlaying());
}

TEST_F(AudioControllerTest, WithTheEffectsVolumeAtZeroNothingPlaysAndNoPlayerIsMade) {
    Model<ConfigModel>().seVolume.SetValue(0);
    AudioController* controller = &AudioController::Instance();
    controller->PlaySe("Test");
    EXPECT_TRUE(controller->seAudioSourcePool.empty());
}

TEST_F(AudioControllerTest, StartUpTellsZeroFromNotZeroAndLaterChangesAreFollowed) {
    Model<ConfigModel>().bgmVolume.SetValue(0.5f);
    AudioController* controller = &AudioController::Instance();
    EXPECT_FLOAT_EQ(controller->bgmAS->volume, 1.0f);
    Model<ConfigModel>().bgmVolume.SetValue(0.4f);
    EXPECT_FLOAT_EQ(controller->bgmAS->volume, 0.4f);
}

}  // namespace
