// MainView: the menu hub (see MainView.h).
#include "menu/MainView.h"

#include "menu/RaidResultCard.h"
#include "raid/RaidRecord.h"

#include "menu/BlackMarkeView.h"
#include "menu/InventorySellView.h"
#include "menu/InventoryStashView.h"
#include "menu/MapSelectView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/NumberText.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/host/HostBridge.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"
#include "raid/BackpackManager.h"
#include "shell/AudioManager.h"
#include "shell/LoadingManager.h"
#include "shell/MessageManager.h"
#include "shell/PlayerPrefsManager.h"
#include "shell/ShellUi.h"

namespace Brindor {
namespace {

// What each featured game changes on the hub.
struct FeaturedLayout {
    // True picks the hub's diggingsBG sprite, false its schoolBG. Of the three layouts, the
    // upgrade game's alone sets it.
    bool diggingsBackground;
    const char* title;
    const char* startCaption;          // startBtn (campus game)
    const char* kovaniCaption;         // kovaniStartBtn (mining game)
    const char* weaponUpgradeCaption;  // weaponUpgradeStartBtn (upgrade game)
};

// Indexed by the numeric value of ProjectType, so the row order must match that enum: row 0
// features the mining game, row 1 the campus game, row 2 the weapon upgrade. ApplyProjectType
// brings the index into 0..2 before it reads a row.
constexpr FeaturedLayout LAYOUTS[] = {
    {false, "柯瓦尼挖矿", "校园淘珑", "开始挖矿", "武器升级"},
    {false, "校园淘珑", "开始淘珑", "柯瓦尼挖矿", "武器升级"},
    {true, "丹锋纪", "校园淘珑", "柯瓦尼挖矿", "丹锋纪"},
};

constexpr float START_HEIGHT = 120;     // canvas units, the other games' buttons
constexpr float FEATURED_HEIGHT = 168;  // canvas units, the featured game's button

// Writes to the first Text found among the button's children. A missing button or one without a
// Text is passed over, so a partly built hub still gets its other captions.
void SetCaption(const Ref<Button>& button, const char* caption) {
    if (!button) return;
    if (Text* text = button->GetComponentInChildren<Text>(true)) text->text = caption;
}

// The featured start button is the largest and primary; the others are secondary.
void StyleStartButton(const Ref<Button>& button, bool featured) {
    // Sprite, caption style and height are handled separately, so a button lacking one of these
    // components still takes the rest. Both states set every value, which lets a button go from
    // featured back to plain when the layout is applied again.
    if (!button) return;
    if (auto* image = button->GetComponent<Image>()) {
        image->sprite =
            Resources::Load<Sprite>(featured ? "UI/Button/Primary" : "UI/Button/Secondary");
    }
    if (Text* text = button->GetComponentInChildren<Text>(true)) {
        text->color = featured ? ShellUi::INK : Color::white();
        text->fontSize = featured ? 56 : 40;
        text->bold = featured;
    }
    if (auto* element = button->GetComponent<LayoutElement>()) {
        element->preferredHeightValue = featured ? FEATURED_HEIGHT : START_HEIGHT;
    }
}

}  // namespace

// Registration is checked before any loading starts, so an unknown name returns false with the
// menu untouched. True means only that the load was requested. Without a LoadingManager the scene
// is loaded directly, with no curtain.
bool LoadGameScene(const std::string& sceneName) {
    if (!SceneManager::IsRegistered(sceneName)) {
        Log::Warning("Menu: the scene \"" + sceneName + "\" is not built yet; staying in the menu");
        return false;
    }
    if (LoadingManager* loading = LoadingManager::Find()) {
        loading->Load(sceneName);
    } else {
        SceneManager::LoadScene(sceneName);
    }
    return true;
}

// For example, 12345 gives 1.2345 and shows as "1.23万". A float cannot hold every integer above
// 16777216, so large amounts are approximate: 2147483647 becomes 2147483648 in the cast and shows
// as "214748.36万".
std::string MainView::MoneyText(int32_t moneyNum) {
    // Single precision, as the money has always been shown.
    const float tenThousands = static_cast<float>(moneyNum) / 10000.0f;
    return FormatFixed(tenThousands, 2) + "万";
}

// The order matters: the screens must be found before they can be initialised and before
// UpdateMoneyText can reach their texts. The raid report comes last, once the hub is bound, filled
// and laid out.
void MainView::Start() {
    HostBridge::Instance().NotifyState(1);
    FindScreens();
    if (inventorySellView) inventorySellView->Init();
    if (inventoryStashView) inventoryStashView->Init();
    if (blackMarkeView) blackMarkeView->Init();
    BindButtons();
    UpdateMoneyText();
    ApplyProjectType();
    ReportLastRaid();
}

// Shows at most one message per start. A raid settled as lost returns early, so no result is taken
// or card opened on that path.
void MainView::ReportLastRaid() {
    // A raid the program never saw end (closed, crashed, the page reloaded) counts as lost.
    if (RaidRecord::SettleLeftRaid()) {
        ShowToast(RaidRecord::LEFT_RAID_TOAST);
        // Start wrote the money texts before this settlement, so they are written again from the
        // stored amount.
        UpdateMoneyText();
        return;
    }
    if (std::optional<RaidResult> result = RaidRecord::TakeResult())
        if (Transform* canvas = transform().parent()) RaidResultCard::Open(*canvas, *result);
}

// A screen that is not in the scene leaves its reference null, which is why later uses test the
// reference first.
void MainView::FindScreens() {
    mapSelectView = FindFirst<MapSelectView>(true);
    inventorySellView = FindFirst<InventorySellView>(true);
    inventoryStashView = FindFirst<InventoryStashView>(true);
    blackMarkeView = FindFirst<BlackMarkeView>(true);
    // The hub closes its screens itself (Escape, the pad's B), as their close buttons would.
    for (View* screen :
         std::initializer_list<View*>{mapSelectView.get(), inventorySellView.get(),
                                      inventoryStashView.get(), blackMarkeView.get()})
        if (screen) screen->backCloses = false;
}

// Each action holds a Ref to the hub and tests it when the tap arrives, rather than relying on a
// raw this pointer.
void MainView::BindButtons() {
    Ref<MainView> self = this;
    auto bind = [this](const Ref<Button>& button, std::function<void()> action) {
        if (button) button->onClick.AddListener(*this, std::move(action));
    };
    bind(startBtn, [self] {
        if (!self) return;
        if (self->mapSelectView) self->mapSelectView->Show();
        // This button plays the start sound in place of the ordinary click that the screen buttons
        // below use.
        if (AudioManager* audio = AudioManager::Find()) audio->PlayOneShot(audio->startGame);
    });
    bind(kovaniStartBtn, [self] {
        if (self) self->StartKovani();
    });
    bind(weaponUpgradeStartBtn, [self] {
        if (self) self->StartWeaponUpgrade();
    });
    bind(backpackBtn, [self] {
        if (!self) return;
        if (self->inventorySellView) self->inventorySellView->Show();
        self->OnButtonClick();
    });
    bind(blackMarketBtn, [self] {
        if (!self) return;
        if (self->blackMarkeView) self->blackMarkeView->Show();
        self->OnButtonClick();
    });
    bind(stashBtn, [self] {
        if (!self) return;
        if (self->inventoryStashView) self->inventoryStashView->Show();
        self->OnButtonClick();
    });
    bind(addMoneyBtn, [self] {
        if (self) self->AddMoneyByVideo();
    });
}

void MainView::StartKovani() {
    LoadGameScene("KovaniGame");  // the mining game is entered without a state notification
}

void MainView::StartWeaponUpgrade() {
    // Checked here as well as in LoadGameScene, because state 2 is sent before the load; otherwise
    // the host would be told of a game while the player stays in the menu.
    if (!SceneManager::IsRegistered("WeaponUpgrade")) {
        LoadGameScene("WeaponUpgrade");  // logs that it is missing
        return;
    }
    HostBridge::Instance().NotifyState(2);
    LoadGameScene("WeaponUpgrade");
}

void MainView::Update() {
    if (Input::GetKeyDown("escape") || Input::GetKeyDown("pad b")) CloseTopScreen();
}

bool MainView::CloseTopScreen() {
    // The screen drawn last is the one on top; its close button closes it as a tap would
    // (sound and host state included). A screen still popping in or out is left alone.
    struct Open {
        View* screen;
        Button* close;
    };
    Open top{nullptr, nullptr};
    // Keeps the candidate with the highest sibling index. With the selling screen at 3, the stash
    // at 5 and the market at 4, the stash replaces the selling screen and the market is then
    // turned down. The comparison relies on the screens sharing one parent.
    auto consider = [&top](View* screen, const Ref<Button>& close) {
        if (!screen || !close || !screen->gameObject().activeInHierarchy()) return;
        if (top.screen &&
            screen->transform().GetSiblingIndex() < top.screen->transform().GetSiblingIndex())
            return;
        top = {screen, close.get()};
    };
    if (mapSelectView) consider(mapSelectView.get(), mapSelectView->close);
    if (inventorySellView) consider(inventorySellView.get(), inventorySellView->closeBtn);
    if (inventoryStashView) consider(inventoryStashView.get(), inventoryStashView->closeBtn);
    if (blackMarkeView) consider(blackMarkeView.get(), blackMarkeView->closeBtn);
    // An animating top screen ends the call; the screen beneath it is not closed instead.
    if (!top.screen || top.screen->isAnimating()) return false;
    top.close->Press();
    return true;
}

// Reads the stored amount afresh and formats it once, so the three texts agree. Call it after any
// change to the money, since nothing here watches the value.
void MainView::UpdateMoneyText() {
    const std::string text = MoneyText(PlayerPrefsManager::Instance().moneyNum());
    if (moneyText) moneyText->text = text;
    if (inventorySellView && inventorySellView->moneyText)
        inventorySellView->moneyText->text = text;
    if (blackMarkeView && blackMarkeView->moneyText) blackMarkeView->moneyText->text = text;
}

void MainView::AddMoneyByVideo() {
    OnButtonClick();
    Ref<MainView> self = this;
    HostBridge::Instance().ShowRewardedVideo(*this, [self] {
        // The reward is granted before the hub is tested, so it does not depend on the hub still
        // existing when the video ends; only the text refresh does.
        PlayerPrefsManager::Instance().GetMoneyReward(VIDEO_REWARD);  // saturates at the limit
        ShowToast("成功获得奖励!");
        if (self) self->UpdateMoneyText();
    });
}

void MainView::ApplyProjectType() {
    int index = static_cast<int>(projectType);
    // LAYOUTS has three rows, so a value such as 3 would read past its end; it falls back to row
    // 1.
    if (index < 0 || index > 2) {
        Log::Warning("Menu: unknown project type " + std::to_string(index) +
                     "; featuring the campus game");
        index = 1;
    }
    const FeaturedLayout& layout = LAYOUTS[index];
    if (bgImage) bgImage->sprite = layout.diggingsBackground ? diggingsBG : schoolBG;
    // Exactly one of the three panels is switched on, the one whose number equals the index.
    if (koVaNiPanel) koVaNiPanel->SetActive(index == 0);
    if (brindorPanel) brindorPanel->SetActive(index == 1);
    if (weaponUpgradePanel) weaponUpgradePanel->SetActive(index == 2);
    // The campus screens (sell, market, stash) are reachable whatever game is featured.
    if (campusBar) campusBar->SetActive(true);
    if (titleText) titleText->text = layout.title;
    SetCaption(startBtn, layout.startCaption);
    SetCaption(kovaniStartBtn, layout.kovaniCaption);
    SetCaption(weaponUpgradeStartBtn, layout.weaponUpgradeCaption);
    const Ref<Button> featured = index == 0   ? kovaniStartBtn
                                 : index == 1 ? startBtn
                                              : weaponUpgradeStartBtn;
    for (const Ref<Button>& button : {startBtn, kovaniStartBtn, weaponUpgradeStartBtn}) {
        StyleStartButton(button, button == featured);
    }
    // Moving the featured button to the end of its siblings leaves the relative order of the
    // others as it was.
    if (featured) featured->transform().SetAsLastSibling();
}

}  // namespace Brindor
