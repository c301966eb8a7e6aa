// LootBox: a box standing in a raid map that rolls its contents once, when the raid starts,
// from the goods table under the current difficulty's chances, and hands them to the
// backpack one at a time or all at once.
//
// The player opens it with the search button while it is the active target. Its panel
// (LootBoxPanel.h) shows one button per item and hides itself 5 s of game time after the
// last opening. Taken items enter the backpack without saving: the raid's end saves. A full
// backpack refuses an item with "背包已满!"; the item and its button stay. The last item
// taken hides the panel and the range marker, switches the box's collider off (so the
// player's trigger no longer meets it), pops in the empty tip and releases the box as the
// player's target. A box whose rolls all gave nothing starts empty, shows no tip and is
// never available. Boxes hold goods only.
//
// Scene content (set where the box is placed): the two templates, rangeTip, icon, icons and
// lootEmptyTipText; uiCanvas, when not given, is the raid's HUD.
//
// Depends on: IInteractable, LootRoll, LootBoxPanel, BackpackManager, GoodsDataManager,
// DifficultyData, GameManager and PlayerController (the target), UIManager (the HUD), shell
// (PoolManager, AudioManager, toasts), tween, physics Collider2D.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "raid/IInteractable.h"
#include "raid/LootRoll.h"

class GameObject;
class SpriteRenderer;
class Text;
class Transform;
struct Sprite;
struct Template;

namespace Brindor {

class LootBoxPanel;

class LootBox : public Component, public IInteractable {
public:
    static constexpr float AUTO_HIDE_SECONDS = 5.0f;  // game time after the last opening
    static constexpr const char* EMPTY_TOAST = "没有可拾取的物品";
    static constexpr const char* TEMPLATE_PATH = "Prefab/LootBox/LootBox";

    GoodsRows possibleItems;    // the rows a box can roll: the goods table's own list
    int32_t lootItemCount = 3;  // most items one box rolls
    Ref<Transform> uiCanvas;    // parent of the panel
    std::shared_ptr<Template> lootBoxPanelPrefab;
    std::shared_ptr<Template> lootItemButtonPrefab;
    Ref<GameObject> lootBoxPanel;  // this box's panel
    GoodsRows currentItems;        // still in the box; the table's own rows, repeats allowed
    Ref<GameObject> rangeTip;      // shown while the box is the player's active target
    Ref<SpriteRenderer> icon;      // the box's look
    std::vector<std::shared_ptr<Sprite>> icons;  // the looks to choose from
    Ref<Text> lootEmptyTipText;                  // popped in once the box is empty
    LevelDifficulty currentDifficulty = LevelDifficulty::Normal;

    /// Opens the panel while the box holds items; otherwise releases it as the target.
    void Interact() override;
    /// True while the box holds at least one item.
    bool IsAvailable() const override;
    /// Shows or hides rangeTip (the player marks its active target so).
    void SetRangeMarker(bool shown) override;

    /// Shows the panel with the open sounds and (re)starts its 5 s auto-hide; nothing
    /// happens while it is shown.
    void OpenLootPanel();
    /// Takes one item (an item button's click) into the backpack.
    void PickOne(const std::shared_ptr<GoodsData>& item, GameObject& button);
    /// Takes every item the backpack accepts, in order, stopping at the first refusal.
    void PickAll();
    /// Whether the box holds an item of that quality.
    bool HaveQualityGoods(GoodsQuality quality) const;
    /// The empty effect: collider off, the tip pops in.
    void LootEmpty();
    /// Shows a random look of `icons`.
    void RandomBoxIcon();

    /// Whether the panel is on screen.
    bool isPanelShown() const;
    /// Rolls the contents afresh (Start does it once).
    void RollContents();
    /// Puts one button per item under the panel's btnParent and binds the take-all button.
    void FillPanel();

    /// The box whose panel is on screen, preferring `preferred`; null when none is open.
    static LootBox* OpenBox(LootBox* preferred = nullptr);
    /// Registers the box template at TEMPLATE_PATH and the panel's templates.
    static void RegisterTemplates();

protected:
    void Start() override;

private:
    LootBoxPanel* Panel() const;
    void HidePanel();
    bool TakeIntoBackpack(const std::shared_ptr<GoodsData>& item);
    void RemoveFirst(const std::shared_ptr<GoodsData>& item);
    void ReturnButton(GameObject& button);
    std::vector<GameObject*> ShownButtons() const;
    GameObject* ButtonShowing(const std::shared_ptr<GoodsData>& item) const;
    void BecameEmpty();
    void ReleaseAsTarget();
    Routine AutoHide();
};

}  // namespace Brindor
