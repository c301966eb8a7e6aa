// StoreOptionButton: a store card's texts, icons and marks (see StoreCard.h).
#include "upgrade/StoreCard.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/NumberText.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/PlayerPrefsManager.h"
#include "upgrade/BackpackManager.h"
#include "upgrade/BigNumber.h"
#include "upgrade/GoodsDataManager.h"
#include "upgrade/WeaponCraftingManager.h"

namespace WeaponUpgrade {
namespace {

// Fills one store card's widgets from a recipe option and the player's holdings. Awake finds the
// child widgets by name, Setup writes what stays fixed for an option, and Refresh rewrites what
// depends on money, backpack and the weapon in hand. Setup has to come before Refresh, because the
// ratio and the cost counts read the record and the option it stores. A widget that is not found
// stays null and is skipped wherever it would be written.
constexpr Color AFFORDABLE = Color::Hex(0x9BE3A0);
constexpr Color UNAFFORDABLE = Color::white();
constexpr Color ENOUGH = Color::Hex(0x1E7A34);
constexpr Color SHORT = Color::Hex(0xC0392B);
constexpr Color BETTER = Color::Hex(0x1E7A34);
constexpr Color WORSE = Color::Hex(0x7A6F66);
constexpr const char* MONEY_ICON = "UI/Coin";

template <class T>
T* Child(const GameObject& object, const std::string& path) {
    Transform* child = object.transform().Find(path);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
}

// Assigns only on a difference, so a Refresh that finds nothing new leaves the text object
// untouched.
void SetText(Text* text, const std::string& value) {
    if (text && text->text != value) text->text = value;
}

// Gives the count of the first entry with this name instead of adding entries up; a material not
// in the backpack counts as 0.
int32_t MaterialHeld(const std::string& name) {
    for (const InventoryItem& entry : BackpackManager::Instance().backpack) {
        if (!entry.IsWeapon() && entry.Name() == name) return entry.count;
    }
    return 0;
}

int32_t WeaponsHeld(WeaponName weapon) {
    for (const InventoryItem& entry : BackpackManager::Instance().backpack) {
        if (entry.IsWeapon() && entry.weaponData && entry.weaponData->name == weapon)
            return entry.count;
    }
    return 0;
}

std::shared_ptr<Sprite> CostIcon(const RecipeRequirement& requirement) {
    if (requirement.resourceType == ResourceType::Money) return Resources::Load<Sprite>(MONEY_ICON);
    std::optional<GoodsData> row =
        GoodsDataManager::Instance().GetGoodsDataByName(requirement.resourceID);
    return row ? row->LoadIcon() : nullptr;
}

}  // namespace

void StoreOptionButton::Awake() {
    iconImg = Child<Image>(gameObject(), "IconImg");
    nameText = Child<Text>(gameObject(), "NameText");
    statsText = Child<Text>(gameObject(), "StatsText");
    ratioText = Child<Text>(gameObject(), "RatioText");
    markText = Child<Text>(gameObject(), "MarkText");
    ownedText = Child<Text>(gameObject(), "OwnedText");
    bestText = Child<Text>(gameObject(), "BestText");
    equipBtn = Child<Button>(gameObject(), "EquipBtn");
    face = gameObject().GetComponent<Image>();
    for (int i = 0; i < COST_SLOTS; ++i) {
        const std::string path = "CostRow/Cost" + std::to_string(i);
        Transform* slot = transform().Find(path);
        // A card built with fewer slots leaves the remaining entries with null refs, which Setup
        // and Refresh test before use.
        if (!slot) continue;
        costs[static_cast<size_t>(i)] = {&slot->gameObject(),
                                         Child<Image>(gameObject(), path + "/Icon"),
                                         Child<Text>(gameObject(), path + "/Count")};
    }
}

// Keeps the address of the option, not a copy, so the recipe table must outlive the card's use of
// it. The cost counts and the ratio stay as they were until the next Refresh.
void StoreOptionButton::Setup(const RecipeOption& shown, WeaponName shownWeapon) {
    option = &shown;
    weapon = shownWeapon;
    std::optional<WeaponData> row =
        GoodsDataManager::Instance().GetWeaponDataByName(NameText(weapon));
    _record = row ? std::make_shared<const WeaponData>(*row) : nullptr;
    SetText(nameText.get(), NameText(weapon));
    if (Image* icon = iconImg.get()) icon->sprite = _record ? _record->LoadIcon() : nullptr;
    SetText(statsText.get(), _record ? "伤害" + FormatFloat(_record->damage) + "  冷却" +
                                           FormatFloat(_record->attackCD) + "秒"
                                     : "");
    for (size_t i = 0; i < costs.size(); ++i) {
        const CostView& cost = costs[i];
        // A recipe with two requirements shows slots 0 and 1 and hides 2 and 3, which a pooled
        // card may have shown for an earlier option.
        const bool used = i < shown.requirements.size();
        if (GameObject* root = cost.root.get()) root->SetActive(used);
        if (Image* icon = cost.icon.get(); icon && used)
            icon->sprite = CostIcon(shown.requirements[i]);
    }
    // Marks left from the card's previous use are cleared here; StoreView sets them again after
    // comparing the cards or after a craft.
    SetBest(false);
    OfferEquip(false);
}

float StoreOptionButton::RatioTo(const WeaponData* hand) const {
    // Each divisor must be above 0, so missing or unusable data gives 0, which Refresh shows as an
    // empty text. With 12 damage every 0.5 s against 10 every 1 s the result is 24 / 10 = 2.4.
    if (!_record || !hand || hand->damage <= 0 || hand->attackCD <= 0 || _record->attackCD <= 0)
        return 0;
    return (_record->damage / _record->attackCD) / (hand->damage / hand->attackCD);
}

void StoreOptionButton::Refresh(const WeaponData* hand) {
    _affordable = option && WeaponCraftingManager::Instance().IsOptionCraftable(*option);
    _held = WeaponsHeld(weapon);
    SetText(markText.get(), _affordable ? "✓" : "");
    if (Image* image = face.get()) image->color = _affordable ? AFFORDABLE : UNAFFORDABLE;
    SetText(ownedText.get(), _held > 0 ? "已有 " + BigNumberText(_held) : "");
    const float ratio = RatioTo(hand);
    if (Text* text = ratioText.get()) {
        SetText(text, ratio > 0 ? "×" + FormatFixed(ratio, 1) : "");
        // The colour goes by the unrounded ratio: 1.04 is printed as ×1.0 but still gets BETTER,
        // while exactly 1 gets WORSE.
        text->color = ratio > 1.0f ? BETTER : WORSE;
    }
    if (!option) return;
    const int32_t money = PlayerPrefsManager::Instance().weaponUpgrademoneyNum();
    for (size_t i = 0; i < costs.size() && i < option->requirements.size(); ++i) {
        const RecipeRequirement& requirement = option->requirements[i];
        const int32_t have = requirement.resourceType == ResourceType::Money
                                 ? money
                                 : MaterialHeld(requirement.resourceID);
        if (Text* count = costs[i].count.get()) {
            SetText(count, BigNumberText(have) + "/" + BigNumberText(requirement.amount));
            count->color = have >= requirement.amount ? ENOUGH : SHORT;
        }
    }
}

void StoreOptionButton::SetBest(bool best) {
    // Kept besides the visible mark because StoreView::Show asks best() to find the card to scroll
    // to.
    _best = best;
    if (Text* text = bestText.get()) text->gameObject().SetActive(best);
}

void StoreOptionButton::OfferEquip(bool offered) {
    if (Button* button = equipBtn.get()) button->gameObject().SetActive(offered);
}

}  // namespace WeaponUpgrade
