// StoreView: the option list, its cards and their refresh (see StoreView.h).
#include "upgrade/StoreView.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/host/HostBridge.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UI.h"
#include "shell/PlayerPrefsManager.h"
#include "shell/PoolManager.h"
#include "upgrade/BackpackManager.h"
#include "upgrade/BackpackUI.h"
#include "upgrade/BigNumber.h"
#include "upgrade/GameManager.h"
#include "upgrade/PlayerController.h"
#include "upgrade/StoreCard.h"
#include "upgrade/UIManager.h"
#include "upgrade/Weapon.h"
#include "upgrade/WeaponCraftingManager.h"

namespace WeaponUpgrade {
namespace {

// Runs the store list: Init turns recipe options into pooled cards under buttonParent, taps lead
// to Craft or EquipCrafted, and Refresh brings the cards in line with the holdings. The children
// of buttonParent serve as the list of cards, so the passes over them go by child index and skip
// an object without a StoreOptionButton. Update compares a stamp of the holdings with the one
// Refresh stored and refreshes on a difference.
PlayerController* Player() {
    GameManager* game = GameManager::Instance();
    return game ? game->playerController.get() : nullptr;
}

// Gives null when a link is missing: no game manager, no player, no weapon or a weapon without
// data. RatioTo then returns 0 and no card is marked best.
const WeaponData* InHand() {
    const PlayerController* player = Player();
    const Weapon* held = player ? player->weapon.get() : nullptr;
    return held ? held->weaponData.get() : nullptr;
}

}  // namespace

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
        // Gathered first, so the walk by index does not depend on what Push does to the child
        // list.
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
        for (size_t i = 0; i < entry->options.size(); ++i)
            AddButton(entry->options[i], weapon, static_cast<int>(i) + 1);
    }
    Refresh();
}

void StoreView::AddButton(const RecipeOption& option, WeaponName weapon, int number) {
    GameObject& object = PoolManager::Instance().Get(*buttonPrefab);
    object.name = CardName(weapon, number);
    object.transform().SetParent(buttonParent.get(), /*keepWorldPlacement=*/false);
    // Keeps child order equal to the order in which AddButton is called, whatever place a pooled
    // object had, because ScrollToCard turns a child index into a position.
    object.transform().SetAsLastSibling();
    StoreOptionButton* card = object.GetComponent<StoreOptionButton>();
    if (!card) return;
    card->Setup(option, weapon);
    if (Button* button = object.GetComponent<Button>()) {
        // A pooled card may still have the listeners of its last use; without this, one tap could
        // craft twice.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(*this, [this, card = Ref<StoreOptionButton>(card)] {
            if (card) Craft(*card);
            OnButtonClick();
        });
    }
    if (Button* equip = card->equipBtn.get()) {
        equip->onClick.RemoveAllListeners();
        equip->onClick.AddListener(*this, [this, card = Ref<StoreOptionButton>(card)] {
            if (card) EquipCrafted(*card);
            OnButtonClick();
        });
    }
}

void StoreView::Craft(StoreOptionButton& card) {
    if (!WeaponCraftingManager::Instance().CraftByOption(card.option, card.weapon)) return;
    // Only the card just used offers to equip what it made.
    Transform* parent = buttonParent.get();
    for (int i = 0; parent && i < parent->childCount(); ++i) {
        if (auto* other = parent->GetChild(i).gameObject().GetComponent<StoreOptionButton>())
            other->OfferEquip(other == &card);
    }
    Refresh();
}

void StoreView::EquipCrafted(StoreOptionButton& card) {
    // Withdrawn before anything else, so the offer goes even when there is no player or the weapon
    // has left the backpack.
    card.OfferEquip(false);
    PlayerController* player = Player();
    if (!player) return;
    for (const InventoryItem& entry : BackpackManager::Instance().backpack) {
        if (!entry.IsWeapon() || !entry.weaponData || entry.weaponData->name != card.weapon)
            continue;
        player->Equip(entry.weaponData);
        Log::Info("装备武器: " + entry.Name());
        if (UIManager* ui = UIManager::Instance(); ui && ui->backpackUI) {
            ui->backpackUI->ClearHighlights();
            ui->backpackUI->HighlightEquipped();
        }
        break;
    }
    Refresh();
}

void StoreView::Show() {
    View::Show();
    // Has to run before the loop below, which reads the best marks it sets; at most one card has
    // the mark, so the list scrolls at most once.
    Refresh();
    // Opens where the best step up that can be paid is (if there is one).
    Transform* parent = buttonParent.get();
    for (int i = 0; parent && i < parent->childCount(); ++i) {
        const auto* card = parent->GetChild(i).gameObject().GetComponent<StoreOptionButton>();
        if (card && card->best()) ScrollToCard(i);
    }
    HostBridge::Instance().NotifyState(HOST_STATE_SHOWN);
}

void StoreView::ScrollToCard(int index) {
    GameObject& list = buttonParent->gameObject();
    RectTransform* content = UI::RectOf(list);
    ScrollRect* scroll = list.GetComponentInParent<ScrollRect>();
    const GridLayoutGroup* grid = list.GetComponent<GridLayoutGroup>();
    if (!content || !scroll || !grid || !scroll->viewport()) return;
    // The list may not have been laid out yet (the store was hidden since it was filled).
    LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    const float window = scroll->viewport()->rect().height;
    const float room = content->rect().height - window;
    // The whole list fits in the window, so there is nothing to scroll; the clamp below also needs
    // an upper bound that is not under 0.
    if (room <= 0) return;
    const float pitch = grid->cellSize.y + grid->spacing.y;
    // Takes the child index as the row, so the grid must have one column. With padding 5, cells of
    // 100, spacing 10 and a window of 300, card 4 has its centre at 5 + 440 + 50 = 495 and the
    // offset is 345 if room allows it; card 0 would give 55 - 150 = -95 and is held at 0.
    const float centre =
        grid->padding.top + static_cast<float>(index) * pitch + grid->cellSize.y / 2;
    const float offset = std::clamp(centre - window / 2, 0.0f, room);
    scroll->StopMovement();
    // The list hangs from its top edge: moving it up by `offset` shows from there.
    content->SetAnchoredPosition({content->anchoredPosition().x, offset});
}

size_t StoreView::HoldingsStamp() const {
    size_t stamp = std::hash<int32_t>{}(PlayerPrefsManager::Instance().weaponUpgrademoneyNum());
    const auto mix = [&stamp](size_t value) {
        stamp ^= value + 0x9e3779b97f4a7c15ull + (stamp << 6) + (stamp >> 2);
    };
    mix(std::hash<const void*>{}(InHand()));
    for (const InventoryItem& entry : BackpackManager::Instance().backpack) {
        mix(std::hash<const void*>{}(entry.IsWeapon()
                                         ? static_cast<const void*>(entry.weaponData.get())
                                         : static_cast<const void*>(entry.goodsData.get())));
        mix(std::hash<int32_t>{}(entry.count));
    }
    return stamp;
}

void StoreView::Update() {
    // Cards are rebuilt only when what they show changed, not every frame.
    const size_t stamp = HoldingsStamp();
    if (stamp != _stamp) Refresh();
}

void StoreView::Refresh() {
    // Taken before the early return, so even without a list Update sees the change as handled and
    // does not call again each frame.
    _stamp = HoldingsStamp();
    Transform* parent = buttonParent.get();
    if (!parent) return;
    const WeaponData* hand = InHand();
    StoreOptionButton* best = nullptr;
    float bestRatio = 1.0f;  // a step up gives more than the weapon in hand
    // The best card is known only after all have been compared, hence a second loop for the marks.
    // Each card is refreshed before its affordable() and held() are read, as Refresh is what sets
    // them.
    for (int i = 0; i < parent->childCount(); ++i) {
        auto* card = parent->GetChild(i).gameObject().GetComponent<StoreOptionButton>();
        if (!card) continue;
        card->Refresh(hand);
        const float ratio = card->RatioTo(hand);
        // Only a strictly higher ratio replaces the leader: 1.5, 2.4, 2.4 marks the second card,
        // and a weapon equal to the one in hand does not qualify.
        if (card->affordable() && !card->held() && ratio > bestRatio) {
            best = card;
            bestRatio = ratio;
        }
    }
    for (int i = 0; i < parent->childCount(); ++i) {
        if (auto* card = parent->GetChild(i).gameObject().GetComponent<StoreOptionButton>())
            card->SetBest(card == best);
    }
}

std::string StoreView::BuildOptionDesc(const RecipeOption& option, WeaponName weapon) {
    std::string text = NameText(weapon) + "=";
    for (size_t i = 0; i < option.requirements.size(); ++i) {
        const RecipeRequirement& requirement = option.requirements[i];
        // The joiner goes before every requirement but the first, so an option without
        // requirements gives just the name and the equals sign.
        if (i > 0) text += "+";
        text += BigNumberText(requirement.amount);
        text += requirement.resourceType == ResourceType::Money ? "丹药" : requirement.resourceID;
    }
    return text;
}

}  // namespace WeaponUpgrade
