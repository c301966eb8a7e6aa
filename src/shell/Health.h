// Health: the health notice every run passes through at start-up.
//
// When the notice scene starts it asks the host bridge for the channel. The channels "none",
// "overseas" and "hwedu" skip the notice and hand over at once; every other channel shows the
// notice with "著作权人：" + the rights holder on its "Agency" line and hands over after 3 s
// of game time. Either way it stores the interface language for the host side ("lang": "en"
// for "overseas", else "zh"). The hand-over is a direct load: no curtain, no music change.
//
// Depends on: engine (SceneManager, routines), ui Text, host HostBridge, store Prefs.
#pragma once

#include <string>

#include "platform/engine/Component.h"

class Health : public Component {
public:
    Ref<GameObject> health;          // the notice panel; has a child text "Agency"
    std::string NextScene = "Main";  // the scene loaded after the notice

    /// Seconds of game time the notice stays up.
    static constexpr float NOTICE_SECONDS = 3.0f;

    /// Once per run, after the first scene has loaded: switches to "health" unless there.
    static void Initialize();
    /// Whether a channel skips the notice.
    static bool SkipsNotice(const std::string& channel);
    /// Loads NextScene directly.
    void DownHealth();

protected:
    void Start() override;

private:
    Routine HandOver();
};
