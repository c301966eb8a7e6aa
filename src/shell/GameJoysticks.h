// GameJoysticks: the joystick classes of the campus raid (Brindor) and of the upgrade game
// (WeaponUpgrade). The two games' pairs behave the same and are distinct types, so each game
// finds its own sticks by type; the behaviour lives once in Joystick.h.
#pragma once

#include "shell/Joystick.h"

namespace Brindor {
class FixedJoystick final : public FixedJoystickBase {};
class DynamicJoystick final : public DynamicJoystickBase {};
}  // namespace Brindor

namespace WeaponUpgrade {
class FixedJoystick final : public FixedJoystickBase {};
class DynamicJoystick final : public DynamicJoystickBase {};
}  // namespace WeaponUpgrade
