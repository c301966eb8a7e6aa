// GameJoysticks: the joystick classes of the campus raid (Brindor) and of the upgrade game
// (WeaponUpgrade). The two games' pairs behave the same and are distinct types, so each game
// finds its own sticks by type; the behaviour lives once in Joystick.h.
#pragma once

#include "shell/Joystick.h"

namespace Brindor {
class FixedJoystick final : public FixedJoystickBase {
public:
    FixedJoystick() : FixedJoystickBase(GameKeys::Raid, "moveUp", "moveDown") {}
};
class DynamicJoystick final : public DynamicJoystickBase {
public:
    DynamicJoystick() : DynamicJoystickBase(GameKeys::Raid) {}
};
}  // namespace Brindor

// The crafting game's runner only goes sideways; W and Space jump.
namespace WeaponUpgrade {
class FixedJoystick final : public FixedJoystickBase {
public:
    FixedJoystick() : FixedJoystickBase(GameKeys::Crafting, "", "") {}
};
class DynamicJoystick final : public DynamicJoystickBase {
public:
    DynamicJoystick() : DynamicJoystickBase(GameKeys::Crafting) {}
};
}  // namespace WeaponUpgrade
