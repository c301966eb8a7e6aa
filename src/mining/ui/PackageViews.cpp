// The belongings views: docker strip, package panel and intro panel (see PackageViews.h).
#include "mining/ui/PackageViews.h"

#include <vector>

#include "mining/container/KovaniApp.h"
#include "mining/container/KovaniEvents.h"
#include "mining/model/PropModel.h"
#include "mining/model/WeaponModel.h"
#include "mining/ui/WeaponShop.h"
#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace KovaniWorld {

namespace {

// Null when the child or its component is missing, with no warning; the views test each reference
// before using it.
template <class T>
T* ChildOf(const Component& owner, const char* path) {
    Transform* child = owner.transform().Find(path);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
}

std::string CountText(int32_t count) {
    std::string text = "x";
    text += std::to_string(count);
    return text;
}

/// Calls rebuild on every prop or pickaxe count change while owner lives.
template <class Fn>
void RebuildOnCountChanges(const Component& owner, Fn rebuild) {
    // Two separate registrations, each holding its own copy of rebuild and ending with the owner.
    KovaniApp& app = KovaniApp::Interface();
    app.RegisterEvent<PropCountChangedEvent>([rebuild](const PropCountChangedEvent&) { rebuild(); })
        .UnregisterWhenDestroyed(owner);
    app.RegisterEvent<WeaponCountChangedEvent>(
           [rebuild](const WeaponCountChangedEvent&) { rebuild(); })
        .UnregisterWhenDestroyed(owner);
}

}  // namespace

// The first character alone decides the kind: "2001" would be a prop and "3001" a pickaxe. An
// empty id, or one starting otherwise, is neither.
bool IsPropId(const std::string& uuid) {
    return !uuid.empty() && uuid[0] == '2';
}

bool IsWeaponId(const std::string& uuid) {
    return !uuid.empty() && uuid[0] == '3';
}

void ClearList(Transform& content) {
    // The children are gathered before any is touched, so the walk by index cannot be upset by
    // changes to the list.
    std::vector<GameObject*> items;
    for (int i = 0; i < content.childCount(); ++i)
        items.push_back(&content.GetChild(i).gameObject());
    for (GameObject* item : items) {
        item->SetActive(false);  // out of the list and its layout now, gone at the frame's end
        Destroy(item);
    }
}

namespace {

/// Places the item for one id at `index` of the list: the one already there, one found further
/// down (moved up), or a new one. Items being removed (inactive) are skipped.
bool PlaceBelonging(Transform& content, const Template& item, const std::string& uuid, int index) {
    // The search starts at index because the places before it are already settled. The result
    // tells whether the list itself changed; a refreshed count alone gives false.
    for (int i = index; i < content.childCount(); ++i) {
        GameObject& child = content.GetChild(i).gameObject();
        auto* view = child.activeSelf() ? child.GetComponent<BelongingItem>() : nullptr;
        if (!view || view->Uuid != uuid) continue;
        view->Init(uuid);  // the count may have changed
        if (i == index) return false;
        // Moving the item up pushes those between one place down, where later calls can still find
        // them.
        child.transform().SetSiblingIndex(index);
        return true;
    }
    GameObject& object = Instantiate(item, &content);
    // A new item may have landed behind leftovers and items being removed, so it is moved to its
    // place.
    object.transform().SetSiblingIndex(index);
    if (auto* view = object.GetComponent<BelongingItem>()) view->Init(uuid);
    return true;
}

}  // namespace

// Brings the list in line with the player's belongings while reusing items. With A, B, C listed
// and B used up, A stays, C moves from place 2 to 1, and B, now behind the wanted items, is
// removed. Returns true if an item was added, moved or removed.
bool SyncBelongings(Transform& content, const Template& item, const PlayerModel& player,
                    bool everyPickaxe) {
    bool changed = false;
    int index = 0;
    auto place = [&](const std::string& uuid) {
        // The |= always makes the call; a short-circuiting || would stop placing items after the
        // first change.
        changed |= PlaceBelonging(content, item, uuid, index);
        ++index;
    };
    // Pickaxes come before props, each in the order of the player's own table. With everyPickaxe
    // set, entries with a count of 0 are listed too.
    for (const auto& [uuid, count] : player.weapons()) {
        if (everyPickaxe || count > 0) place(uuid);
    }
    for (const auto& [uuid, count] : player.props()) {
        if (count > 0) place(uuid);
    }
    // What is left below the wanted items goes: hidden now, destroyed at the frame's end.
    for (int i = index; i < content.childCount(); ++i) {
        GameObject& child = content.GetChild(i).gameObject();
        // Inactive items were removed by an earlier sync and await destruction, so they are not
        // counted as a change again.
        if (!child.activeSelf()) continue;
        child.SetActive(false);
        Destroy(&child);
        changed = true;
    }
    return changed;
}

// ---- Items -----------------------------------------------------------------------------

void BelongingItem::Awake() {
    KovaniApp& app = KovaniApp::Interface();
    _playerModel = app.GetModel<PlayerModel>();
    _weaponModel = app.GetModel<WeaponModel>();
    _propModel = app.GetModel<PropModel>();
    _iconImg = ChildOf<Image>(*this, "IconImg");
    _countText = ChildOf<Text>(*this, "CountText");
    _button = GetComponent<Button>();
    // The listener reads Uuid at the time of the tap, so it needs no renewal when Init runs again.
    // What a tap does is left to OnTapped of DockerItem and PackageItem.
    if (_button) _button->onClick.AddListener(*this, [this] { OnTapped(); });
}

void BelongingItem::Init(const std::string& uuid) {
    if (IsPropId(uuid))
        InitProp(uuid);
    else if (IsWeaponId(uuid))
        InitWeapon(uuid);
}

void BelongingItem::InitProp(const std::string& uuid) {
    // Set before the lookup, so that PlaceBelonging still recognises this item by its id when the
    // info is missing.
    Uuid = uuid;
    const PropInfo* info = _propModel ? _propModel->GetPropInfoFromUuid(uuid) : nullptr;
    if (!info) {
        Log::Warning(std::string("[") + LogName() + "]: 「" + uuid + "」's info is null");
        return;
    }
    if (_iconImg) _iconImg->sprite = info->PropIcon;
    if (_countText && _playerModel) SetCount(_playerModel->GetPropCount(uuid));
}

// Unlike a prop, a pickaxe without a row still gets its count; only the icon is left alone.
void BelongingItem::InitWeapon(const std::string& uuid) {
    Uuid = uuid;
    const WeaponInfo* row = _weaponModel ? _weaponModel->GetWeaponInfoFromUuid(uuid) : nullptr;
    if (row && _iconImg) _iconImg->sprite = row->Icon;
    if (_countText && _playerModel) SetCount(_playerModel->GetWeaponCount(uuid));
}

void BelongingItem::SetCount(int32_t count) {
    std::string text = CountText(count);
    // Every sync calls Init on items already in place, so an unchanged count leaves the text
    // untouched.
    if (_countText->text != text) _countText->text = std::move(text);
}

// ShowHeld compares Uuid with the pickaxe in hand, so it needs the id that PlaceBelonging sets
// through Init right after making the item. Later changes arrive by event, and the Ref keeps the
// handler from using a destroyed item.
void DockerItem::Start() {
    ShowHeld();
    Ref<DockerItem> self(this);
    KovaniApp::Interface()
        .RegisterEvent<PlayerWeaponChangedEvent>([self](const PlayerWeaponChangedEvent&) {
            if (self) self->ShowHeld();
        })
        .UnregisterWhenDestroyed(*this);
}

void DockerItem::ShowHeld() {
    Transform* mark = transform().Find("HeldMark");
    if (!mark) return;
    // A prop never carries the mark, and at most the item whose id equals the current pickaxe
    // does.
    const bool held = _playerModel && IsWeaponId(Uuid) && _playerModel->CurrentWeapon() == Uuid;
    if (mark->gameObject().activeSelf() != held) mark->gameObject().SetActive(held);
}

// A prop in the strip ignores taps. The mark is not moved here; ShowHeld does that when
// PlayerWeaponChangedEvent arrives.
void DockerItem::OnTapped() {
    if (IsWeaponId(Uuid) && _playerModel) _playerModel->SetCurrentWeapon(Uuid);
}

// Finds its panel through its parents, so an item placed outside a PlayerPackagePanel does nothing
// when tapped.
void PackageItem::OnTapped() {
    if (auto* panel = GetComponentInParent<PlayerPackagePanel>()) panel->ShowIntroPanel(Uuid);
}

// ---- Docker strip ----------------------------------------------------------------------

void DockerView::Awake() {
    _itemTemplate = Templates::Find(DOCKER_ITEM_PATH);
    _contentTrans = transform().Find("Viewport/Content");
    _playerModel = KovaniApp::Interface().GetModel<PlayerModel>();
}

// Fills the strip once, since the events only report later changes.
void DockerView::Start() {
    UpdateView();
    Ref<DockerView> self(this);
    RebuildOnCountChanges(*this, [self] {
        if (self) self->UpdateView();
    });
}

void DockerView::UpdateView() {
    Transform* content = _contentTrans.get();
    if (!content || !_itemTemplate || !_playerModel) return;
    // Passing true keeps pickaxes with a count of 0 in the strip; the package panel passes false
    // and lists only what the player has.
    if (SyncBelongings(*content, *_itemTemplate, *_playerModel, true))
        Log::Debug("[DockerView]: UpdateView");
}

// ---- Intro panel -----------------------------------------------------------------------

void IntroPanel::Awake() {
    KovaniApp& app = KovaniApp::Interface();
    _playerModel = app.GetModel<PlayerModel>();
    _weaponModel = app.GetModel<WeaponModel>();
    _propModel = app.GetModel<PropModel>();
    _iconImg = ChildOf<Image>(*this, "IntroBlock/IconImg");
    _nameText = ChildOf<Text>(*this, "IntroBlock/NameText");
    _descriptionText = ChildOf<Text>(*this, "IntroBlock/DescriptionText");
    _priceText = ChildOf<Text>(*this, "IntroBlock/PriceText");
    _equipBtn = ChildOf<Button>(*this, "IntroBlock/Bottom/EquipBtn");
    _closeBtn = ChildOf<Button>(*this, "IntroBlock/CloseBtn");
    if (_equipBtn) _equipBtn->onClick.AddListener(*this, [this] { Equip(); });
    // Closing only hides the panel, so ShowIntroPanel can show the same object again for the next
    // item.
    if (_closeBtn) _closeBtn->onClick.AddListener(*this, [this] { gameObject().SetActive(false); });
}

void IntroPanel::Init(const std::string& uuid) {
    if (IsPropId(uuid))
        InitProp(uuid);
    else if (IsWeaponId(uuid))
        InitWeapon(uuid);
}

// The layout is switched before the lookup, so the equip button is hidden for a prop even without
// info. That is why _equipUuid can keep its last pickaxe: only the button uses it.
void IntroPanel::InitProp(const std::string& uuid) {
    _uuid = uuid;
    if (_descriptionText) _descriptionText->gameObject().SetActive(true);
    if (_equipBtn) _equipBtn->gameObject().SetActive(false);
    const PropInfo* info = _propModel ? _propModel->GetPropInfoFromUuid(uuid) : nullptr;
    if (!info) {
        Log::Warning("[PackageItem]: 「" + uuid + "」's info is null");
        return;
    }
    if (_iconImg) _iconImg->sprite = info->PropIcon;
    if (_nameText) _nameText->text = info->PropName;
    if (_descriptionText) _descriptionText->text = info->Description;
    // A sell price of 5 reads "售价 5 金币 / 个".
    if (_priceText) _priceText->text = "售价 " + std::to_string(info->SellPrice) + " 金币 / 个";
}

void IntroPanel::InitWeapon(const std::string& uuid) {
    _uuid = uuid;
    _equipUuid = uuid;
    if (_descriptionText) _descriptionText->gameObject().SetActive(false);
    if (_equipBtn) _equipBtn->gameObject().SetActive(true);
    const WeaponInfo* row = _weaponModel ? _weaponModel->GetWeaponInfoFromUuid(uuid) : nullptr;
    if (!row) return;
    if (_iconImg) _iconImg->sprite = row->Icon;
    if (_nameText) _nameText->text = row->WeaponName;
    // The line that holds a prop's price shows the pickaxe's stats instead.
    if (_priceText) _priceText->text = StatsText(*row);
}

// Hides the panel whether or not anything was equipped; an empty id means no pickaxe has been
// shown yet.
void IntroPanel::Equip() {
    if (_playerModel && !_equipUuid.empty()) _playerModel->SetCurrentWeapon(_equipUuid);
    gameObject().SetActive(false);
}

// ---- Package panel ---------------------------------------------------------------------

void PlayerPackagePanel::Awake() {
    _itemTemplate = Templates::Find(PROPITEM_PATH);
    _contentTrans = transform().Find("RightPanel/ContentScrollView/Viewport/Content");
    _backBtn = ChildOf<Button>(*this, "BackBtn");
    if (Transform* intro = transform().Find("IntroPanel")) _introPanel = &intro->gameObject();
    _playerModel = KovaniApp::Interface().GetModel<PlayerModel>();
}

void PlayerPackagePanel::Start() {
    // Destroys the whole panel, unlike the intro panel's close button; GameInputPanel makes a new
    // one at each opening.
    if (_backBtn) _backBtn->onClick.AddListener(*this, [this] { Destroy(gameObject()); });
    UpdateView();
    Ref<PlayerPackagePanel> self(this);
    RebuildOnCountChanges(*this, [self] {
        if (self) self->UpdateView();
    });
}

void PlayerPackagePanel::UpdateView() {
    Transform* content = _contentTrans.get();
    if (!content || !_itemTemplate || !_playerModel) return;
    if (SyncBelongings(*content, *_itemTemplate, *_playerModel, false))
        Log::Debug("[PlayerPackagePanel]: UpdateView");
}

void PlayerPackagePanel::ShowIntroPanel(const std::string& uuid) {
    GameObject* intro = _introPanel.get();
    if (!intro) return;
    // Activation comes before Init because Init works through the references IntroPanel::Awake
    // fills; with those still null it would show nothing.
    intro->SetActive(true);
    if (auto* panel = intro->GetComponent<IntroPanel>()) panel->Init(uuid);
}

}  // namespace KovaniWorld
