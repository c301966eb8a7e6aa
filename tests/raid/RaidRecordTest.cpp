// The raid's record: the running mark a left raid is judged by, and the result the menu shows.
#include "RaidSceneSupport.h"
#include "platform/store/Prefs.h"
#include "raid/BackpackManager.h"
#include "raid/HUDView.h"
#include "raid/Map.h"
#include "raid/MapManager.h"
#include "raid/RaidRecord.h"

using namespace Brindor;

namespace {

constexpr const char* CARRIED_IN =
    "{\"items\":[{\"itemID\":\"三角尺\",\"isWeapon\":false,\"count\":2},"
    "{\"itemID\":\"棒球棍\",\"isWeapon\":true,\"count\":1}]}";
// Compared as text with what settling saves, so the field order and spacing must be the backpack's
// own: CARRIED_IN without its two 三角尺.
constexpr const char* WEAPONS_ONLY =
    "{\"items\":[{\"itemID\":\"棒球棍\",\"isWeapon\":true,\"count\":1}]}";

class Record : public RaidSceneTest {
protected:
    // The record is cleared on both sides of a test, so no mark or untaken result passes from one
    // to the next.
    void SetUp() override {
        RaidSceneTest::SetUp();
        RaidRecord::Reset();
    }
    void TearDown() override {
        RaidRecord::Reset();
        RaidSceneTest::TearDown();
    }
    static Enemy& PlacedEnemy(size_t i) { return *FindFirst<MapManager>()->placed->enemies.at(i); }
};

}  // namespace

TEST_F(Record, ARaidIsMarkedRunningFromItsStartAndEveryEndingClearsTheMark) {
    enum class Ending { Extract, Die, Home };
    for (Ending ending : {Ending::Extract, Ending::Die, Ending::Home}) {
        LoadRaid("Map1", LevelDifficulty::Hell);
        ASSERT_EQ(Prefs::GetInt(RaidRecord::RUNNING_KEY, 0), 1);
        ASSERT_TRUE(RaidRecord::running());
        PlacedEnemy(0).Die();
        PlacedEnemy(1).Die();
        PlacedEnemy(1).Die();  // counts once
        // These two seconds are the raid's length in the result; the 0.1 allowed there covers the
        // frame LoadRaid runs.
        AdvanceSeconds(2);
        switch (ending) {
            case Ending::Extract:
                BackpackManager::Instance().ExtractSuccess();
                break;
            case Ending::Die:
                GameManager::Player()->Die();
                break;
            case Ending::Home:
                FindFirst<HUDView>()->OnBackHomeBtnClick();
                break;
        }
        // No frame runs after the ending, so the mark must be gone as soon as the ending call
        // returns.
        EXPECT_FALSE(Prefs::HasKey(RaidRecord::RUNNING_KEY));
        std::optional<RaidResult> result = RaidRecord::TakeResult();
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->map, "Map1");
        EXPECT_EQ(result->difficulty, LevelDifficulty::Hell);
        EXPECT_EQ(result->enemiesBeaten, 2);
        EXPECT_NEAR(result->seconds, 2, 0.1f);
        EXPECT_EQ(result->extracted, ending == Ending::Extract);
        EXPECT_FALSE(RaidRecord::TakeResult().has_value()) << "the menu shows it once";
        // Lets the return to the menu finish before the next round loads its raid.
        AdvanceSeconds(2);
    }
}

TEST_F(Record, TheResultCarriesTheValueTakenOutOrTheValueLost) {
    BackpackManager& backpack = BackpackManager::Instance();
    for (const bool extracted : {true, false}) {
        // The backpack is one shared instance, so what the first round carried out would still be
        // in it for the second.
        backpack.backpack.clear();
        LoadRaid("Map1");
        backpack.AddItem(GoodsRow("三角尺"), 3, false);  // 3 x its price, lost if failed
        backpack.AddWeapon(WeaponRow("棒球棍"), 1, false);
        // The lost value counts goods alone: three times the price of one 三角尺, with the 棒球棍 left
        // out.
        const int32_t goods = 3 * GoodsRow("三角尺")->price;
        if (extracted)
            backpack.ExtractSuccess();
        else
            backpack.ExtractFail();
        // value() throws when there is no result, which fails the test rather than comparing
        // nothing.
        const RaidResult result = RaidRecord::TakeResult().value();
        EXPECT_EQ(result.value, extracted ? backpack.GetTotalValue() : goods) << extracted;
        AdvanceSeconds(2);
    }
}

TEST_F(Record, AStartWithTheMarkSetLosesTheSavedGoodsKeepsTheWeaponsAndSaysSoOnce) {
    Prefs::SetString(BackpackManager::BackpackKey, CARRIED_IN);
    Prefs::SetInt(RaidRecord::RUNNING_KEY, 1);
    EXPECT_TRUE(RaidRecord::SettleLeftRaid());
    EXPECT_EQ(Prefs::GetString(BackpackManager::BackpackKey), WEAPONS_ONLY);
    EXPECT_FALSE(Prefs::HasKey(RaidRecord::RUNNING_KEY));
    // The live backpack must agree with the saved text: just the weapon is left.
    ASSERT_EQ(BackpackManager::Instance().backpack.size(), 1u);
    // The first call removed the mark, so this one answers false and must leave the saved text as
    // it was.
    EXPECT_FALSE(RaidRecord::SettleLeftRaid()) << "once";
    EXPECT_EQ(Prefs::GetString(BackpackManager::BackpackKey), WEAPONS_ONLY);
}

TEST_F(Record, WithoutTheMarkTheSavedBackpackIsLeftAlone) {
    Prefs::SetString(BackpackManager::BackpackKey, CARRIED_IN);
    EXPECT_FALSE(RaidRecord::SettleLeftRaid());
    EXPECT_EQ(Prefs::GetString(BackpackManager::BackpackKey), CARRIED_IN);
}
