// StoreView: the option list, its texts and marks (see StoreView.h).
#include "upgrade/StoreView.h"
#include "upgrade/BigNumber.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/host/HostBridge.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/PoolManager.h"
#include "upgrade/BackpackManager.h"
#include "upgrade/WeaponCraftingManager.h"

namespace WeaponUpgrade {
namespace {

constexpr Color AFFORDABLE = Color::Hex(0x9BE3A0);
constexpr Color UNAFFORDABLE = Color::white();

Text* ChildText(const GameObject& object, const char* name) {
    Transform* child = object.transform().Find(name);
    return child ? child->gameObject().GetComponent<Text>() : nullptr;
}

}  // namespace

void StoreOptionButton::Awake() {
    descText = ChildText(gameObject(), "DescText");
    markText = ChildText(gameObject(), "MarkText");
    ownedText = ChildText(gameObject(), "OwnedText");
    face = gameObject().GetComponent<Image>();
}

void StoreOptionButton::Refresh() {
    const bool affordable = option && WeaponCraftingManager::Instance().IsOptionCraftable(*option);
    if (Text* mark = markText.get()) mark->text = affordable ? "✓" : "";
    if (Image* image = face.get()) image->color = affordable ? AFFORDABLE : UNAFFORDABLE;
    if (Text* owned = ownedText.get()) {
        const InventoryItem* entry = nullptr;
        for (const InventoryItem& item : BackpackManager::Instance().backpack) {
            if (item.IsWeapon() && item.weaponData && item.weaponData->name == weapon) {
                entry = &item;
                break;
            }
        }
        owned->text = entry ? "已有 " + BigNumberText(entry->count) : "";
    }
}

void StoreView::Awake() {
    if (Button* close = closeBtn.get()) {
        close->onClick.AddListener(*this, [this] {
            OnButtonClick();
            Hide();
        });
    }
}

void StoreView::Init() {
    if (Transform* parent = buttonParent.get()) {
        std::vector<GameObject*> old;
        for (int i = 0; i < parent->childCount(); ++i)
            old.push_back(&parent->GetChild(i).gameObject());
        for (GameObject* child : old)
            PoolManager::Instance().Push(*child);
    }
    const WeaponCraftingManager& crafting = WeaponCraftingManager::Instance();
    if (!crafting.recipeDatabase || !buttonPrefab) return;
    for (int32_t value = 0; value < WEAPON_COUNT; ++value) {
        const auto weapon = static_cast<WeaponName>(value);
        const WeaponRecipeEntry* entry = crafting.recipeDatabase->GetEntry(weapon);
        if (!entry || entry->options.empty()) continue;
        for (const RecipeOption& option : entry->options)
            AddButton(option, weapon);
    }
}

void StoreView::AddButton(const RecipeOption& option, WeaponName weapon) {
    GameObject& object = PoolManager::Instance().Get(*buttonPrefab);
    object.transform().SetParent(buttonParent.get(), /*keepWorldPlacement=*/false);
    object.transform().SetAsLastSibling();
    StoreOptionButton* line = object.GetComponent<StoreOptionButton>();
    if (line) {
        line->option = &option;
        line->weapon = weapon;
        if (Text* desc = line->descText.get()) desc->text = BuildOptionDesc(option, weapon);
        line->Refresh();
    }
    Button* button = object.GetComponent<Button>();
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(*this, [this, option = &option, weapon] {
        WeaponCraftingManager::Instance().CraftByOption(option, weapon);
        OnButtonClick();
    });
}

void StoreView::Show() {
    View::Show();
    HostBridge::Instance().NotifyState(HOST_STATE_SHOWN);
}

void StoreView::Update() {
    Transform* parent = buttonParent.get();
    if (!parent) return;
    for (int i = 0; i < parent->childCount(); ++i) {
        if (auto* line = parent->GetChild(i).gameObject().GetComponent<StoreOptionButton>())
            line->Refresh();
    }
}

std::string StoreView::BuildOptionDesc(const RecipeOption& option, WeaponName weapon) {
    std::string text = NameText(weapon) + "=";
    for (size_t i = 0; i < option.requirements.size(); ++i) {
        const RecipeRequirement& requirement = option.requirements[i];
        if (i > 0) text += "+";
        text += BigNumberText(requirement.amount);
        text += requirement.resourceType == ResourceType::Money ? "丹药" : requirement.resourceID;
    }
    return text;
}

}  // namespace WeaponUpgrade
