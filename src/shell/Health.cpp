// Health: the start-up notice and its hand-over (see Health.h).
#include "shell/Health.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/host/HostBridge.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"

// Start picks one of two routes that both end in DownHealth: a skipped channel calls it at once,
// any other starts HandOver, which calls it after the wait. Neither route returns early, so the
// language preference is stored on both, after the load has been requested or scheduled.
// Initialize leaves the notice scene alone when it is already active.
void Health::Initialize() {
    if (SceneManager::ActiveSceneName() != "health") SceneManager::LoadScene("health");
}

bool Health::SkipsNotice(const std::string& channel) {
    return channel == "none" || channel == "overseas" || channel == "hwedu";
}

void Health::DownHealth() {
    SceneManager::LoadScene(NextScene);
}

void Health::Start() {
    HostBridge& bridge = HostBridge::Instance();
    const std::string channel = bridge.Channel();
    if (SkipsNotice(channel)) {
        if (health) health->SetActive(false);
        DownHealth();
    } else {
        if (health) {
            health->SetActive(true);
            Transform* agency = health->transform().Find("Agency");
            Text* text = agency ? agency->GetComponent<Text>() : nullptr;
            // The line is written only if both the child and its Text exist; otherwise the notice
            // still runs its full time.
            if (text) text->text = "著作权人：" + bridge.RightsHolder();
        }
        StartCoroutine(HandOver());
    }
    // Left for the host side; no game code reads it.
    Prefs::SetString("lang", channel == "overseas" ? "en" : "zh");
    Prefs::Save();
}

Routine Health::HandOver() {
    co_await WaitForSeconds(NOTICE_SECONDS);
    DownHealth();
}
