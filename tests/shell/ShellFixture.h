// ShellTest: the engine fixture plus everything the shell stands on — UI hooks, a clean tween
// manager, the silent audio back end, an in-memory store and a desktop host bridge with a
// known rights holder. Helpers start the shell as the program does and load its scenes.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/engine/Probes.h"
#include "platform/engine/Resources.h"
#include "platform/host/DesktopHostBridge.h"
#include "platform/store/Prefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UI.h"
#include "shell/ShellRegistration.h"
#include "support/EngineFixture.h"

class ShellTest : public EngineTest {
protected:
    static constexpr const char* HOLDER = "测试互动有限公司";

    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetSearchRoots({});
        UI::Install();
        UI::ResetState();
        Tweens::Clear();
        Audio::Install(Audio::Backend::Silent);
        Prefs::UseMemory();
        HostBridge::Install(
            std::make_unique<DesktopHostBridge>(DesktopHostOptions{"desktop", HOLDER}));
    }
    void TearDown() override {
        Tweens::Clear();
        EngineTest::TearDown();
        UI::ResetState();
    }

    /// Registers the shell with `channel` and starts a run in `firstScene`.
    void StartRun(const std::string& firstScene = "health",
                  const std::string& channel = "desktop") {
        RegisterShell({channel, HOLDER, 1});
        SceneManager::LoadNow(firstScene);
    }
};
