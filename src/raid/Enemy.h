// Enemy: a character of the enemy side that hunts the player only.
//
// Its hit points and weapon damage come from the current difficulty (a boss: fifty times the
// hit points and twice the damage); each frame it searches its detect circle for the player,
// ignoring allies, and runs its state (AiCharacter.h). A boss that dies leaves a random
// top-quality good at the player's feet; with no such good in the table nothing drops (logged).
//
// Depends on: AiCharacter, DifficultyData, GoodsDataManager, ItemPickup, GameManager.
#pragma once

#include <memory>

#include "raid/AiCharacter.h"

struct Template;

namespace Brindor {

class Enemy : public AiCharacter {
public:
    static constexpr const char* DROP_PATH = "Prefab/DropItem/ItemPickup";

    bool isBoss = false;
    std::shared_ptr<Template> dropObj;

    void Die() override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace Brindor
