// Allies: the ally's start and frame (see Allies.h).
#include "raid/Allies.h"

#include "platform/engine/Time.h"
#include "raid/RaidLayers.h"

namespace Brindor {

void Allies::Start() {
    AiCharacter::Start();
    StartAs(Faction::Allies, ALLIES_TAG);
    Init();
}

void Allies::Update() {
    SearchTarget(/*playerOnly=*/false);
    RunState(Time::deltaTime());
}

}  // namespace Brindor
