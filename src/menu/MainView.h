// MainView: the hub of the menu scene "Main" — starts the three games, opens the campus
// game's selling screen, black market and stash screen, shows the campus money and grants
// more for a rewarded video.
//
// As the menu scene starts the hub sends host state 1, finds its four screens (inactive ones
// included), has the selling, stash and black-market screens build themselves, binds its
// buttons, writes the money texts and applies the featured game: background, panel, the
// start buttons' captions and which start button stands last (largest, primary colour).
// The money text is moneyNum / 10000 in single precision with two decimals and "万".
// Back from a raid it shows the raid's result card; after a start that finds a raid left
// running (the program closed mid-raid) it settles that raid as lost and says so once.
// A start button of a scene that is not built yet logs it and the menu stays as it is.
//
// Depends on: shell (View, PlayerPrefsManager, MessageManager, LoadingManager,
// AudioManager), host HostBridge, the menu's screens.
#pragma once

#include <cstdint>
#include <string>

#include "menu/ProjectType.h"
#include "shell/View.h"

class Button;
class GameObject;
class Image;
class Text;
struct Sprite;

namespace Brindor {

class MapSelectView;
class InventorySellView;
class InventoryStashView;
class BlackMarkeView;

class MainView : public View {
public:
    ProjectType projectType = ProjectType::校园淘珑;

    Ref<MapSelectView> mapSelectView;
    Ref<InventorySellView> inventorySellView;
    Ref<InventoryStashView> inventoryStashView;
    Ref<BlackMarkeView> blackMarkeView;

    Ref<GameObject> koVaNiPanel, brindorPanel, weaponUpgradePanel;
    Ref<Image> bgImage;
    std::shared_ptr<Sprite> schoolBG, diggingsBG;
    Ref<Text> titleText;        // the featured game's title at the top
    Ref<GameObject> campusBar;  // the campus game's buttons, shown for every featured game
    Ref<Button> backpackBtn, blackMarketBtn, stashBtn, addMoneyBtn;
    Ref<Text> moneyText;
    Ref<Button> startBtn, kovaniStartBtn, weaponUpgradeStartBtn;

    /// Reward of one rewarded video, in money.
    static constexpr int32_t VIDEO_REWARD = 10000;

    /// The money text of an amount: amount / 10000 with two decimals and "万" (0 -> "0.00万").
    static std::string MoneyText(int32_t moneyNum);
    /// Writes the money to the hub's, the selling screen's and the black market's texts.
    void UpdateMoneyText();
    /// Click, then a rewarded video: +10000 money, "成功获得奖励!", texts refreshed.
    void AddMoneyByVideo();
    /// Applies the featured game to background, panels, captions and button order.
    void ApplyProjectType();
    /// Closes the open menu screen on top, as its close button would; false when none is
    /// open (or it is still animating). Escape calls it, as on every desktop.
    bool CloseTopScreen();

protected:
    void Start() override;
    void Update() override;

private:
    /// After a raid: its result card, or the word that a raid left by closing was lost.
    void ReportLastRaid();
    void FindScreens();
    void BindButtons();
    void StartKovani();
    void StartWeaponUpgrade();
};

/// Loads `sceneName` through the curtain; a scene not built yet is logged and nothing happens.
/// Answers whether the load started.
bool LoadGameScene(const std::string& sceneName);

}  // namespace Brindor
