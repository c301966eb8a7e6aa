// Allies: a character of the player's side that fights enemies.
//
// It keeps the hit points set in the scene and the fist's damage. Each frame it searches its
// detect circle for any character of the other side (no tag test) and runs its state
// (AiCharacter.h), so allies join the player's fights instead of wandering past them.
//
// Depends on: AiCharacter.
#pragma once

#include "raid/AiCharacter.h"

namespace Brindor {

class Allies : public AiCharacter {
protected:
    void Start() override;
    void Update() override;
};

}  // namespace Brindor
