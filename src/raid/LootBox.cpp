// LootBox: rolled contents, the panel and taking items (see LootBox.h).
#include "raid/LootBox.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "raid/BackpackManager.h"
#include "raid/DifficultyData.h"
#include "raid/GameManager.h"
#include "raid/GoodsDataManager.h"
#include "raid/HUDView.h"
#include "raid/LootBoxPanel.h"
#include "raid/PlayerController.h"
#include "raid/UIManager.h"
#include "shell/AudioManager.h"
#include "shell/MessageManager.h"
#include "shell/PoolManager.h"

namespace Brindor {
namespace {

// Rolls a box's goods at start, mirrors them as pooled buttons on a pooled panel, and moves them
// into the backpack singly or together. currentItems is the record of what is left: availability,
// the open sound and the emptied state are read from it, and buttons are removed to match it.
// Start goes from rows to roll to canvas to panel to buttons because the later steps read what the
// earlier ones stored. Clicks come back through listeners bound in FillPanel, and both ways of
// picking end in BecameEmpty once the list is empty.
constexpr float TIP_POP_SECONDS = 0.5f;
// Shorter than the pop, so the tip is at full alpha after 0.35 s while its scale and turn still
// settle until 0.5 s.
constexpr float TIP_FADE_SECONDS = 0.35f;
constexpr float TIP_START_DEGREES = -90.0f;

void Play(const char* clipName) {
    if (AudioManager* audio = AudioManager::Find()) audio->PlayOneShot(audio->ClipNamed(clipName));
}

}  // namespace

void LootBox::Start() {
    currentDifficulty = DifficultyDataManager::Instance().currentLevelDifficulty;
    possibleItems = GoodsDataManager::Instance().goodsDataScriptObject.goodsDatas;
    RollContents();
    if (!uiCanvas) {
        if (HUDView* hud = UIManager::Hud()) uiCanvas = &hud->transform();
    }
    // Without a panel template or a canvas the box still has its rolled contents, but
    // OpenLootPanel and FillPanel then return without doing anything.
    if (lootBoxPanelPrefab && uiCanvas) {
        GameObject& panel =
            PoolManager::Instance().Get(*lootBoxPanelPrefab, transform().position());
        panel.transform().SetParent(uiCanvas.get(), false);
        // The pool placed it at the box; on the canvas it keeps the panel's own spot.
        if (RectTransform* rect = UI::RectOf(panel))
            rect->SetAnchoredPosition(LootBoxPanel::POSITION);
        panel.transform().SetLocalScale({1, 1, 1});
        panel.SetActive(false);
        lootBoxPanel = &panel;
    }
    RandomBoxIcon();
    FillPanel();
}

void LootBox::RollContents() {
    // An unknown difficulty may give a null row here; the roll accepts that and the box starts
    // empty.
    const DifficultyData* row =
        DifficultyDataManager::Instance().GetDifficultyData(currentDifficulty);
    currentItems = loot::RollContents(row, possibleItems, lootItemCount);
}

LootBoxPanel* LootBox::Panel() const {
    return lootBoxPanel ? lootBoxPanel->GetComponent<LootBoxPanel>() : nullptr;
}

void LootBox::FillPanel() {
    LootBoxPanel* panel = Panel();
    if (!panel || !panel->btnParent) return;
    Transform& parent = *panel->btnParent;
    // Pooled buttons stay where they were, switched off, until the pool hands them out.
    for (GameObject* button : ShownButtons())
        ReturnButton(*button);
    if (lootItemButtonPrefab) {
        // The listeners hold a Ref to the box and test it before use, since a pooled button is not
        // owned by the box and may outlast it.
        Ref<LootBox> self = this;
        for (const std::shared_ptr<GoodsData>& item : currentItems) {
            GameObject& object =
                PoolManager::Instance().Get(*lootItemButtonPrefab, transform().position());
            object.transform().SetParent(&parent, false);
            object.transform().SetLocalScale({1, 1, 1});
            // Show also stores the row in the button, which is what ButtonShowing later matches
            // on.
            if (LootItemButton* shown = object.GetComponent<LootItemButton>()) shown->Show(item);
            Ref<GameObject> button = &object;
            if (Button* click = object.GetComponent<Button>()) {
                // A button from the pool may have served another item, so old listeners go first;
                // otherwise one click could act for both.
                click->onClick.RemoveAllListeners();
                click->onClick.AddListener(*this, [self, item, button] {
                    if (self && button) self->PickOne(item, *button);
                });
            }
        }
    }
    if (panel->pickAllBtn) {
        panel->pickAllBtn->onClick.RemoveAllListeners();
        Ref<LootBox> self = this;
        panel->pickAllBtn->onClick.AddListener(*this, [self] {
            if (self) self->PickAll();
        });
    }
}

void LootBox::Interact() {
    if (IsAvailable())
        OpenLootPanel();
    else
        ReleaseAsTarget();
}

void LootBox::SetRangeMarker(bool shown) {
    if (rangeTip) rangeTip->SetActive(shown);
}

void LootBox::ReleaseAsTarget() {
    if (PlayerController* player = GameManager::Player()) player->NotifyTargetConsumed(this);
}

bool LootBox::IsAvailable() const {
    return !currentItems.empty();
}

bool LootBox::isPanelShown() const {
    return lootBoxPanel && lootBoxPanel->activeSelf();
}

void LootBox::OpenLootPanel() {
    if (!lootBoxPanel || isPanelShown()) return;
    Play("openLootBox");
    Play(loot::OpenSoundName(currentItems));
    lootBoxPanel->SetActive(true);
    lootBoxPanel->transform().SetAsLastSibling();  // above the HUD's own controls
    // A timer left from an earlier opening would cut this one short: opened at 0 s, hidden at 2 s
    // and reopened at 3 s, the panel would close at 5 s instead of 8 s.
    StopAllCoroutines();
    StartCoroutine(AutoHide());
}

Routine LootBox::AutoHide() {
    co_await WaitForSeconds(AUTO_HIDE_SECONDS);
    HidePanel();
}

void LootBox::HidePanel() {
    if (lootBoxPanel) lootBoxPanel->SetActive(false);
}

bool LootBox::HaveQualityGoods(GoodsQuality quality) const {
    return loot::HaveQualityGoods(currentItems, quality);
}

bool LootBox::TakeIntoBackpack(const std::shared_ptr<GoodsData>& item) {
    // The backpack shows "背包已满!" itself when it refuses.
    return BackpackManager::Instance().AddItem(item, 1, false);
}

// Compares row pointers and erases a single entry, so a box that rolled the same row twice keeps
// the second one.
void LootBox::RemoveFirst(const std::shared_ptr<GoodsData>& item) {
    auto first = std::find(currentItems.begin(), currentItems.end(), item);
    if (first != currentItems.end()) currentItems.erase(first);
}

void LootBox::ReturnButton(GameObject& button) {
    if (Button* click = button.GetComponent<Button>()) click->onClick.RemoveAllListeners();
    PoolManager::Instance().Push(button);
}

// The result is a separate list, so callers can return buttons to the pool while walking it
// without disturbing the child loop.
std::vector<GameObject*> LootBox::ShownButtons() const {
    std::vector<GameObject*> buttons;
    LootBoxPanel* panel = Panel();
    if (!panel || !panel->btnParent) return buttons;
    Transform& parent = *panel->btnParent;
    for (int i = 0; i < parent.childCount(); ++i) {
        GameObject& child = parent.GetChild(i).gameObject();
        // activeSelf is the child's own switch, so buttons count even while the panel around them
        // is hidden, as it is when Start fills it.
        if (child.activeSelf() && child.GetComponent<LootItemButton>()) buttons.push_back(&child);
    }
    return buttons;
}

GameObject* LootBox::ButtonShowing(const std::shared_ptr<GoodsData>& item) const {
    // ShownButtons lets through only objects with a LootItemButton, so the component is used here
    // without a null test. With repeated rows the first match is returned, which serves equally
    // well because both show the same row.
    for (GameObject* button : ShownButtons())
        if (button->GetComponent<LootItemButton>()->item == item) return button;
    return nullptr;
}

void LootBox::PickOne(const std::shared_ptr<GoodsData>& item, GameObject& button) {
    // Ignores a click for a row that has already left the box, so it cannot be added to the
    // backpack twice.
    if (std::find(currentItems.begin(), currentItems.end(), item) == currentItems.end()) return;
    if (!TakeIntoBackpack(item)) {
        ShowToast(BackpackManager::FULL_TOAST);
        return;
    }
    // The row is removed before the button goes back because `item` refers to the copy held by the
    // click listener, and ReturnButton clears that listener.
    RemoveFirst(item);
    ReturnButton(button);
    if (currentItems.empty()) BecameEmpty();
    Play("goodsClick");
}

void LootBox::PickAll() {
    if (currentItems.empty()) {
        ShowToast(EMPTY_TOAST);
        return;
    }
    // Walks a copy because RemoveFirst erases from currentItems, which would invalidate the loop's
    // iterators. With A, B, A and a refusal at the third item, the box is left holding one A and
    // its button.
    const GoodsRows walk = currentItems;
    for (const std::shared_ptr<GoodsData>& item : walk) {
        if (!TakeIntoBackpack(item)) {
            ShowToast(BackpackManager::FULL_TOAST);
            break;
        }
        RemoveFirst(item);
        // A returned button is switched off, so when the same row comes up again the search finds
        // its other button.
        if (GameObject* button = ButtonShowing(item)) ReturnButton(*button);
    }
    Play("goodsClick");
    if (currentItems.empty()) BecameEmpty();
}

// Runs after the last row is erased, so IsAvailable already answers false when the player is told
// to drop the target.
void LootBox::BecameEmpty() {
    HidePanel();
    LootEmpty();
    if (rangeTip) rangeTip->SetActive(false);
    ReleaseAsTarget();
}

void LootBox::LootEmpty() {
    // Done before the tip check, so a box without a tip text still stops meeting the player's
    // trigger.
    if (Collider2D* collider = GetComponent<Collider2D>()) collider->SetEnabled(false);
    if (!lootEmptyTipText) return;
    Text& tip = *lootEmptyTipText;
    Transform& tipTransform = tip.transform();
    // The tip's own scale, alpha and angle are the end values of the tweens and must be read
    // before the lines below overwrite them with the start pose.
    const Vector3 scale = tipTransform.localScale();
    const float alpha = tip.color.a;
    const float angle = tipTransform.localEulerAngles().z;
    tipTransform.SetLocalScale({0, 0, 0});
    tipTransform.SetLocalEulerAngles({0, 0, TIP_START_DEGREES});
    tip.color.a = 0;
    tip.gameObject().SetActive(true);
    Tweens::Scale(tipTransform, scale, TIP_POP_SECONDS).SetEase(Ease::OutBack);
    // Turning through the whole difference, not the short way.
    Tweens::Rotate(tipTransform, angle, TIP_POP_SECONDS)
        .SetEase(Ease::OutBack)
        .SetRotateMode(RotateMode::Full);
    // The fade works through a Ref because its callbacks run on later frames, when the text may be
    // gone.
    Ref<Text> fading = &tip;
    Tweens::Float(
        &tip, [fading] { return fading ? fading->color.a : 0.0f; },
        [fading](float a) {
            if (fading) fading->color.a = a;
        },
        alpha, TIP_FADE_SECONDS)
        .SetEase(Ease::OutQuad);
}

void LootBox::RandomBoxIcon() {
    if (!icon || icons.empty()) return;
    // The upper bound is exclusive, so four looks give an index from 0 to 3; the empty list was
    // turned away above.
    icon->sprite = icons[static_cast<size_t>(Random::Range(0, static_cast<int>(icons.size())))];
}

LootBox* LootBox::OpenBox(LootBox* preferred) {
    if (preferred && preferred->isPanelShown()) return preferred;
    for (LootBox* box : FindAll<LootBox>())
        if (box->isPanelShown()) return box;
    return nullptr;
}

}  // namespace Brindor
