// AttackMineMapCommand: a pickaxe swing sent to the tile map (see AttackMineMapCommand.h).
#include "mining/container/AttackMineMapCommand.h"

#include "mining/container/KovaniEvents.h"

namespace KovaniWorld {

void AttackMineMapCommand::OnExecute() {
    SendEvent(AttackMineMapEvent{_attackPos, _attackDir, _attackDistance, _attackDamage});
}

}  // namespace KovaniWorld
