// Effect commands reach the effects layer only while one exists; the attack command turns
// into the attack event unchanged.
#include <gtest/gtest.h>

#include "MiningTestSupport.h"
#include "mining/container/AttackMineMapCommand.h"
#include "mining/container/EffectCommands.h"
#include "mining/container/GameSystem.h"
#include "mining/model/PropModel.h"

using namespace KovaniWorld;

namespace {

// Follows commands from App() to their receiver. A recording component plays the effects layer and
// turns each call into a line of text, but it is reached only once a test has put it into
// GameSystem's EffectLayer; being in the scene isn't enough. The attack command has no layer to
// reach, so an event recorder catches what it sends.
struct RecordingLayer : Component, IEffectLayer {
    std::vector<std::string> calls;
    std::shared_ptr<Sprite> lastIcon;
    void ShowEffectWithScreenPos(Vector2 p, std::shared_ptr<Sprite> icon, int32_t value) override {
        lastIcon = icon;
        calls.push_back("item " + Text(p.x) + "," + Text(p.y) + " " + std::to_string(value));
    }
    void ShowBloodEffectWithWorldPos(Vector3 p, float value) override {
        calls.push_back("blood " + Text(p.x) + "," + Text(p.y) + "," + Text(p.z) + " " +
                        Text(value));
    }
    void ShowDamageEffectWithWorldPos(Vector3 p, float value) override {
        calls.push_back("damage " + Text(p.x) + "," + Text(p.y) + "," + Text(p.z) + " " +
                        Text(value));
    }
    // Ten times the value, cut to a whole number, keeps one decimal without float formatting: 0.6
    // becomes 6 and -2.5 becomes -25. Further decimals are lost, so test values should have one at
    // most.
    static std::string Text(float v) { return std::to_string(static_cast<int>(v * 10)); }
};

class EffectCommands : public MiningTest {
protected:
    // The order here is the order in which a registered layer must record the calls.
    void SendAll(const std::string& prop) {
        App().SendCommand(ShowPropEffectCommand({100, 200}, prop, 1));
        App().SendCommand(ShowBloodEffectCommand({1.5f, -2.5f}, 0.6f));
        App().SendCommand(ShowDamageEffectCommand({1.5f, -2.5f}, 4));
    }
};

TEST_F(EffectCommands, WithoutAnEffectsLayerNothingIsShown) {
    GameObject& layerObject = GameObject::Create("EffectLayer");
    RecordingLayer& layer = layerObject.AddComponent<RecordingLayer>();
    SendAll("20000001");  // not registered in GameSystem: never reached
    EXPECT_TRUE(layer.calls.empty());
}

TEST_F(EffectCommands, TheLayerGetsEachEffectAtZeroDepthAndThePropsIcon) {
    GameObject& layerObject = GameObject::Create("EffectLayer");
    RecordingLayer& layer = layerObject.AddComponent<RecordingLayer>();
    System<GameSystem>().EffectLayer = &layer;
    auto icon = std::make_shared<Sprite>();
    App().SendCommand(ShowEffectCommand({3, 4}, icon, 9));
    EXPECT_EQ(layer.lastIcon, icon);
    SendAll("20000001");
    // Item values are whole numbers and written as they are, while positions, shares and damage
    // appear times ten: damage 4 reads 40. The commands give blood and damage only x and y, so the
    // final 0 is the depth added on the way.
    EXPECT_EQ(layer.calls, (std::vector<std::string>{"item 30,40 9", "item 1000,2000 1",
                                                     "blood 15,-25,0 6", "damage 15,-25,0 40"}));
    EXPECT_EQ(layer.lastIcon, Model<PropModel>().GetPropInfoFromUuid("20000001")->PropIcon);

    Destroy(layerObject);
    Step();
    // EffectLayer was never reset by hand, so this must get through without calling the destroyed
    // layer. The recorder died with its object, so there is nothing left to compare.
    SendAll("20000001");  // the layer is gone with its scene
}

TEST_F(EffectCommands, AnUnknownPropShowsNoEffect) {
    GameObject& layerObject = GameObject::Create("EffectLayer");
    RecordingLayer& layer = layerObject.AddComponent<RecordingLayer>();
    // Registered on purpose: the empty list below is then due to the unknown prop and not to a
    // missing layer.
    System<GameSystem>().EffectLayer = &layer;
    LogCapture log;
    App().SendCommand(ShowPropEffectCommand({1, 1}, "29999999", 1));
    EXPECT_TRUE(layer.calls.empty());
    EXPECT_TRUE(log.Contains("[ShowPropEffectCommand]: Can't find 「29999999」 prop"));
}

TEST_F(EffectCommands, TheAttackCommandSendsTheAttackEventWithItsFourValues) {
    // Has to listen before the command is sent, as the event goes out during SendCommand.
    EventRecorder<AttackMineMapEvent> attacks(App());
    // Distance and damage differ, so values that changed places on the way would show.
    App().SendCommand(AttackMineMapCommand({0.5f, 2.5f, 0}, {0, -1}, 3, 7.5f));
    ASSERT_EQ(attacks.events.size(), 1u);
    const AttackMineMapEvent& e = attacks.events[0];
    EXPECT_EQ(e.AttackPos, (Vector3{0.5f, 2.5f, 0}));
    EXPECT_EQ(e.AttackDir, (Vector2{0, -1}));
    EXPECT_EQ(e.AttackDistance, 3);
    EXPECT_EQ(e.AttackDamage, 7.5f);
}

}  // namespace
