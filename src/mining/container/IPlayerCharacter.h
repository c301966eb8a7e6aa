// IPlayerCharacter: what the mining game's systems ask of the player character.
//
// The character component implements it and registers itself in GameSystem while it lives.
#pragma once

namespace KovaniWorld {

class IPlayerCharacter {
public:
    virtual ~IPlayerCharacter() = default;
    /// Swings the pickaxe in hand along the attack stick's direction.
    virtual void Attack() = 0;
};

}  // namespace KovaniWorld
