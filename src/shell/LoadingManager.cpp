// LoadingManager: curtain loads and fades (see LoadingManager.h).
#include "shell/LoadingManager.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "shell/AudioManager.h"

// Scene changes run as nested routines: Load starts RunLoad, which holds _loading true around
// LoadByBlackCurtain, which in turn awaits the fades. Only RunLoad changes the flag, so awaiting
// LoadByBlackCurtain directly neither checks nor sets it.
void LoadingManager::Load(const std::string& sceneName) {
    if (_loading) {
        Log::Warning("LoadingManager: a load is under way; \"" + sceneName + "\" is not loaded");
        return;
    }
    StartCoroutine(RunLoad(sceneName));
}

Routine LoadingManager::RunLoad(std::string sceneName) {
    _loading = true;
    co_await LoadByBlackCurtain(std::move(sceneName));
    _loading = false;
}

Routine LoadingManager::FadeCanvasGroup(Ref<CanvasGroup> cg, float start, float end,
                                        float duration) {
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += Time::unscaledDeltaTime();
        // The group is checked again on each pass because it may go away between frames.
        if (cg) cg->alpha = start + (end - start) * std::clamp(elapsed / duration, 0.0f, 1.0f);
        co_await NextFrame();
    }
    if (cg) cg->alpha = end;
}

// The name is taken by value because it is read again after several waits, when a caller's string
// may be gone.
Routine LoadingManager::LoadByBlackCurtain(std::string sceneName) {
    if (loadingPanelByBlackCurtain) loadingPanelByBlackCurtain->SetActive(true);
    co_await FadeCanvasGroup(loadingCanvasGroup, 0, 1, FADE_SECONDS);

    auto operation = SceneManager::LoadSceneAsync(sceneName);
    operation->allowSceneActivation = false;
    // With activation held back the load is awaited only up to HELD_PROGRESS; waiting for isDone
    // here, before activation is allowed, would not end.
    while (operation->progress() < AsyncOperation::HELD_PROGRESS)
        co_await NextFrame();
    operation->allowSceneActivation = true;
    while (!operation->isDone())
        co_await NextFrame();
    co_await WaitForSecondsRealtime(HOLD_SECONDS);

    if (AudioManager* audio = AudioManager::Find()) {
        audio->PlayBGM(sceneName == "Main" ? audio->mainBGM : audio->gameBGM);
    }
    co_await FadeCanvasGroup(loadingCanvasGroup, 1, 0, FADE_SECONDS);
    if (loadingPanelByBlackCurtain) loadingPanelByBlackCurtain->SetActive(false);
}
