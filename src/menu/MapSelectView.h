// MapSelectView: the screen that starts a raid — one of five difficulties, then one of
// eight maps.
//
// A difficulty button writes its level into the persistent difficulty holder and names it
// in the title, in the colour of the button's own text. A map button sends host state 2,
// hands the map to the loading manager and loads "Game". Each time the screen starts the
// difficulty goes back to Rookie, so every visit to the menu begins on the easiest level.
//
// Depends on: shell View, LoadingManager, AudioManager; host HostBridge; raid
// DifficultyDataManager.
#pragma once

#include <string>

#include "shell/View.h"

class Button;
class Text;

namespace Brindor {

class MapSelectView : public View {
public:
    Ref<Button> close;
    Ref<Text> difficultyTitleText;
    Ref<Button> rookieBtn, easyBtn, normalBtn, difficultyBtn, hellBtn;
    Ref<Button> primarySchoolBtn, juniorSectionBtn, gymnasiumBtn, leisureAreaBtn, obServatoryBtn,
        canteenBtn, laboratoryBuildingBtn, highSchoolBtn;

    /// The base pop-in, then host state 4.
    void Show() override;
    /// Picks difficulty 1 (rookie) to 5 (hell) as pressed on `button`; others change nothing.
    void OnDifficultySelectBtnClick(int difficulty, Button* button);
    /// Starts the raid on `mapName`.
    void OnSelectMapBtnClick(const std::string& mapName);

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace Brindor
