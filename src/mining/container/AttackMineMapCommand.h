// AttackMineMapCommand: one pickaxe swing, passed on to the mine tile map as an event.
//
// Depends on: Architecture (ArchCommand), KovaniEvents.
#pragma once

#include <cstdint>

#include "platform/arch/Architecture.h"
#include "platform/engine/Math.h"

namespace KovaniWorld {

/// Sends AttackMineMapEvent with the same four values.
class AttackMineMapCommand final : public ArchCommand {
public:
    /// attackPos in world units, attackDistance in cells, attackDamage in hit points.
    AttackMineMapCommand(Vector3 attackPos, Vector2 attackDir, int32_t attackDistance,
                         float attackDamage)
        : _attackPos(attackPos),
          _attackDir(attackDir),
          _attackDistance(attackDistance),
          _attackDamage(attackDamage) {}

protected:
    void OnExecute() override;

private:
    Vector3 _attackPos;
    Vector2 _attackDir;
    int32_t _attackDistance;
    float _attackDamage;
};

}  // namespace KovaniWorld
