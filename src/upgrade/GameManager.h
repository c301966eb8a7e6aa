// GameManager: starts the weapon-upgrade scene and ticks the time bonus.
//
// When it comes to life (one per scene; a second one destroys its own object) it finds the
// scene's player, UI manager and camera, inactive ones included, starts the player, points
// the camera at it, starts the views, and raises timeGain by 0.1 at once and then every
// second while the scene is loaded. The bonuses are never reset: they grow across visits.
//
// Depends on: PlayerController, UIManager, CameraManager, Bonuses.
#pragma once

#include "platform/engine/Component.h"

namespace WeaponUpgrade {

class PlayerController;
class UIManager;
class CameraManager;

class GameManager : public Component {
public:
    static constexpr float TICK_SECONDS = 1.0f;

    Ref<UIManager> uiManager;
    Ref<CameraManager> cameraManager;
    Ref<PlayerController> playerController;

    /// The scene's manager, or null.
    static GameManager* Instance() { return s_instance.get(); }
    /// The time bonus tick.
    void AddDamage();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline Ref<GameManager> s_instance;
    bool _duplicate = false;
};

}  // namespace WeaponUpgrade
