// The views of the player's belongings: the docker strip on the game screen (DockerView and
// DockerItem), the package panel (PlayerPackagePanel and PackageItem) and the intro panel
// that shows one item (IntroPanel, also used inside the weapon shop).
//
// Every item carries one id: "2..." is a prop (prop table), "3..." a pickaxe (weapon table);
// other ids leave the item as its template drew it. A filled item shows the icon and "x<n>"
// with the player's count. The docker lists every pickaxe entry and the props with a count
// above 0; the package panel lists pickaxes and props with a count above 0. Both follow every
// prop or pickaxe count change in place: items that stay keep their objects and only their
// count text changes; items are made or removed only when an entry appears or drops to 0. Tapping a
// docker pickaxe puts it in hand; tapping a package item opens the intro panel, which for a pickaxe
// offers to equip it.
//
// Child names: DockerView "Viewport/Content"; items "IconImg", "CountText";
// PlayerPackagePanel "RightPanel/ContentScrollView/Viewport/Content", "BackBtn", "IntroPanel";
// IntroPanel "IntroBlock/IconImg", "IntroBlock/NameText", "IntroBlock/DescriptionText",
// "IntroBlock/Bottom/EquipBtn", "IntroBlock/CloseBtn".
//
// Depends on: container (models, events), ui (Button, Image, Text), engine templates.
#pragma once

#include <memory>
#include <string>

#include "mining/model/PlayerModel.h"
#include "platform/engine/Component.h"

class Button;
class Image;
class Text;
struct Template;

namespace KovaniWorld {

class PropModel;
class WeaponModel;

/// Removes every item under a list's content at once (hidden now, destroyed at frame end).
void ClearList(Transform& content);
/// Whether an id names a prop ("2...") or a pickaxe ("3...").
bool IsPropId(const std::string& uuid);
bool IsWeaponId(const std::string& uuid);

/// What every belongings item shares: its id, icon and count, filled from the tables.
class BelongingItem : public Component {
public:
    std::string Uuid;

    /// Fills the item for a prop or a pickaxe id; other ids leave it untouched.
    void Init(const std::string& uuid);
    /// Fills the item for a pickaxe.
    void InitWeapon(const std::string& uuid);

protected:
    void Awake() override;
    /// The class name that opens this item's log lines ("[DockerItem]: ...").
    virtual const char* LogName() const = 0;
    /// What a tap on the item does.
    virtual void OnTapped() = 0;

    Ref<Image> _iconImg;
    Ref<Text> _countText;
    Ref<Button> _button;
    PlayerModel* _playerModel = nullptr;
    WeaponModel* _weaponModel = nullptr;
    PropModel* _propModel = nullptr;

private:
    void InitProp(const std::string& uuid);
    /// Shows "x<count>" (the text is left alone when it already says so).
    void SetCount(int32_t count);
};

/// A docker strip item: a pickaxe tapped goes in hand; the one in hand wears a bright frame
/// (child "HeldMark").
class DockerItem final : public BelongingItem {
public:
    /// Shows the frame when this item is the pickaxe in hand.
    void ShowHeld();

protected:
    void Start() override;
    const char* LogName() const override { return "DockerItem"; }
    void OnTapped() override;
};

/// A package panel item: a tap opens the panel's intro panel.
class PackageItem final : public BelongingItem {
protected:
    const char* LogName() const override { return "PackageItem"; }
    void OnTapped() override;
};

/// The strip of owned pickaxes and props on the game screen.
class DockerView final : public Component {
public:
    static constexpr const char* DOCKER_ITEM_PATH = "KovaniWorld/UI/DockerItem";
    /// Brings the list in line with the player model (logs when items come or go).
    void UpdateView();

protected:
    void Awake() override;
    void Start() override;

private:
    std::shared_ptr<Template> _itemTemplate;
    Ref<Transform> _contentTrans;
    PlayerModel* _playerModel = nullptr;
};

/// One item in detail: icon, name, description (props) or the equip button (pickaxes).
class IntroPanel final : public Component {
public:
    /// Fills the panel for a prop or a pickaxe id.
    void Init(const std::string& uuid);
    /// Fills the panel for a pickaxe; the equip button then equips it.
    void InitWeapon(const std::string& uuid);
    /// The id the panel shows.
    const std::string& uuid() const { return _uuid; }

protected:
    void Awake() override;

private:
    void InitProp(const std::string& uuid);
    void Equip();
    Ref<Image> _iconImg;
    Ref<Text> _nameText, _descriptionText, _priceText;
    Ref<Button> _equipBtn, _closeBtn;
    PlayerModel* _playerModel = nullptr;
    WeaponModel* _weaponModel = nullptr;
    PropModel* _propModel = nullptr;
    std::string _uuid;
    std::string _equipUuid;  // the pickaxe last shown
};

/// The full belongings panel opened by the package button.
class PlayerPackagePanel final : public Component {
public:
    static constexpr const char* PROPITEM_PATH = "KovaniWorld/UI/PackagePanel/PackageItem";
    /// Shows the intro panel for the id.
    void ShowIntroPanel(const std::string& uuid);
    /// Brings the list in line with the player model (logs when items come or go).
    void UpdateView();

protected:
    void Awake() override;
    void Start() override;

private:
    std::shared_ptr<Template> _itemTemplate;
    Ref<Transform> _contentTrans;
    Ref<Button> _backBtn;
    Ref<GameObject> _introPanel;
    PlayerModel* _playerModel = nullptr;
};

/// Brings a list in line with the owned entries: one item per pickaxe (all of them, or those
/// with a count above 0), then per prop with a count above 0. Items already there for an id
/// are kept (moved into place, their count refreshed); missing ones are made, the rest are
/// removed. Answers whether any item was made, moved or removed.
bool SyncBelongings(Transform& content, const Template& item, const PlayerModel& player,
                    bool everyPickaxe);

}  // namespace KovaniWorld
