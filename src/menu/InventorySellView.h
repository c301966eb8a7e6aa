// InventorySellView: the screen on which the player turns loot into money — every goods of
// the goods table, one column per quality; an entry is tappable while the backpack holds
// that goods, and a tap sells the stack for count x price. Money stops at the 32-bit limit:
// a sale sells only the pieces whose price still fits and keeps the rest in the backpack,
// and when not one piece fits it sells nothing and says "金钱已达上限".
//
// Every opening lists afresh (entries go back to the pool and come again, each with exactly
// one sell action). A sale adds the amount to the money (saturating), refreshes the hub's
// money texts, shows "出售成功获得:" + amount, removes the stack from the backpack (saved),
// plays the deal sound and greys the entry. Stacks are matched to entries by goods name, so
// goods loaded from a save sell like goods found in this run. Weapons are not sold here.
//
// Depends on: shell (View, PoolManager, PlayerPrefsManager, AudioManager), host HostBridge,
// raid (GoodsDataManager, BackpackManager), menu MainView, InventoryItemButton,
// QualityColumns.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "menu/QualityColumns.h"
#include "shell/View.h"

class Button;
class GameObject;
class RectTransform;
class Text;
struct Template;

namespace Brindor {

class MainView;

class InventorySellView : public View {
public:
    std::shared_ptr<Template> itemButtonTemplate;
    std::vector<Ref<GameObject>> itemButtons;
    Ref<MainView> mainView;
    Ref<Button> closeBtn, addMoneyBtn;
    Ref<RectTransform> totalParent;  // holds the columns; laid out before each refresh
    Ref<Text> moneyText;
    QualityColumns columns;

    /// Binds the buttons, builds the columns' map, lists and refreshes (once, by the hub).
    void Init() override;
    /// The base pop-in, host state 5, then a fresh listing.
    void Show() override;
    /// Puts every entry back and lists every goods again in display order.
    void PopulateAllItems();
    /// Greys the entries whose goods the backpack lacks and makes the others tappable.
    void RefreshButtons();
    /// Sells the backpack's stack of `goods`, as many pieces as the money can take.
    void OnItemSellClick(const std::shared_ptr<GoodsData>& goods);
    /// How many of `count` pieces at `price` can be sold to a player holding `money`
    /// without the money passing the 32-bit limit.
    static int32_t SellablePieces(int32_t count, int32_t price, int32_t money);
    static constexpr const char* MONEY_FULL_TOAST = "金钱已达上限";
    /// Hide, then the back click.
    void OnCloseBtnClick();

protected:
    void Awake() override { SetUp(); }

private:
    void SetUp();
    bool _setUp = false;
};

}  // namespace Brindor
