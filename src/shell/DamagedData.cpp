// DamagedDataExit: leaving a scene whose data is damaged (see DamagedData.h).
#include "shell/DamagedData.h"

#include <functional>

#include "platform/engine/Camera.h"
#include "platform/engine/CoroutineSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "shell/LoadingManager.h"
#include "shell/MessageManager.h"

void DamagedDataExit::Build() {
    GameObject& camera = GameObject::Create("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<Camera>();
    GameObject::Create("DamagedData").AddComponent<DamagedDataExit>();
}

void DamagedDataExit::Start() {
    StartCoroutine(Leave());
}

Routine DamagedDataExit::Leave() {
    // A second load waits for the curtain of the first to lift.
    co_await WaitWhile(std::function<bool()>([] {
        LoadingManager* loading = LoadingManager::Find();
        return loading && loading->isLoading();
    }));
    ShowToast(DAMAGED_DATA_TOAST);
    if (LoadingManager* loading = LoadingManager::Find()) {
        loading->Load("Main");
    } else {
        SceneManager::LoadScene("Main");
    }
}
