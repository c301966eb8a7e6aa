// GameInputSystem: the mining game's input state of the current frame.
//
// Written by the input panel every frame, read by the player character and the pickaxes.
#pragma once

#include "platform/arch/Architecture.h"
#include "platform/engine/Math.h"

namespace KovaniWorld {

class GameInputSystem final : public ArchSystem {
public:
    /// The move stick's axes, each in -1..1.
    Vector2 Movement;
    /// The attack stick's direction, of length 1, or (0, 0) while the stick rests.
    Vector2 AttackDir;

protected:
    void OnInit() override {}
};

}  // namespace KovaniWorld
