// The shoulder buttons (and Q / E) step through the weapons of the backpack bar, round it,
// skipping goods.
#include "RaidSceneSupport.h"
#include "platform/ui/Input.h"
#include "raid/BackpackManager.h"
#include "raid/BackpackUI.h"
#include "raid/HUDView.h"
#include "raid/UIManager.h"

using namespace Brindor;

namespace {

class RaidEquip : public RaidSceneTest {
protected:
    // Fills the bag before the raid loads, with goods between the two weapons, so that a step by
    // one slot would land on the 三角尺.
    void Start() {
        BackpackManager& bag = BackpackManager::Instance();
        bag.AddWeapon(WeaponRow("弹弓"), 1, false);
        bag.AddItem(GoodsRow("三角尺"), 3, false);
        bag.AddWeapon(WeaponRow("水枪"), 2, false);
        LoadRaid("Map1");
        Step();
    }
    static std::string Held() { return GameManager::Player()->weapon->weaponData->name; }
    // Down and up are queued together, so one Step handles a whole press and the key is not held
    // into the next one.
    void Press(const char* key) {
        Input::QueueKey(key, true);
        Input::QueueKey(key, false);
        Step();
    }
};

TEST_F(RaidEquip, NextAndPreviousGoRoundTheBarsWeaponsOnly) {
    Start();
    // The first step takes up the first weapon of the bar.
    Press("pad rightshoulder");
    EXPECT_EQ(Held(), "弹弓");
    Press("pad rightshoulder");
    EXPECT_EQ(Held(), "水枪") << "the goods between are skipped";
    Press("e");
    EXPECT_EQ(Held(), "弹弓") << "round the bar";
    Press("pad leftshoulder");
    EXPECT_EQ(Held(), "水枪");
    Press("q");
    EXPECT_EQ(Held(), "弹弓");
}

}  // namespace
