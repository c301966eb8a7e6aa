// LoadingManager: the one road between scenes after start-up — a black curtain fades in, the
// scene loads behind it, the music switches, the curtain fades out.
//
// One persistent instance (a later copy destroys its own object). Its curtain routine belongs
// to the manager, so it runs on through the change of scene; every wait and fade of it runs
// in real time. It also carries the chosen raid map (`loadingMapName`) from the menu into the
// raid, and the distribution platform flag the menu decorations read.
//
// Depends on: engine (Singleton, SceneManager, routines), ui CanvasGroup, shell AudioManager.
#pragma once

#include <string>

#include "platform/engine/Singleton.h"

class CanvasGroup;

/// The distribution platform of a build.
enum class CurrentPlatform { Honor = 0, Other = 1 };

class LoadingManager : public Singleton<LoadingManager> {
public:
    CurrentPlatform currentPlatform = CurrentPlatform::Other;
    Ref<GameObject> loadingPanelByBlackCurtain;  // full-screen curtain, inactive between loads
    Ref<CanvasGroup> loadingCanvasGroup;         // the curtain's fade (0 clear .. 1 black)
    std::string loadingMapName = "Map1";         // the map the next raid loads

    /// Seconds of each curtain fade and of the pause behind the closed curtain.
    static constexpr float FADE_SECONDS = 0.3f;
    static constexpr float HOLD_SECONDS = 0.5f;

    /// Starts the curtain load of `sceneName` and returns at once. A call while a load runs
    /// does nothing (logged): two routines would fight over the curtain, and a game ending
    /// twice in the fade would load the menu twice.
    void Load(const std::string& sceneName);
    /// Whether a curtain load is under way.
    bool isLoading() const { return _loading; }
    /// The curtain load itself (see the banner).
    Routine LoadByBlackCurtain(std::string sceneName);
    /// Fades `cg` from `start` to `end` over `duration` real seconds; a duration of 0 or less
    /// sets the end at once without waiting a frame.
    static Routine FadeCanvasGroup(Ref<CanvasGroup> cg, float start, float end, float duration);

private:
    Routine RunLoad(std::string sceneName);

    bool _loading = false;
};
