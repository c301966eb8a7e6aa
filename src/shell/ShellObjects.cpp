// ShellObjects: the persistent shell objects (see ShellObjects.h).
//
// Each manager's fields are set inside a build scope, so its Awake (registration, the audio
// manager's first music) already sees its curtain, bar or sources.
#include "shell/ShellObjects.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "shell/AudioManager.h"
#include "shell/GameSettings.h"
#include "shell/KeyBindings.h"
#include "shell/LoadingManager.h"
#include "shell/MessageManager.h"
#include "shell/PlayerPrefsManager.h"
#include "shell/PointSource.h"
#include "shell/SaveNotice.h"
#include "shell/ShellUi.h"

namespace {

using namespace ShellUi;

void BuildLoadingManager() {
    World::BuildScope scope;
    Canvas& canvas = UI::CreateCanvas("LoadingCanvas", ShellObjects::CURTAIN_SORTING_ORDER);
    auto& manager = canvas.gameObject().AddComponent<LoadingManager>();
    GameObject& curtain = Fill("LoadingPanel", canvas.transform());
    // A flat fill, no picture to decode at start-up; it takes every pointer while it is up.
    Picture(curtain, "", Color::black());
    auto& fade = curtain.AddComponent<CanvasGroup>();
    fade.alpha = 0;
    GameObject& hint = Box("LoadingText", curtain.transform(), {{1, 0}, {-220, 80}, {360, 60}});
    Label(hint, "加载中…", 32, SOFT_WHITE, TextAnchor::MiddleRight);
    manager.loadingPanelByBlackCurtain = &curtain;
    manager.loadingCanvasGroup = &fade;
    curtain.SetActive(false);
}

void BuildMessageManager() {
    World::BuildScope scope;
    Canvas& canvas = UI::CreateCanvas("MessageCanvas", ShellObjects::TOAST_SORTING_ORDER);
    auto& manager = canvas.gameObject().AddComponent<MessageManager>();
    // High up, over the screens' header bands, so it never covers the first row of a list.
    GameObject& bar = Box("MessageBar", canvas.transform(), {{0.5f, 0.9f}, {0, 0}, {800, 96}});
    Image& background = Picture(bar, "Shell/Toast", Color::white());
    background.raycastTarget = false;  // a toast never blocks a tap
    auto& fade = bar.AddComponent<CanvasGroup>();
    fade.blocksRaycasts = false;
    GameObject& text = Fill("Message", bar.transform());
    Text& label = Label(text, "", 40, Color::white());
    manager.messageBar = &background;
    manager.messageBarCanvasGroup = &fade;
    manager.message = &label;
    bar.SetActive(false);
}

void BuildSaveNotice() {
    World::BuildScope scope;
    Canvas& canvas = UI::CreateCanvas("SaveNoticeCanvas", ShellObjects::NOTICE_SORTING_ORDER);
    auto& notice = canvas.gameObject().AddComponent<SaveNotice>();
    GameObject& band = Box("SaveNoticeBand", canvas.transform(), {{0.5f, 1}, {0, -30}, {720, 52}});
    Image& background = Picture(band, "Shell/Toast", Color::Hex(0xFF8A7A));
    background.raycastTarget = false;  // the notice never blocks a tap
    GameObject& text = Fill("SaveNoticeText", band.transform());
    Text& label = Label(text, "", 26, Color::white());
    notice.band = &band;
    notice.message = &label;
    band.SetActive(false);
}

void BuildAudioManager() {
    World::BuildScope scope;
    GameObject& root = GameObject::Create("AudioManager");
    auto& manager = root.AddComponent<AudioManager>();
    manager.sound = &GameObject::Create("Sound", &root.transform()).AddComponent<AudioSource>();
    manager.music = &GameObject::Create("Music", &root.transform()).AddComponent<AudioSource>();
    manager.LoadNamedClips();
    for (const auto& loop : {manager.mainBGM, manager.gameBGM}) {
        if (loop) manager.bgms.push_back(loop);
    }
    manager.pointSource = Templates::Find(PointSource::TEMPLATE_PATH);
}

}  // namespace

namespace ShellObjects {

void Install() {
    PlayerPrefsManager::Instance();  // finds the store or makes it
    GameSettings::Load();
    KeyBindings::Load();
    if (!LoadingManager::Find()) BuildLoadingManager();
    if (!MessageManager::Find()) BuildMessageManager();
    if (!SaveNotice::Find()) BuildSaveNotice();
    if (!AudioManager::Find()) BuildAudioManager();
}

}  // namespace ShellObjects
