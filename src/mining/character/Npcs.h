// SellNpc and WeaponNpc: the two traders at the surface — trigger areas that show their
// button on the input panel while the player stands in them and hide it when it leaves.
//
// Only a collider whose object carries the PlayerController counts; the player's own ground
// checker and everything else are ignored. The input panel is set by the scene, else the
// first one found at start.
//
// Depends on: physics triggers, PlayerController, GameInputPanel.
#pragma once

#include "platform/engine/Component.h"

namespace KovaniWorld {

class GameInputPanel;

/// What both traders share: finding the panel and telling the player apart.
class TraderArea : public Component {
public:
    Ref<GameInputPanel> _gameInputPanel;

protected:
    void Start() override;
    static bool IsPlayer(const Collider2D& other);
};

class SellNpc final : public TraderArea {
public:
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
};

class WeaponNpc final : public TraderArea {
public:
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
};

}  // namespace KovaniWorld
