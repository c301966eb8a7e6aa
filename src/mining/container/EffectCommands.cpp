// EffectCommands: floating feedback through the effects layer (see EffectCommands.h).
#include "mining/container/EffectCommands.h"

#include "mining/container/GameSystem.h"
#include "mining/model/PropModel.h"
#include "platform/engine/Log.h"

namespace KovaniWorld {

namespace {
// Routes feedback requests to the effects layer held by GameSystem, looking it up at each
// execution so that a layer registered or destroyed in between is noticed. The prop command only
// finds the icon and hands over to the plain icon command, while the two world-position commands
// place their 2D point at z 0.
IEffectLayer* Layer(GameSystem* system) {
    return system ? system->EffectLayer.get() : nullptr;
}
}  // namespace

void ShowEffectCommand::OnExecute() {
    if (IEffectLayer* layer = Layer(GetSystem<GameSystem>())) {
        layer->ShowEffectWithScreenPos(_screenPos, _icon, _value);
    }
}

void ShowPropEffectCommand::OnExecute() {
    auto* props = GetModel<PropModel>();
    const PropInfo* info = props ? props->GetPropInfoFromUuid(_propUuid) : nullptr;
    // The icon comes from the row, so an unknown id ends here with a warning.
    if (!info) {
        Log::Warning("[ShowPropEffectCommand]: Can't find 「" + _propUuid + "」 prop");
        return;
    }
    SendCommand(ShowEffectCommand(_screenPos, info->PropIcon, _value));
}

void ShowBloodEffectCommand::OnExecute() {
    if (IEffectLayer* layer = Layer(GetSystem<GameSystem>())) {
        layer->ShowBloodEffectWithWorldPos({_worldPos.x, _worldPos.y, 0}, _value);
    }
}

void ShowDamageEffectCommand::OnExecute() {
    if (IEffectLayer* layer = Layer(GetSystem<GameSystem>())) {
        layer->ShowDamageEffectWithWorldPos({_worldPos.x, _worldPos.y, 0}, _value);
    }
}

}  // namespace KovaniWorld
