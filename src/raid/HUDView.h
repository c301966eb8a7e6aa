// HUDView: the raid's always-on screen — health bar and hit points, the backpack's value in
// units of ten thousand, the search button for the player's active target, the exit
// countdown, and the buttons home (fails the raid), map (overview zoom) and joystick reset.
//
// The value text is rewritten only when the backpack's value changes, so a frame of HUD
// allocates nothing. From the raid's first ending on, its buttons do nothing. The backpack
// bar (one slot per backpack place) lives in the "BackpackBar" area along the bottom.
//
// Depends on: shell View and joysticks, ui widgets, BackpackManager, CameraManager,
// GameManager, PlayerController, IInteractable, shell LoadingManager.
#pragma once

#include <cstdint>

#include "shell/View.h"

class Button;
class Text;
class Slider;

namespace Brindor {

class BackpackUI;
class IInteractable;

class HUDView : public View {
public:
    Ref<Button> preventBugsBtn;
    Ref<Button> backHomeBtn;
    Ref<Button> showMapBtn;
    Ref<Button> searchBtn;
    Ref<Text> exitTimeText;
    Ref<Slider> hpSlider;
    Ref<Text> hpText;
    Ref<Text> currentMoneyText;
    Ref<GameObject> backpackBar;  // where the backpack bar sits
    Ref<BackpackUI> backpackUI;   // the bar itself, found by Init

    /// Finds the backpack bar, binds the buttons and refreshes health and value.
    void Init() override;

    /// Fails the raid (discardable items lost) and goes home.
    void OnBackHomeBtnClick();
    /// Starts the overview zoom.
    void OnShowMapBtnClick();
    /// Centres both joysticks.
    void OnPreventBugsBtnClick();

    /// Shows the backpack's value: value / 10000 with two decimals and "万".
    void UpdateCurrentMoneyText();
    void UpdateSearchBtnState(bool state);
    /// The health bar and the hit points of the player.
    void UpdateHPState();
    void UpdateExitTimeTextState(bool state);
    /// Shows max(time, 0) with two decimals and "秒".
    void UpdateExitTimeText(float time);
    /// The search button acts on `target` (hidden for none).
    void BindActiveTarget(IInteractable* target);

protected:
    void Update() override;

private:
    int64_t _shownValue = -1;  // the value the text shows; -1 before the first refresh
};

/// "1.50万" for 15000: the value in units of ten thousand with two decimals.
std::string FormatTenThousands(int32_t value);
/// "9.50秒": seconds with two decimals, never below 0.
std::string FormatCountdown(float seconds);
/// The same text written into a buffer, without allocating (the HUD writes it every frame).
void FormatCountdownInto(float seconds, char (&out)[32]);

}  // namespace Brindor
