// BlackMarkeView: the campus game's shop — every weapon of the goods table, one column per
// quality, sold for the campus money straight into the backpack.
//
// A purchase tests the money first (too little: "金钱不足，无法购买!" and the backpack is
// never touched), then offers one weapon to the backpack, saving at once (full: "背包已满，
// 无法购买!" replaces the backpack's own toast and stays on screen); only then is the price
// taken, the hub's three money texts refreshed and "成功购买武器: " + name shown. So a
// purchase completes whole or changes nothing. The entries are made once per menu scene.
//
// Depends on: shell (View, PoolManager, PlayerPrefsManager, AudioManager), host HostBridge,
// raid (GoodsDataManager, BackpackManager), menu MainView, WeaponSlotUI, QualityColumns.
#pragma once

#include <memory>

#include "menu/QualityColumns.h"
#include "shell/View.h"

class Button;
class RectTransform;
class Text;
struct Template;

namespace Brindor {

class MainView;
struct WeaponData;

class BlackMarkeView : public View {
public:
    Ref<RectTransform> contentParent;  // holds the quality columns
    std::shared_ptr<Template> weaponSlotTemplate;
    Ref<MainView> mainView;
    Ref<Button> closeBtn, addMoneyBtn;
    Ref<Text> moneyText;
    QualityColumns columns;

    /// Builds the columns' map and the entries (once, by the hub).
    void Init() override;
    /// The base pop-in, an immediate layout of the columns, then host state 6.
    void Show() override;
    /// One entry per weapon, best quality first, then by name.
    void PopulateWeaponItems();
    /// Tries to buy one `weapon` (see the banner).
    void OnWeaponBuyClick(const std::shared_ptr<WeaponData>& weapon);
    /// Hide, then the back click.
    void OnCloseBtnClick();

protected:
    void Awake() override { SetUp(); }

private:
    void SetUp();
    bool _setUp = false;
    bool _populated = false;
};

}  // namespace Brindor
