// Weapon crafting: which option is affordable, what is paid, and that a failed craft pays
// nothing and says why.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "UpgradeFixture.h"
#include "platform/engine/Log.h"
#include "platform/store/Prefs.h"
#include "platform/store/PrefsBackend.h"
#include "shell/PlayerPrefsManager.h"
#include "upgrade/BackpackManager.h"
#include "upgrade/GoodsDataManager.h"
#include "upgrade/WeaponCraftingManager.h"

using namespace WeaponUpgrade;

namespace {

// Puts a backpack and a crafter in one scene, sets recipes, materials and money, then crafts and
// compares bag, money, toasts and stored values. Materials live in BackpackManager and money in
// the shell's PlayerPrefsManager, so a craft touches two owners and must either pay and deliver in
// full or leave both as they were. Hold saves at once while Money(amount) does not, so the tests
// that count commits call Prefs::Save before crafting. Those tests also swap the Prefs backend and
// return to the memory store at the end.
constexpr const char* BACKPACK_KEY = "Player_Backpack_WeaponUpgrade";
constexpr const char* MONEY_KEY = "weaponUpgrademoneyNum";  // the shell's settings key

RecipeRequirement Mat(const char* name, int32_t amount) {
    return {ResourceType::Material, name, amount};
}
// A Money requirement is paid from the shell's money, not from an entry in the backpack.
RecipeRequirement Pills(int32_t amount) {
    return {ResourceType::Money, "丹药", amount};
}
RecipeOption Option(std::vector<RecipeRequirement> requirements) {
    return {std::move(requirements)};
}

// A store that keeps every commit's keys, and refuses commits while told to.
struct CommitLog {
    // One inner list for each accepted commit, holding the keys that it changed.
    std::vector<std::vector<std::string>> commits;
    bool refuse = false;
};
// Prefs takes ownership of the backend, so the log is kept outside it, where the test can still
// read it and switch refusal on and off.
class RecordingPrefs final : public PrefsBackend {
public:
    // Only a reference is kept, so the CommitLog must outlive this backend.
    explicit RecordingPrefs(CommitLog& log) : _log(log) {}
    PrefsMap LoadAll() override { return {}; }
    bool Commit(const PrefChanges& changes) override {
        // Refusing comes before recording, so commits lists accepted commits only.
        if (_log.refuse) return false;
        std::vector<std::string> keys;
        for (const auto& [key, value] : changes)
            keys.push_back(key);
        _log.commits.push_back(keys);
        return true;
    }
    std::string Describe() const override { return "recording"; }

private:
    CommitLog& _log;
};

class Crafting : public UpgradeTest {
protected:
    void SetUp() override {
        UpgradeTest::SetUp();
        bag = &Make<BackpackManager>("BackpackManager");
        crafter = &Make<WeaponCraftingManager>("WeaponCraftingManager");
    }

    /// Replaces the shipped recipes by one entry for the weapon.
    void Recipes(WeaponName weapon, std::vector<RecipeOption> options) {
        // Assigning a new database drops the recipes of the other weapons and invalidates option
        // pointers taken from the old one.
        crafter->recipeDatabase =
            WeaponRecipeDatabase{{WeaponRecipeEntry{weapon, std::move(options)}}};
    }
    void Hold(const char* material, int32_t count) {
        // Adds to what is already held and saves, so BACKPACK_KEY matches the bag afterwards. The
        // material must have a row in the item table, as the lookup is not checked.
        bag->AddItem(*GoodsDataManager::Instance().GetGoodsDataByName(material), count, true);
    }
    /// Sets the shell's money without saving the store (the tests save when they need to).
    static void Money(int32_t amount) {
        PlayerPrefsManager::Instance().WriteWeaponUpgrademoneyNum(amount);
    }
    /// The money as the store holds it.
    static int32_t Money() { return Prefs::GetInt(MONEY_KEY, -1); }
    // Returns the count of the first entry with that name, or 0 if there is none; a name split
    // over two stacks would not be summed.
    int32_t Count(const char* name) const {
        for (const InventoryItem& item : bag->backpack)
            if (item.Name() == name) return item.count;
        return 0;
    }

    // Both pointers refer to components owned by the scene. Once the bag's object is destroyed,
    // this one must not be used again.
    BackpackManager* bag = nullptr;
    WeaponCraftingManager* crafter = nullptr;
};

}  // namespace

// ------------------------------------------------------------------------- Success

TEST_F(Crafting, PaysMaterialsAndPillsAndDeliversTheWeaponSaved) {
    Recipes(WeaponName::石镐, {Option({Mat("红物质", 10), Pills(100)})});
    Hold("红物质", 10);
    Money(100);
    LogCapture log;
    EXPECT_TRUE(crafter->Craft(WeaponName::石镐));
    EXPECT_EQ(Count("红物质"), 0);
    EXPECT_EQ(bag->backpack.size(), 1u);  // the emptied stack is gone
    EXPECT_EQ(Count("石镐"), 1);
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(toasts, std::vector<std::string>{"石镐合成成功！"});
    EXPECT_TRUE(log.Contains("石镐合成成功！"));
    EXPECT_EQ(Prefs::GetString(BACKPACK_KEY),
              R"({"items":[{"itemID":"石镐","isWeapon":true,"count":1}]})");
    // Money(100) left its change unsaved, so this also shows that the craft commits the store
    // itself.
    EXPECT_FALSE(Prefs::HasUnsavedChanges());
}

TEST_F(Crafting, TheBackpackAndTheMoneyReachTheStoreInOneCommit) {
    CommitLog commits;
    Prefs::UseBackend(std::make_unique<RecordingPrefs>(commits));
    Recipes(WeaponName::石镐, {Option({Pills(100), Mat("红物质", 10)})});
    Hold("红物质", 10);
    Money(300);
    // Commits the stocking and then empties the record, so the list compared below holds only what
    // Craft committed.
    Prefs::Save();
    commits.commits.clear();
    ASSERT_TRUE(crafter->Craft(WeaponName::石镐));
    // A single inner list with both keys means one commit. Two commits would leave a moment when
    // the stored bag has the weapon but the stored money is not yet reduced, or the reverse.
    EXPECT_EQ(commits.commits, (std::vector<std::vector<std::string>>{{BACKPACK_KEY, MONEY_KEY}}));
    EXPECT_EQ(Money(), 200);
    Prefs::UseMemory();
}

TEST_F(Crafting, ASaveThatFailsIsLoggedAndStaysPending) {
    CommitLog commits;
    Prefs::UseBackend(std::make_unique<RecordingPrefs>(commits));
    Recipes(WeaponName::石镐, {Option({Pills(100)})});
    Money(100);
    Prefs::Save();
    // Refusal starts after the stocking has been saved, so what stays pending below comes from the
    // craft alone.
    commits.refuse = true;
    LogCapture log;
    EXPECT_TRUE(crafter->Craft(WeaponName::石镐));  // the weapon is held; only the disk lags
    EXPECT_TRUE(log.Contains("crafting 石镐 could not be saved"));
    EXPECT_TRUE(Prefs::HasUnsavedChanges());
    commits.refuse = false;
    ASSERT_TRUE(Prefs::Save());
    // The retry writes both keys together, so the refused attempt dropped neither half of the
    // craft.
    EXPECT_EQ(commits.commits.back(), (std::vector<std::string>{BACKPACK_KEY, MONEY_KEY}));
    Prefs::UseMemory();
}

TEST_F(Crafting, AWeaponAlreadyHeldGainsOnePiece) {
    Recipes(WeaponName::铁镐, {Option({Mat("银锭", 1)})});
    Hold("银锭", 2);
    ASSERT_TRUE(crafter->Craft(WeaponName::铁镐));
    ASSERT_TRUE(crafter->Craft(WeaponName::铁镐));
    // Each craft costs one 银锭. The second empties that stack and raises the weapon stack to 2,
    // leaving a single entry.
    EXPECT_EQ(Count("铁镐"), 2);
    EXPECT_EQ(bag->backpack.size(), 1u);
}

// ------------------------------------------------------------------------- Choosing an option

TEST_F(Crafting, TheFirstAffordableOptionIsChosenAndPaid) {
    Recipes(WeaponName::金镐, {Option({Mat("猩红锭", 6)}), Option({Mat("猩红锭", 2), Pills(600)})});
    Hold("猩红锭", 4);
    Money(700);
    // With 4 猩红锭 the first option fails on its 6. The second needs 2 and 600 pills and is covered,
    // leaving 4 - 2 = 2 pieces and 700 - 600 = 100 money.
    const RecipeOption* chosen = crafter->GetCraftableOption(WeaponName::金镐);
    // Addresses are compared: the result points into the recipe table and is valid only while that
    // table stays unchanged.
    EXPECT_EQ(chosen, &crafter->recipeDatabase->allRecipes[0].options[1]);
    EXPECT_TRUE(crafter->CanCraft(WeaponName::金镐));
    ASSERT_TRUE(crafter->Craft(WeaponName::金镐));
    EXPECT_EQ(Count("猩红锭"), 2);
    EXPECT_EQ(Money(), 100);
}

TEST_F(Crafting, RequirementsOfOneOptionAreAddedUpPerKindAndMaterial) {
    struct Case {
        RecipeOption option;
        int32_t red;
        int32_t money;
        bool craftable;
    };
    // Two rows of 5 need 10 together, so 7 pieces fail although they cover either row alone;
    // likewise 150 pills fail against 100 + 100. The last case adds two int32_t maxima, which must
    // not wrap round to a need that looks affordable.
    const std::vector<Case> cases{
        {Option({Mat("红物质", 5), Mat("红物质", 5)}), 7, 0, false},
        {Option({Mat("红物质", 5), Mat("红物质", 5)}), 10, 0, true},
        {Option({Pills(100), Pills(100)}), 0, 150, false},
        {Option({Pills(100), Mat("红物质", 0), Pills(100)}), 1, 200, true},
        {Option({Mat("红物质", 0)}), 0, 0, false},  // an entry must exist even for none
        {Option({}), 0, 0, true},
        {Option({Pills(-100)}), 0, 500, false},  // broken data never pays the player
        {Option({Pills(std::numeric_limits<int32_t>::max()),
                 Pills(std::numeric_limits<int32_t>::max())}),
         0, std::numeric_limits<int32_t>::max(), false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // Each round starts from an empty bag. When red is 0 no entry is made at all, which the
        // case asking for 0 pieces depends on.
        bag->backpack.clear();
        if (cases[i].red > 0) Hold("红物质", cases[i].red);
        Money(cases[i].money);
        EXPECT_EQ(crafter->IsOptionCraftable(cases[i].option), cases[i].craftable) << "case " << i;
    }
}

TEST_F(Crafting, SummedNeedsMakeBothCraftingWaysAgree) {
    Recipes(WeaponName::铁镐,
            {Option({Mat("红物质", 5), Pills(100), Mat("红物质", 5), Pills(100)})});
    Hold("红物质", 7);
    Money(150);
    EXPECT_FALSE(crafter->CanCraft(WeaponName::铁镐));
    EXPECT_FALSE(crafter->Craft(WeaponName::铁镐));
    EXPECT_FALSE(crafter->CraftByOption(&crafter->recipeDatabase->allRecipes[0].options[0],
                                        WeaponName::铁镐));
    // The same shortage is worded in two ways: Craft looks for an option and finds none, while
    // CraftByOption is handed one and reports missing materials. CanCraft shows no toast.
    EXPECT_EQ(toasts, (std::vector<std::string>{"没有满足条件的配方！", "材料不足！"}));
    EXPECT_EQ(Count("红物质"), 7);
    EXPECT_EQ(Money(), 150);

    // Tops 7 up to 10, which is exactly 5 + 5, and 200 pills match 100 + 100, so the same option
    // now passes and leaves nothing.
    Hold("红物质", 3);
    Money(200);
    EXPECT_TRUE(crafter->CraftByOption(&crafter->recipeDatabase->allRecipes[0].options[0],
                                       WeaponName::铁镐));
    EXPECT_EQ(Count("红物质"), 0);
    EXPECT_EQ(Money(), 0);
}

// ------------------------------------------------------------------------- Failures pay nothing

TEST_F(Crafting, EachFailedTestShowsItsToastAndPaysNothing) {
    struct Case {
        const char* name;
        bool byOption;
        std::string toast;
    };
    Recipes(WeaponName::石镐, {Option({Mat("银锭", 3), Pills(50)})});
    // Stock and money cover the option exactly, so each failure below comes from the one condition
    // that step breaks.
    Hold("银锭", 3);
    Money(50);
    const std::string savedBag = Prefs::GetString(BACKPACK_KEY);

    // A weapon with no row in the item table.
    GoodsDataManager::Instance().goodsDataScriptObject->weaponDatas.erase(
        GoodsDataManager::Instance().goodsDataScriptObject->weaponDatas.begin() + 1);
    EXPECT_FALSE(crafter->Craft(WeaponName::石镐));
    EXPECT_FALSE(crafter->CraftByOption(&crafter->recipeDatabase->allRecipes[0].options[0],
                                        WeaponName::石镐));
    // Loads the item table again, so 石镐 has its row back for the steps that follow.
    GoodsDataManager::Instance().Init();

    // A backpack without room for a new entry.
    bag->capacity = 1;
    // Paying would empty the only entry and free its place, yet the craft is refused: room is
    // judged with the materials still in the bag.
    EXPECT_FALSE(crafter->Craft(WeaponName::石镐));
    bag->capacity = 200;

    // Nothing crafted, nothing paid.
    RecipeOption tooDear = Option({Pills(51)});
    EXPECT_FALSE(crafter->CraftByOption(&tooDear, WeaponName::石镐));
    EXPECT_FALSE(crafter->CraftByOption(nullptr, WeaponName::石镐));
    EXPECT_FALSE(crafter->Craft(WeaponName::铁镐));  // no entry

    // Six calls fail but five toasts appear: passing a null option returns false without showing
    // one.
    EXPECT_EQ(toasts, (std::vector<std::string>{"合成失败", "合成失败：武器数据异常", "背包已满!",
                                                "材料不足！", "没有满足条件的配方！"}));
    EXPECT_EQ(Count("银锭"), 3);
    EXPECT_EQ(Count("石镐"), 0);
    EXPECT_EQ(Money(), 50);
    EXPECT_EQ(Prefs::GetString(BACKPACK_KEY), savedBag);
}

TEST_F(Crafting, WithoutATableOrOptionsNothingIsCraftable) {
    Recipes(WeaponName::石镐, {});
    Hold("银锭", 50);
    EXPECT_FALSE(crafter->CanCraft(WeaponName::石镐));
    EXPECT_FALSE(crafter->Craft(WeaponName::石镐));
    // Having no table at all ends the same way as an entry without options: false and the same
    // toast, with no access to the missing table.
    crafter->recipeDatabase.reset();
    EXPECT_FALSE(crafter->Craft(WeaponName::石镐));
    EXPECT_EQ(toasts, (std::vector<std::string>{"没有满足条件的配方！", "没有满足条件的配方！"}));
}

TEST_F(Crafting, WithoutABackpackTheStoredOneComesBackAndTakesTheWeapon) {
    Recipes(WeaponName::石镐, {Option({Mat("银锭", 1)}), Option({Pills(10)})});
    // Hold saves at once, which is what lets this piece outlive the manager destroyed below.
    Hold("银锭", 1);
    Money(10);
    Destroy(bag->gameObject());
    Step();
    ASSERT_EQ(BackpackManager::Find(), nullptr);
    EXPECT_EQ(crafter->GetCraftableOption(WeaponName::石镐),
              &crafter->recipeDatabase->allRecipes[0].options[0]);  // the saved silver counts
    EXPECT_TRUE(crafter->Craft(WeaponName::石镐));
    ASSERT_NE(BackpackManager::Find(), nullptr);
    EXPECT_EQ(BackpackManager::Find()->backpack.size(), 1u);
    EXPECT_EQ(BackpackManager::Find()->backpack[0].Name(), "石镐");
    // The first option was paid with the restored 银锭, so the money that would have covered the
    // second is untouched.
    EXPECT_EQ(Money(), 10);
    EXPECT_EQ(toasts, std::vector<std::string>{"石镐合成成功！"});
}

TEST_F(Crafting, APaymentThatFailsAnywayIsGivenBack) {
    Recipes(WeaponName::石镐, {Option({Pills(40), Mat("红物质", 5), Mat("银锭", 3)})});
    Hold("红物质", 5);
    Hold("银锭", 3);
    Money(100);
    const std::string savedBag = Prefs::GetString(BACKPACK_KEY);
    // Something outside crafting takes the silver while the red matter is being paid.
    bool stolen = false;
    bag->onBackpackChanged = [&] {
        if (stolen) return;
        // Set before RemoveItem, which raises this same callback again. The flag also keeps the
        // callback from taking the silver a second time once it has been given back.
        stolen = true;
        bag->RemoveItem("银锭", 3, false);
    };
    EXPECT_FALSE(crafter->Craft(WeaponName::石镐));
    EXPECT_TRUE(stolen);
    EXPECT_EQ(toasts, std::vector<std::string>{"材料扣除失败！"});
    // The bag returns to its state before the craft, not just by the amounts paid: even the 3 银锭
    // taken by the callback are back.
    EXPECT_EQ(Money(), 100);
    EXPECT_EQ(Count("红物质"), 5);
    EXPECT_EQ(Count("银锭"), 3);
    EXPECT_EQ(Count("石镐"), 0);
    EXPECT_EQ(Prefs::GetString(BACKPACK_KEY), savedBag);
}

// ------------------------------------------------------------------------- Money and content

TEST_F(Crafting, GoldIsTheShellsMoneyAndPayingIsSavedAtOnce) {
    Money(30);
    Recipes(WeaponName::石镐, {Option({Pills(30)})});
    EXPECT_TRUE(crafter->Craft(WeaponName::石镐));
    // The manager's own value and the stored one are read separately, so a payment that reached
    // only one of them would show.
    EXPECT_EQ(PlayerPrefsManager::Instance().weaponUpgrademoneyNum(), 0);
    EXPECT_EQ(Money(), 0);
    EXPECT_FALSE(Prefs::HasUnsavedChanges());
}

TEST_F(Crafting, TheShippedRecipesLoadWhenTheManagerComesToLife) {
    // This test sets no recipes of its own, so the database was loaded when the crafter was
    // created.
    ASSERT_TRUE(crafter->recipeDatabase);
    EXPECT_FALSE(crafter->CanCraft(WeaponName::石镐));
    Hold("银锭", 5);
    EXPECT_TRUE(crafter->Craft(WeaponName::石镐));
    EXPECT_EQ(Count("石镐"), 1);
    EXPECT_FALSE(crafter->CanCraft(WeaponName::木镐));
}
