// MapSelectView: difficulty and map choice (see MapSelectView.h).
#include "menu/MapSelectView.h"

#include <utility>

#include "menu/MainView.h"
#include "platform/engine/SceneManager.h"
#include "platform/host/HostBridge.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "raid/DifficultyData.h"
#include "shell/AudioManager.h"
#include "shell/LoadingManager.h"

namespace Brindor {
namespace {

// Indexed by difficulty minus 1, so the order must match both the levels 1 to 5 bound in Awake and
// the values of LevelDifficulty.
constexpr const char* TITLES[] = {"新手", "简单", "普通", "困难", "地狱"};

}  // namespace

void MapSelectView::Awake() {
    Ref<MapSelectView> self = this;
    if (close)
        close->onClick.AddListener(*this, [self] {
            if (self) self->Hide();
        });
    // The numbers are the 1-based levels that OnDifficultySelectBtnClick expects, not the enum's
    // 0-based values.
    const std::pair<Ref<Button>, int> difficulties[] = {
        {rookieBtn, 1}, {easyBtn, 2}, {normalBtn, 3}, {difficultyBtn, 4}, {hellBtn, 5}};
    for (const auto& [button, level] : difficulties) {
        if (!button) continue;
        // The button is copied into a named local and level is captured by initialiser, because
        // C++17 doesn't allow a lambda to capture a structured binding by name. The copies also
        // outlive the array, which is gone once Awake returns.
        Ref<Button> pressed = button;
        button->onClick.AddListener(*this, [self, pressed, level = level] {
            if (self) self->OnDifficultySelectBtnClick(level, pressed.get());
        });
    }
    // Eight buttons lead to four map names: the first three have their own, and the other five all
    // pass "Map4".
    const std::pair<Ref<Button>, const char*> maps[] = {
        {primarySchoolBtn, "Map1"},      {juniorSectionBtn, "Map2"}, {gymnasiumBtn, "Map3"},
        {leisureAreaBtn, "Map4"},        {obServatoryBtn, "Map4"},   {canteenBtn, "Map4"},
        {laboratoryBuildingBtn, "Map4"}, {highSchoolBtn, "Map4"}};
    for (const auto& [button, map] : maps) {
        if (!button) continue;
        std::string mapName = map;
        button->onClick.AddListener(*this, [self, mapName] {
            if (self) self->OnSelectMapBtnClick(mapName);
        });
    }
}

void MapSelectView::Start() {
    // The holder outlives this screen, so without the reset the level of the last raid would carry
    // over. The title needs no write here, as the scene builder already gives it the rookie
    // caption and colour.
    DifficultyDataManager::Instance().currentLevelDifficulty = LevelDifficulty::Rookie;
}

void MapSelectView::Show() {
    View::Show();
    HostBridge::Instance().NotifyState(4);
}

void MapSelectView::OnDifficultySelectBtnClick(int difficulty, Button* button) {
    if (difficulty >= 1 && difficulty <= 5) {
        // Level 4, for example, shows TITLES[3], "困难", and stores the enum value 3.
        if (difficultyTitleText) difficultyTitleText->text = TITLES[difficulty - 1];
        DifficultyDataManager::Instance().currentLevelDifficulty =
            static_cast<LevelDifficulty>(difficulty - 1);
    }
    // The colour is read from the pressed button's caption, so the palette lives only where the
    // buttons are built. A null button leaves the title's colour as it was.
    if (button && difficultyTitleText) {
        if (Text* text = button->GetComponentInChildren<Text>(true))
            difficultyTitleText->color = text->color;
    }
    OnButtonClick();
}

void MapSelectView::OnSelectMapBtnClick(const std::string& mapName) {
    // Without a raid scene nothing is handed over: the menu stays as it is.
    if (!SceneManager::IsRegistered("Game")) {
        LoadGameScene("Game");  // logs that it is missing
        return;
    }
    HostBridge::Instance().NotifyState(2);
    // The map name has to be in place before the load below begins, since LoadGameScene passes on
    // only the scene's name.
    if (LoadingManager* loading = LoadingManager::Find()) loading->loadingMapName = mapName;
    LoadGameScene("Game");
    if (AudioManager* audio = AudioManager::Find()) audio->PlayOneShot(audio->difficultyBtnClick);
}

}  // namespace Brindor
