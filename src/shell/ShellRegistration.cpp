// ShellRegistration: scenes, probes, the host bridge and the first-load hook (see
// ShellRegistration.h).
#include "shell/ShellRegistration.h"

#include <memory>

#include "platform/engine/Probes.h"
#include "platform/engine/SceneManager.h"
#include "platform/host/DesktopHostBridge.h"
#include "shell/FirstHints.h"
#include "shell/Health.h"
#include "shell/LoadingManager.h"
#include "shell/MessageManager.h"
#include "shell/PauseMenu.h"
#include "shell/PointSource.h"
#include "shell/SettingsScreen.h"
#include "shell/ShellObjects.h"
#include "shell/ShellScenes.h"

namespace {

// Plugs the shell into the engine and decides whether a run gets the start-up redirect.
// RegisterShell stores the options in a function-local static that the listener and
// CurrentShellOptions read back, then hooks OnSceneLoaded. StartShell builds the persistent
// objects and sets a pending flag, which the next scene load uses up. A program that never calls
// StartShell gets the same result, because the listener calls it when a load finds no
// LoadingManager.
ShellOptions& Options() {
    static ShellOptions options;
    return options;
}

// Set when a run's shell objects are made: the first scene load after that runs the
// start-up redirect once.
bool& RedirectPending() {
    static bool pending = false;
    return pending;
}

void OnSceneLoaded(const std::string& /*sceneName*/) {
    // Has to come before the pending test, since StartShell is what sets the flag that test reads.
    if (!LoadingManager::Find()) StartShell();  // a new run: nothing of the last one is left
    if (!RedirectPending()) return;
    // Cleared before the redirect, so a scene load caused by Health::Initialize cannot redirect
    // again. The flag is used up even when startupRedirect is off.
    RedirectPending() = false;
    if (Options().startupRedirect) Health::Initialize();
}

void RegisterProbes() {
    Probes::Set(std::string(PROBE_TOAST), []() -> std::optional<std::string> {
        MessageManager* toast = MessageManager::Find();
        const std::string text = toast ? toast->CurrentText() : "";
        if (text.empty()) return std::nullopt;
        return text;
    });
    Probes::Set(std::string(PROBE_HOST_STATE), []() -> std::optional<std::string> {
        const auto state = HostBridge::Instance().lastState();
        if (!state) return std::nullopt;
        return std::to_string(*state);
    });
    Probes::SetAction(std::string(ACTION_REWARD), [](const std::string& answer) {
        if (answer == "complete") return HostBridge::Instance().GrantOldest();
        if (answer == "cancel") return HostBridge::Instance().CancelOldest();
        // An answer other than the two known words reports failure and leaves the bridge
        // untouched.
        return false;
    });
}

}  // namespace

void RegisterShell(const ShellOptions& options) {
    Options() = options;
    HostBridge::Install(std::make_unique<DesktopHostBridge>(
        DesktopHostOptions{options.channel, options.rightsHolder}));
    SceneManager::Register("health", ShellScenes::BuildHealth);
    SceneManager::Register("Main", ShellScenes::BuildMain);
    PointSource::RegisterTemplate();
    PauseMenu::Install();
    PauseMenu::SetSettingsAction(SettingsScreen::Open);
    FirstHints::Install();
    SettingsScreen::SetHintsAction(FirstHints::ShowAgain);
    RegisterProbes();
    // RegisterShell may run again to replace the options; the guard keeps a second call from
    // adding the listener twice.
    static bool listening = false;
    if (!listening) {
        listening = true;
        SceneManager::AddLoadedListener(OnSceneLoaded);
    }
}

void StartShell() {
    ShellObjects::Install();
    RedirectPending() = true;
}

const ShellOptions& CurrentShellOptions() {
    return Options();
}
