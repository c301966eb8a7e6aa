// The typed events of the mining game. Events with no fields carry no data: their type
// alone is the message. Sent through KovaniApp's event bus.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Math.h"

namespace KovaniWorld {

/// A prop's count changed; CurrentCount is the count after the change.
struct PropCountChangedEvent {
    std::string PropUuid;
    int32_t CurrentCount = 0;
};

/// A pickaxe's count changed; CurrentCount is the count after the change.
struct WeaponCountChangedEvent {
    std::string WeaponUuid;
    int32_t CurrentCount = 0;
};

/// A purchase was refused for lack of money.
struct NotEnoughMoneyEvent {};

/// The money was set.
struct PlayerModelChangedEvent {};

/// The pickaxe in hand was set.
struct PlayerWeaponChangedEvent {};

/// One pickaxe swing reaching the mine tile map.
struct AttackMineMapEvent {
    Vector3 AttackPos;           // world units
    Vector2 AttackDir;           // the attack stick's direction
    int32_t AttackDistance = 0;  // cells
    float AttackDamage = 0;      // hit points per tile
};

}  // namespace KovaniWorld
