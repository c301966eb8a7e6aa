// The traders' panels: shop, get-money and selling (see WeaponShop.h).
#include "mining/ui/WeaponShop.h"

#include <algorithm>

#include "mining/character/PlayerController.h"
#include "mining/container/KovaniApp.h"
#include "mining/container/KovaniEvents.h"
#include "mining/container/PlayerCommands.h"
#include "mining/model/PropModel.h"
#include "mining/model/WeaponModel.h"
#include "platform/engine/Log.h"
#include "platform/engine/NumberText.h"
#include "platform/engine/Saturate.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/host/HostBridge.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace KovaniWorld {

namespace {

// Reported by ShowGetMoneyPanel alone, just before it makes the panel.
constexpr int STATE_GET_MONEY = 10;

// Null when the path leads nowhere or the child has no T. The callers test the result before use,
// so a template without some child loses that widget only and the rest of the panel still works.
template <class T>
T* ChildOf(const Component& owner, const char* path) {
    Transform* child = owner.transform().Find(path);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
}
GameObject* ChildObject(const Component& owner, const char* path) {
    Transform* child = owner.transform().Find(path);
    return child ? &child->gameObject() : nullptr;
}

}  // namespace

// The shop is looked up among the parents at tap time, so the item holds no pointer to it; under
// no WeaponPanel a tap does nothing.
void PackageItemFromWeaponPanel::OnTapped() {
    if (auto* panel = GetComponentInParent<WeaponPanel>()) panel->ShowIntroPanel(Uuid);
}

// ---- Shop items ------------------------------------------------------------------------

bool CanBeHeld(const WeaponInfo& row) {
    // The template is keyed by WeaponName, not by UUID, so renaming a row in the table also needs
    // a pickaxe template under the new name, or the row drops out of the shop.
    if (Templates::Find(PlayerController::WEAPON_TEMPLATE_PATH + row.WeaponName)) return true;
    Log::Warning("[WeaponPanel]: " + row.UUID + " " + row.WeaponName +
                 " has no pickaxe to hold; the shop does not offer it");
    return false;
}

std::string StatsText(const WeaponInfo& row) {
    return "伤害 " + FormatFixed(row.AttackDamage, 1) + "  间隔 " + FormatFixed(row.AttackGap, 2) +
           "秒  距离 " + std::to_string(row.AttackDistance) + "格";
}

// Being in hand wins over the price. A SellingPrice of 35 gives "卖出 +35"; one of -5 is clamped and
// gives "卖出 +0".
std::string SellText(const WeaponInfo& row, bool inHand) {
    return inHand ? "手中的镐" : "卖出 +" + std::to_string(std::max(row.SellingPrice, 0));
}

void WeaponItem::Awake() {
    KovaniApp& app = KovaniApp::Interface();
    _playerModel = app.GetModel<PlayerModel>();
    _weaponModel = app.GetModel<WeaponModel>();
    _weaponBtn = GetComponent<Button>();
    _infoBlock = ChildObject(*this, "InfoBlock");
    _priceBlock = ChildObject(*this, "RightBlock/Price");
    _ownerBlock = ChildObject(*this, "RightBlock/Owner");
    _weaponIcon = ChildOf<Image>(*this, "InfoBlock/WeaponIcon");
    _weaponName = ChildOf<Text>(*this, "InfoBlock/WeaponName");
    _statsText = ChildOf<Text>(*this, "InfoBlock/Stats");
    _priceText = ChildOf<Text>(*this, "RightBlock/Price/Text");
    _sellBtn = ChildOf<Button>(*this, "RightBlock/Owner/SellBtn");
    _sellText = ChildOf<Text>(*this, "RightBlock/Owner/SellBtn/Text");
    if (_weaponBtn) _weaponBtn->onClick.AddListener(*this, [this] { Buy(); });
    if (_sellBtn) _sellBtn->onClick.AddListener(*this, [this] { Sell(); });
    // Buy and Sell do not redraw the item themselves; this event does. The handler captures this,
    // so it has to go when the item is destroyed.
    app.RegisterEvent<WeaponCountChangedEvent>(
           [this](const WeaponCountChangedEvent&) { UpdateWidget(); })
        .UnregisterWhenDestroyed(*this);
    // Equipping from the shop's intro panel moves the "in hand" caption.
    app.RegisterEvent<PlayerWeaponChangedEvent>(
           [this](const PlayerWeaponChangedEvent&) { UpdateWidget(); })
        .UnregisterWhenDestroyed(*this);
}

// An id without a row leaves the item showing what it showed before. The table is reached through
// the model that Awake looks up, so a call before Awake does nothing.
void WeaponItem::Init(const std::string& uuid) {
    const WeaponInfo* row = _weaponModel ? _weaponModel->GetWeaponInfoFromUuid(uuid) : nullptr;
    if (row) Init(*row);
}

// Keeps its own copy of the row, so a later change to the table shows only after another Init.
void WeaponItem::Init(const WeaponInfo& info) {
    _weaponInfo = info;
    UpdateWidget();
}

// Reads ownership from the player model on every call and keeps none of it, so it can run any
// number of times. Not owned: price block, sell button off. Owned but not in hand: owner block,
// sell button on. In hand: owner block, sell button off with the "手中的镐" caption.
void WeaponItem::UpdateWidget() {
    if (_weaponIcon) _weaponIcon->sprite = _weaponInfo.Icon;
    if (_weaponName) _weaponName->text = _weaponInfo.WeaponName;
    if (_statsText) _statsText->text = StatsText(_weaponInfo);
    if (_priceText) _priceText->text = std::to_string(_weaponInfo.PurchasePrice);
    const bool owned = _playerModel && _playerModel->HasWeapon(_weaponInfo.UUID);
    if (_priceBlock) _priceBlock->SetActive(!owned);
    if (_ownerBlock) _ownerBlock->SetActive(owned);
    const bool inHand = _playerModel && _playerModel->CurrentWeapon() == _weaponInfo.UUID;
    if (_sellBtn) _sellBtn->SetInteractable(owned && !inHand);
    if (_sellText) _sellText->text = SellText(_weaponInfo, inHand);
}

// Tapping an owned pickaxe does nothing. Money is not checked here: a refusal comes back as
// NotEnoughMoneyEvent, which WeaponPanel answers. SendCommand is synchronous, so the events the
// command sends are handled before this returns.
void WeaponItem::Buy() {
    if (!_playerModel || _weaponInfo.UUID.empty() || _playerModel->HasWeapon(_weaponInfo.UUID))
        return;
    KovaniApp::Interface().SendCommand(UnlockWeaponCommandWithMoney(_weaponInfo));
}

// Sends the id alone, where Buy sends the whole row. UpdateWidget keeps the button interactable
// only for an owned pickaxe that is not in hand.
void WeaponItem::Sell() {
    if (_weaponInfo.UUID.empty()) return;
    KovaniApp::Interface().SendCommand(SellWeaponCommand(_weaponInfo.UUID));
}

// ---- Shop panel ------------------------------------------------------------------------

void WeaponPanel::Awake() {
    KovaniApp& app = KovaniApp::Interface();
    _playerModel = app.GetModel<PlayerModel>();
    _weaponModel = app.GetModel<WeaponModel>();
    _closeBtn = ChildOf<Button>(*this, "LeftPanel/Header/CloseBtn");
    _introPanel = ChildObject(*this, "IntroPanel");
    _weaponViewContentTrans = transform().Find("LeftPanel/WeaponScrollView/Viewport/Content");
    _packageViewContentTrans = transform().Find("RightPanel/PackageScrollView/Viewport/Content");
    _weaponItem = Templates::Find(WEAPON_ITEM_PATH);
    _packageItem = Templates::Find(PACKAGE_ITEM_PATH);
}

void WeaponPanel::Start() {
    if (_closeBtn) _closeBtn->onClick.AddListener(*this, [this] { Destroy(gameObject()); });
    KovaniApp& app = KovaniApp::Interface();
    app.RegisterEvent<NotEnoughMoneyEvent>(
           [this](const NotEnoughMoneyEvent&) { ShowGetMoneyPanel(); })
        .UnregisterWhenDestroyed(*this);
    // Only the belongings are synced on a count change. The offers stay as built, since each
    // WeaponItem listens for the same event and redraws itself.
    app.RegisterEvent<WeaponCountChangedEvent>(
           [this](const WeaponCountChangedEvent&) { UpdatePackageView(); })
        .UnregisterWhenDestroyed(*this);
    app.RegisterEvent<PropCountChangedEvent>(
           [this](const PropCountChangedEvent&) { UpdatePackageView(); })
        .UnregisterWhenDestroyed(*this);
    UpdatePackageView();
    UpdateWeaponView();
}

void WeaponPanel::UpdatePackageView() {
    Log::Debug("Update Package View");
    Transform* content = _packageViewContentTrans.get();
    if (!content || !_packageItem || !_playerModel) return;
    // False asks for pickaxes with a count above 0 only, so one that was sold leaves the list.
    SyncBelongings(*content, *_packageItem, *_playerModel, false);
}

// The offers come from the weapon table and not from what the player owns, so one fill in Start is
// enough.
void WeaponPanel::UpdateWeaponView() {
    Transform* content = _weaponViewContentTrans.get();
    if (!content || !_weaponItem || !_weaponModel) return;
    ClearList(*content);
    for (const WeaponInfo& info : _weaponModel->WeaponInfos()) {
        // A row without a pickaxe to hold would be sold and then leave nothing to dig with.
        if (!CanBeHeld(info)) continue;
        GameObject& object = Instantiate(*_weaponItem, content);
        // Init writes into the widgets that Awake looked up, so the item's Awake has to have run
        // by this point.
        if (auto* item = object.GetComponent<WeaponItem>()) item->Init(info);
    }
}

// One intro panel object serves every tap and is refilled with the new id each time.
void WeaponPanel::ShowIntroPanel(const std::string& uuid) {
    GameObject* intro = _introPanel.get();
    if (!intro) return;
    intro->SetActive(true);
    if (auto* panel = intro->GetComponent<IntroPanel>()) panel->Init(uuid);
}

void WeaponPanel::ShowGetMoneyPanel() {
    HostBridge::Instance().NotifyState(STATE_GET_MONEY);
    // The shop's parent becomes the panel's parent, so closing the shop does not take the
    // get-money panel with it.
    GameObject* panel = Instantiate(GET_MONEY_PANEL_PATH, transform().parent());
    if (panel) panel->tag = gameObject().tag;  // closes with Escape like the shop
}

// ---- Selling and get-money panels --------------------------------------------------------

void SellPanel::Awake() {
    _sellBtn = ChildOf<Button>(*this, "SellBtn");
    _cancelBtn = ChildOf<Button>(*this, "CancelBtn");
    if (_sellBtn) {
        _sellBtn->onClick.AddListener(*this, [this] {
            // The command has finished when this line returns, so the props are sold before the
            // panel is destroyed.
            KovaniApp::Interface().SendCommand(SellAllPropCommand());
            Destroy(gameObject());
        });
    }
    if (_cancelBtn) _cancelBtn->onClick.AddListener(*this, [this] { Destroy(gameObject()); });
}

// Three props at 20 and two at 50 give 60 + 100 = 160. Ids without a table row and counts of 0 or
// less add nothing. A count of 2,000,000,000 at price 2 stops at 2,147,483,647.
int32_t SellPanel::TotalValue(const PlayerModel& player, const PropModel& props) {
    int32_t total = 0;
    for (const auto& [uuid, count] : player.props()) {
        const PropInfo* info = props.GetPropInfoFromUuid(uuid);
        if (info && count > 0)  // saturating: a hoard shows the limit, never a negative sum
            total = SaturatingAdd(total, SaturatingMul(count, info->SellPrice));
    }
    return total;
}

std::string SellPanel::TotalText(int32_t total) {
    if (total <= 0) return "背包里还没有矿石";
    return "全部出售可得 " + std::to_string(total) + " 金币";
}

// The total is worked out once, when the panel starts, and does not follow later count changes.
void SellPanel::Start() {
    KovaniApp& app = KovaniApp::Interface();
    const PlayerModel* player = app.GetModel<PlayerModel>();
    const PropModel* props = app.GetModel<PropModel>();
    Transform* total = transform().Find("Panel/Total");
    if (!player || !props || !total) return;
    if (auto* text = total->gameObject().GetComponent<Text>())
        text->text = TotalText(TotalValue(*player, *props));
}

void GetMoneyPanel::Awake() {
    _agreeBtn = ChildOf<Button>(*this, "Bottom/AgreeBtn");
    _cancelBtn = ChildOf<Button>(*this, "Bottom/CancelBtn");
    if (_agreeBtn) {
        _agreeBtn->onClick.AddListener(*this, [this] {
            // The callback runs after this handler's locals are gone and perhaps after the panel
            // was cancelled, so it holds a Ref by value and tests it before Destroy. The money
            // does not depend on that test.
            Ref<GameObject> panel(&gameObject());
            HostBridge::Instance().ShowRewardedVideo(*this, [panel] {
                KovaniApp::Interface().SendCommand(AddMoneyCommand(VIDEO_REWARD));
                if (panel) Destroy(*panel);
            });
        });
    }
    if (_cancelBtn) _cancelBtn->onClick.AddListener(*this, [this] { Destroy(gameObject()); });
}

}  // namespace KovaniWorld
