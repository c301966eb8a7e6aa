// The traders' panels: the weapon shop (WeaponPanel with its WeaponItem offers and its
// belongings list of PackageItemFromWeaponPanel), the get-money panel it falls back on, and
// the selling panel.
//
// The shop lists every pickaxe of the weapon table with its price or the owned mark; tapping
// one not owned sends UnlockWeaponCommandWithMoney, and a refusal for lack of money opens one
// get-money panel (host state 10) as the shop's sibling. Buying does not put the pickaxe in
// hand. An owned pickaxe other than the one in hand can be sold back at its SellingPrice
// (SellWeaponCommand). The get-money panel's agree button asks for a rewarded video that pays 100
// money (AddMoneyCommand) and closes the panel; the selling panel's sell button sells every prop.
//
// Child names: WeaponPanel "LeftPanel/Header/CloseBtn", "IntroPanel",
// "LeftPanel/WeaponScrollView/Viewport/Content", "RightPanel/PackageScrollView/Viewport/Content";
// WeaponItem "InfoBlock/WeaponIcon", "InfoBlock/WeaponName", "RightBlock/Price" (with "Text"),
// "RightBlock/Owner" (with "SellBtn" and its "Text"); SellPanel "SellBtn", "CancelBtn";
// GetMoneyPanel "Bottom/AgreeBtn", "Bottom/CancelBtn".
//
// Depends on: PackageViews (items, intro panel), container (commands, events, models), host
// bridge, ui.
#pragma once

#include <memory>
#include <string>

#include "mining/model/TableRows.h"
#include "mining/ui/PackageViews.h"
#include "platform/engine/Component.h"

namespace KovaniWorld {

class PropModel;

/// A belongings item of the shop: a tap opens the shop's intro panel.
class PackageItemFromWeaponPanel final : public BelongingItem {
protected:
    const char* LogName() const override { return "PackageItem"; }
    void OnTapped() override;
};

/// Whether a pickaxe template exists for the row, so a bought pickaxe can be held (logged
/// when not).
bool CanBeHeld(const WeaponInfo& row);
/// The row's damage, gap and reach as the shop shows them ("伤害 2.0  间隔 0.40秒  距离 1格").
std::string StatsText(const WeaponInfo& row);
/// The caption of an owned pickaxe's sell button: its selling price, or that it is in hand.
std::string SellText(const WeaponInfo& row, bool inHand);

/// One pickaxe on offer: icon, name, price or the owned mark; an owned one not in hand has a
/// button that sells it back.

class WeaponItem final : public Component {
public:
    /// Offers the table's row for the id.
    void Init(const std::string& uuid);
    /// Offers the given row.
    void Init(const WeaponInfo& info);
    /// Shows the row, and the price or the owned mark.
    void UpdateWidget();
    const WeaponInfo& weaponInfo() const { return _weaponInfo; }

protected:
    void Awake() override;

private:
    void Buy();
    void Sell();
    WeaponInfo _weaponInfo;
    Ref<Button> _weaponBtn, _sellBtn;
    Ref<Text> _sellText;
    Ref<GameObject> _infoBlock, _priceBlock, _ownerBlock;
    Ref<Image> _weaponIcon;
    Ref<Text> _weaponName, _statsText, _priceText;
    PlayerModel* _playerModel = nullptr;
    WeaponModel* _weaponModel = nullptr;
};

/// The weapon trader's shop.
class WeaponPanel final : public Component {
public:
    static constexpr const char* WEAPON_ITEM_PATH = "KovaniWorld/UI/WeaponPanel/WeaponItem";
    static constexpr const char* PACKAGE_ITEM_PATH = "KovaniWorld/UI/WeaponPanel/PackageItem";
    static constexpr const char* GET_MONEY_PANEL_PATH = "KovaniWorld/UI/GetMoneyPanel";

    /// Shows the intro panel for the id.
    void ShowIntroPanel(const std::string& uuid);
    /// Host state 10, then a get-money panel beside the shop.
    void ShowGetMoneyPanel();
    /// Rebuilds the belongings list.
    void UpdatePackageView();

protected:
    void Awake() override;
    void Start() override;

private:
    void UpdateWeaponView();
    Ref<Button> _closeBtn;
    Ref<GameObject> _introPanel;
    Ref<Transform> _weaponViewContentTrans, _packageViewContentTrans;
    std::shared_ptr<Template> _weaponItem, _packageItem;
    PlayerModel* _playerModel = nullptr;
    WeaponModel* _weaponModel = nullptr;
};

/// The sell trader's panel: sell everything, or cancel.
class SellPanel final : public Component {
public:
    /// What selling every prop would bring now (saturating at the 32-bit limit).
    static int32_t TotalValue(const PlayerModel& player, const PropModel& props);
    /// "全部出售可得 <total> 金币", or that there is nothing to sell.
    static std::string TotalText(int32_t total);

protected:
    void Awake() override;
    void Start() override;

private:
    Ref<Button> _sellBtn, _cancelBtn;
};

/// 100 money for a rewarded video, or cancel.
class GetMoneyPanel final : public Component {
public:
    static constexpr int32_t VIDEO_REWARD = 100;

protected:
    void Awake() override;

private:
    Ref<Button> _agreeBtn, _cancelBtn;
};

}  // namespace KovaniWorld
